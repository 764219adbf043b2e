/*
 * Builds a prompt box of icon, message and button, and starts store purchases and the
 * bound-product query. A tap on the button only hands the current type to the host's block; a
 * purchase begins when BuyInItunesWithType is called, which checks that the device may pay, sets
 * the purchasing mark and passes the product on to the store. setUp has to run before setViewType
 * or a change of message, because both write to views created there.
 */
#include "src/commerce/PayWindow.hpp"

#include <algorithm>
#include <cmath>

#include "platform/foundation/UserDefaults.hpp"
#include "src/commerce/CBSingleton.hpp"
#include "src/commerce/CBStoreManager.hpp"
#include "src/commerce/CBiOSStoreManager.hpp"
#include "src/commerce/StoreAlerts.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/shell/VCAirPort.hpp"

namespace {
constexpr int kTextHud = 5;
constexpr double kFailureHudSeconds = 1.0;
}  // namespace

void PayWindow::setUp() {
  TWView::setUp();
  layer().contents = ui::Image::named(kBackgroundImage);
  messageIcon_ = std::make_shared<ui::ImageView>(ui::Rect{20, 20, 15, 16});
  messageIcon_->setImage(ui::Image::named(kMessageImage));
  addSubview(messageIcon_);
  messageLabel_ = makeMessageLabel();
  addSubview(messageLabel_);
  button_ = makeButton();
  addSubview(button_);
  PWlb_ = makeMessageLabel();
  // This second label and button are built exactly like the first pair and lie in the same place,
  // so they stay hidden to keep the two from overlapping.
  PWlb_->setHidden(true);
  addSubview(PWlb_);
  PWBT_ = makeButton();
  PWBT_->setHidden(true);
  addSubview(PWBT_);
}

std::shared_ptr<ui::Label> PayWindow::makeMessageLabel() const {
  const ui::Font font = ui::Font::boldSystem(14);
  // Two lines of the message: 40 pt, or as much as two lines of the font take.
  const double height = std::max(40.0, std::ceil(2 * font.lineHeight()));
  // The label starts at 45, right of the icon, and the 55 taken off the width leaves 10 pt free at
  // the right edge: a window 300 wide gives a label 245 wide that ends at 290.
  auto label = std::make_shared<ui::Label>(ui::Rect{45, 18, createdFrame_.size.width - 55, height});
  label->setFont(font);
  label->setTextColor(ui::Color::black());
  label->setTextAlignment(ui::TextAlignment::Left);
  label->setBackgroundColor(ui::Color::clear());
  label->setNumberOfLines(2);
  label->setLineBreakMode(ui::LineBreakMode::WordWrap);
  return label;
}

std::shared_ptr<ui::Button> PayWindow::makeButton() {
  // Only the size of this rectangle lasts, since setCenter moves the button away from 50, 80.
  auto button = std::make_shared<ui::Button>(ui::Rect{50, 80, 154, 34});
  // Centred on the window's centre as given at creation, 20 pt lower.
  button->setCenter({createdFrame_.origin.x + createdFrame_.size.width / 2,
                     createdFrame_.origin.y + createdFrame_.size.height / 2 + 20});
  button->setBackgroundColor(ui::Color::clear());
  button->setBackgroundImage(ui::Image::named(kButtonImage));
  button->titleLabel()->setFont(ui::Font::boldSystem(15));
  // The window owns the button and the button owns this closure, so a strong pointer here would
  // keep the window alive for good. shared_from_this also needs a window already held by a
  // shared_ptr, so this cannot run from the constructor.
  std::weak_ptr<PayWindow> weak = std::static_pointer_cast<PayWindow>(shared_from_this());
  button->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->BuyOrLogin();
  });
  return button;
}

void PayWindow::setViewType(std::int32_t type) {
  viewType_ = type;
  // Any type but kBuyType gives the login title, including the initial 0; until this call the
  // button has been given no title.
  button_->setTitle(type == kBuyType ? kBuyTitle : kLoginTitle);
}

void PayWindow::setParamTitle(const std::optional<std::string>& title) {
  // No title and an empty title count as different here, although both show as empty text.
  if (title == paramTitle_) return;
  paramTitle_ = title;
  messageLabel_->setText(title.value_or(""));
}

void PayWindow::BuyOrLogin() {
  // Calling an empty std::function would throw, so a tap before the host has set its block does
  // nothing.
  if (clickPayWindow_) clickPayWindow_(viewType_);
}

void PayWindow::BuyInItunesWithType(const std::optional<std::string>& productIdentifier) {
  // Checked before anything is stored, so a device that cannot pay leaves the purchasing mark as
  // it was.
  if (!CBiOSStoreManager::sharedInstance()->CanMakePay()) {
    store_alerts::showCannotPay();
    return;
  }
  // Without a product no store sheet comes, and nothing would clear the mark again.
  if (productIdentifier) {
    // The mark is written before the store gets the product, so that it is already in place when
    // the purchase begins.
    auto& defaults = fnd::UserDefaults::standard();
    defaults.setBool(CBiOSStoreManager::kPurchasingKey, true);
    defaults.synchronize();
  }
  RequestProductData(productIdentifier);
}

void PayWindow::RequestProductData(const std::optional<std::string>& productIdentifier) {
  auto& store = CBSingleton<CBStoreManager>::instance();
  // Runs on every call, even without a product, and comes before buy so that the queue is observed
  // by the time a purchase enters it.
  store.initialStore();
  if (productIdentifier) store.buy(*productIdentifier);
}

std::optional<std::string> PayWindow::bindProductAddress() {
  const auto& config = DataCenter::sharedDataCenter().configDic();
  if (!config || !config->is_object()) return std::nullopt;
  const std::string server = fnd::json::string(*config, kBindServerSetting).value_or("");
  // The query carries the user's token and signature: only a host of the service gets it.
  auto host = VCAirPort::hostOf(server);
  const auto own = VCAirPort::ownHosts();
  // The host is tested first because the search dereferences it; a missing or empty setting ends
  // here too if no host can be read from it.
  if (!host || !VCAirPort::hasPlainAuthority(server) || std::find(own.begin(), own.end(), *host) == own.end())
    return std::nullopt;
  // Trailing slashes go because kBindProductPath brings its own: a server ending in "//" still
  // gives a single slash before "v2".
  std::string base = server;
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + kBindProductPath;
}

void PayWindow::setPWURL(const std::string&) {
  auto address = bindProductAddress();
  if (!address) return;
  DataCenter::sharedDataCenter().requestDataWithParams(
      fnd::Json::object(), *address, "GET",
      [](const fnd::Json& reply) {
        // The bound product is read; the window has no use for it yet.
        const fnd::Json* info = fnd::json::array(reply, "info");
        if (info && !info->empty() && (*info)[0].is_object()) (void)fnd::json::string((*info)[0], "productId");
      },
      [](const std::optional<ServiceError>& error) {
        // A failure without error details still shows the HUD, with an empty body, for one second.
        ZEVOAlertView::showZVHudWithBody(error ? error->localizedDescription : std::string(), kTextHud,
                                         kFailureHudSeconds);
      });
}
