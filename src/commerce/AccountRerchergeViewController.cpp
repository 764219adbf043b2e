/*
 * Builds the recharge screen from a table of amounts and sends every tap through btnClick, which
 * picks the next page by tag. A fixed amount takes its price along to the confirmation page; the
 * rules row and the other-amount button open pages of their own.
 */
#include "src/commerce/AccountRerchergeViewController.hpp"

#include "platform/ui/AttributedString.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/ImageView.hpp"
#include "src/commerce/ChongzhiViewController.hpp"
#include "src/commerce/JingbiGZViewController.hpp"
#include "src/commerce/WalletViews.hpp"
#include "src/commerce/ZVZdChongzhiViewController.hpp"

namespace {

constexpr double kRechargeMargin = 10;
constexpr double kRechargeTop = 56;
constexpr double kRechargeTileHeight = 75;
// A tile is 75 high, so this pitch leaves 15 between rows, the same gap used above the
// other-amount button.
constexpr double kRechargeRowPitch = 90;
constexpr double kRechargeTileImageHeight = 45;
// The share of the tile's picture left of its coins.
constexpr double kRechargeTileTextShare = 0.75;

}  // namespace

void AccountRerchergeViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  setTitle(kTitle);
  view()->setBackgroundColor(wallet::kBackground);
  const double width = view()->bounds().width();
  // The views keep the click handler and the controller keeps the views, so the handler holds the
  // controller weakly.
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  auto click = [weak](int tag) {
    if (auto self = std::static_pointer_cast<AccountRerchergeViewController>(weak.lock())) self->btnClick(tag);
  };

  view()->addSubview(wallet::rulesRow(kRechargeMargin, width, kRulesTag, [click] { click(kRulesTag); }));

  // Two columns with three margins: a width of 320 gives tiles of 145. The fourth amount (i = 3)
  // then lands at x = 165, y = 146.
  const double tileWidth = (width - 3 * kRechargeMargin) / 2;
  for (std::size_t i = 0; i < kAmounts.size(); ++i) {
    const double x = kRechargeMargin + static_cast<double>(i % 2) * (tileWidth + kRechargeMargin);
    const double y = kRechargeTop + static_cast<double>(i / 2) * kRechargeRowPitch;
    auto t = tile(kAmounts[i], {x, y, tileWidth, kRechargeTileHeight});
    // Added last and as large as the tile, so the button lies over the picture and labels and
    // takes the taps.
    t->addSubview(wallet::button(t->bounds(), kAmounts[i].tag, click));
    view()->addSubview(t);
  }

  // Room is reserved for three rows, whatever the number of amounts: 56 + 180 + 75 + 15 = 326. A
  // seventh amount would start at that same y and collide with this button.
  const double otherY = kRechargeTop + 2 * kRechargeRowPitch + kRechargeTileHeight + 15;
  auto other = wallet::button({kRechargeMargin, otherY, width - 2 * kRechargeMargin, 45}, kOtherAmountTag, click);
  other->setBackgroundImage(ui::Image::named(kOtherAmountImage));
  other->setTitle(kOtherAmountTitle);
  other->setTitleColor(ui::Color::darkGray());
  other->titleLabel()->setFont(ui::Font::system(16));
  other->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
  view()->addSubview(other);
}

// The picture takes the upper 45 points and the price the remaining 30. On a tile 145 wide the
// amount text gets 108.75.
std::shared_ptr<ui::View> AccountRerchergeViewController::tile(const Amount& amount, const ui::Rect& frame) {
  auto t = std::make_shared<ui::View>(frame);
  t->setBackgroundColor(ui::Color::white());
  const double w = frame.width();
  auto head = std::make_shared<ui::ImageView>(ui::Rect{0, 0, w, kRechargeTileImageHeight});
  head->setImage(ui::Image::named(kTileImage));
  t->addSubview(head);
  // The text stays left of the coins drawn at the right of the picture.
  auto text = wallet::label({0, 0, w * kRechargeTileTextShare, kRechargeTileImageHeight}, amount.text,
                            ui::Font::boldSystem(17), ui::Color::white());
  text->setTextAlignment(ui::TextAlignment::Center);
  t->addSubview(text);
  // The price in yuan, its ".00" smaller.
  const std::string whole = std::string("￥") + amount.price;
  ui::AttributedString price(whole + ".00", ui::Font::boldSystem(17), wallet::kOrange);
  // Measured by AttributedString so that the range start is in its own units; the byte size of the
  // string would count three for "￥" alone. The 3 below covers ".00".
  const std::size_t wholeLength = ui::AttributedString(whole).length();
  price.setFont(ui::Font::system(12), wholeLength, 3);
  auto priceLabel = wallet::label({0, kRechargeTileImageHeight, w, kRechargeTileHeight - kRechargeTileImageHeight}, "", ui::Font::system(17));
  priceLabel->setAttributedText(price);
  priceLabel->setTextAlignment(ui::TextAlignment::Center);
  t->addSubview(priceLabel);
  return t;
}

void AccountRerchergeViewController::btnClick(int tag) {
  // The tag doubles as a position, so each entry of kAmounts needs a tag one above its index, and
  // the two other tags must lie outside this range because it is tested first. An unknown tag does
  // nothing.
  if (tag >= 1 && tag <= static_cast<int>(kAmounts.size())) {
    auto confirmation = ui::make<ChongzhiViewController>();
    confirmation->setNumStr(kAmounts[static_cast<std::size_t>(tag - 1)].price);
    wallet::push(*this, confirmation);
  } else if (tag == kRulesTag) {
    wallet::push(*this, ui::make<JingbiGZViewController>());
  } else if (tag == kOtherAmountTag) {
    wallet::push(*this, ui::make<ZVZdChongzhiViewController>());
  }
}
