/*
 * Shows one record as a white card and passes on presses of its button. setUp creates the views
 * once without frames, fillModel stores the record, sets the texts and decides whether the button
 * is visible, and layoutSubviews then places everything by that visibility. A press reads the
 * record stored at that moment: quiz records go to the delegate, others to orderAction.
 */
#include "src/account/HuDongTableViewCell.hpp"

#include "platform/ui/Image.hpp"
#include "platform/ui/Utf8.hpp"
#include "src/account/HuDongModel.hpp"

namespace {

constexpr double kInset = 6;
constexpr double kLeft = 16;
constexpr double kButtonWidth = 84;
constexpr double kButtonHeight = 30;

// Leaves the frame empty, as layoutSubviews sets it.
std::shared_ptr<ui::Label> makeLabel(const ui::Font& font, const ui::Color& color) {
  auto label = std::make_shared<ui::Label>();
  label->setFont(font);
  label->setTextColor(color);
  label->setBackgroundColor(ui::Color::clear());
  return label;
}

}  // namespace

void HuDongTableViewCell::setUp() {
  ui::TableViewCell::setUp();
  auto ground = std::make_shared<ui::View>(bounds());
  ground->setBackgroundColor(backgroundColour());
  setBackgroundView(ground);
  selectionStyle = ui::TableViewCellSelectionStyle::None;

  card_ = std::make_shared<ui::View>();
  card_->setBackgroundColor(ui::Color::white());
  contentView()->addSubview(card_);
  signImageView = std::make_shared<ui::ImageView>();
  card_->addSubview(signImageView);
  alertLabel = makeLabel(ui::Font::boldSystem(15), ui::Color::fromWhite(0.2));
  card_->addSubview(alertLabel);
  timeLabe = makeLabel(ui::Font::system(11), ui::Color::gray());
  card_->addSubview(timeLabe);
  leibieLabel = std::make_shared<HuDongLabel>();
  leibieLabel->setFont(ui::Font::system(13));
  leibieLabel->setTextColor(ui::Color::fromWhite(0.4));
  // Zero lifts the line limit, so the frame height from layoutSubviews is what bounds the
  // sentence.
  leibieLabel->setNumberOfLines(0);
  leibieLabel->setBackgroundColor(ui::Color::clear());
  card_->addSubview(leibieLabel);
  shoppingName = makeLabel(ui::Font::system(13), ui::Color::fromWhite(0.2));
  card_->addSubview(shoppingName);
  lineImageView = std::make_shared<ui::View>();
  lineImageView->setBackgroundColor(ui::Color::fromWhite(0.88));
  lineImageView->setHidden(true);
  card_->addSubview(lineImageView);
  hideView = std::make_shared<ui::Button>();
  hideView->setBackgroundImage(ui::Image::named("red_btn"));
  hideView->setTitleColor(ui::Color::white());
  hideView->titleLabel()->setFont(ui::Font::system(14));
  hideView->setHidden(true);
  // The cell owns the button and the button owns the handler, so the handler must not own the
  // cell.
  std::weak_ptr<HuDongTableViewCell> weak = std::static_pointer_cast<HuDongTableViewCell>(shared_from_this());
  hideView->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control& control) {
    auto self = weak.lock();
    if (!self) return;
    // A quiz prize is claimed; any other record's button opens its order.
    if (self->myModel_ && self->myModel_->type() == 2)
      self->buttonClick();
    else if (self->orderAction)
      self->orderAction(static_cast<ui::Button&>(control));
  });
  card_->addSubview(hideView);
}

void HuDongTableViewCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const double width = contentView()->bounds().width();
  const double height = contentView()->bounds().height();
  // The card starts 6 points down and reaches the bottom edge, so stacked rows show a single
  // 6-point gap between cards.
  card_->setFrame({kInset, kInset, width - 2 * kInset, height - kInset});
  const double inner = card_->bounds().width() - 2 * kLeft;
  // The button's hidden flag, set by fillModel, selects the layout. With the button the content
  // ends at 112 + 30 = 142 inside the card, so the row needs at least 148 points; without it, 84 +
  // 18 = 102 needs 108.
  const bool withButton = !hideView->isHidden();
  signImageView->setFrame({kLeft, 12, 20, 20});
  alertLabel->setFrame({kLeft + 28, 10, inner - 28, 24});
  timeLabe->setFrame({kLeft + 28, 32, inner - 28, 16});
  // A won bid's sentence takes three lines: its payment note follows the goods.
  leibieLabel->setFrame({kLeft, 50, inner, withButton ? 58.0 : 34.0});
  if (withButton) {
    lineImageView->setFrame({kLeft, 109, inner, 1});
    shoppingName->setFrame({kLeft, 112, inner - kButtonWidth - 8, kButtonHeight});
    // Right-aligned with the card's inner edge: a content width of 320 gives a card of 308 and an
    // inner width of 276, so the button spans 208 to 292 and the goods text ends 8 points before
    // it.
    hideView->setFrame({kLeft + inner - kButtonWidth, 112, kButtonWidth, kButtonHeight});
  } else {
    shoppingName->setFrame({kLeft, 84, inner, 18});
  }
}

ui::AttributedString HuDongTableViewCell::strRange(std::size_t start, std::size_t length, const ui::Font& font,
                                                   const ui::Color& color, const std::string& text) {
  ui::AttributedString styled(text);
  styled.setFont(font, start, length);
  styled.setColor(color, start, length);
  return styled;
}

// Success is read from isLucky, not from the status, so the two have to be set consistently by
// whoever fills the record.
ui::AttributedString HuDongTableViewCell::shoppingNameText() const {
  if (!myModel_) return {};
  std::string success, failure;
  std::size_t highlight = 0;
  switch (myModel_->type()) {
    case 1:
      success = "成功竞拍 ";
      failure = "未成功竞拍";
      // The highlight offsets belong to the success texts: 5 is the length of the auction prefix,
      // and 10 is the position of the space that ends the 11-character quiz prefix. A change of
      // wording needs new offsets.
      highlight = 5;
      break;
    case 2:
      success = "完成了所有题目，获得 ";
      failure = "未完成所有题目";
      highlight = 10;
      break;
    default:
      return {};
  }
  if (!myModel_->isLucky()) return ui::AttributedString(failure, shoppingName->font(), shoppingName->textColor());
  const std::string text = success + myModel_->commodityName().value_or("");
  ui::AttributedString styled(text, shoppingName->font(), shoppingName->textColor());
  const std::size_t length = styled.length();
  // Without a goods name the auction text is just its 5-character prefix, leaving nothing to
  // highlight and no range to set.
  if (length > highlight) {
    styled.setFont(ui::Font::system(12), highlight, length - highlight);
    styled.setColor(highlightColour(), highlight, length - highlight);
  }
  return styled;
}

// A null model replaces the stored record but leaves the views as they are.
void HuDongTableViewCell::fillModel(const std::shared_ptr<HuDongModel>& model) {
  myModel_ = model;
  if (!model) return;
  switch (model->status()) {
    case 1:
    case 3:
      alertLabel->setText(model->status() == 1 ? kPlacedText : kLostText);
      signImageView->setImage(ui::Image::named(model->status() == 1 ? kSuccessIcon : kFailureIcon));
      // Both outcomes set the button and the line explicitly, because a reused row may still carry
      // the visibility of its previous record.
      hideView->setHidden(true);
      lineImageView->setHidden(true);
      break;
    case 2:
      alertLabel->setText(kWonText);
      signImageView->setImage(ui::Image::named(kSuccessIcon));
      hideView->setHidden(false);
      lineImageView->setHidden(false);
      hideView->setTitle(model->type() == 1 ? kOrderTitle : kPrizeTitle);
      break;
    default:
      break;
  }
  leibieLabel->fillModel(model);
  shoppingName->setAttributedText(shoppingNameText());
  timeLabe->setText(model->auctionTime().value_or(""));
  // The sentence height and the goods position depend on the button's visibility, which may just
  // have changed.
  setNeedsLayout();
}

void HuDongTableViewCell::buttonClick() {
  auto told = delegate.lock();
  // respondsToHudongModel is false by default, so a delegate has to override it as well as
  // hudongModel to be told.
  if (told && told->respondsToHudongModel()) told->hudongModel(myModel_);
}
