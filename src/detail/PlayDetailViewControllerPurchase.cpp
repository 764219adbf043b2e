// The detail screen's answer to a programme that needs a log-in or a purchase: the log-in
// prompt, the package offer, the service's subscription and the payment of a package through
// the payment service.
#include <algorithm>

#include "platform/foundation/UserDefaults.hpp"
#include "platform/outside/PaymentService.hpp"
#include "platform/ui/ClassRegistry.hpp"
#include "platform/ui/ProgressHUD.hpp"
#include "src/commerce/CommerceRequest.hpp"
#include "src/commerce/PayWindow.hpp"
#include "src/commerce/PaymentServiceOrder.hpp"
#include "src/commerce/PurchaseView.hpp"
#include "src/commerce/StepAnswer.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/detail/PlayDetailViewController.hpp"
#include "src/model/MediaInfo.hpp"
#include "src/model/MediaItem.hpp"
#include "src/model/ProgrammeRecord.hpp"
#include "src/model/RecordValue.hpp"
#include "src/model/VideoInfo.hpp"
#include "src/model/VideoPageInfo.hpp"
#include "src/service/ZEVO_API.hpp"
#include "src/service/ZEVO_GetAppInfo.hpp"
#include "src/shell/AlixPayResult.hpp"
#include "src/shell/ZEVO_AppDelegate.hpp"
#include "src/shell/rotateNaviViewController.hpp"

namespace {

constexpr int kTextHud = 5;
// The pay window and the package offer are both made with this size and then centred over the
// player.
constexpr double kWindowWidth = 234;
constexpr double kWindowHeight = 118;
constexpr const char* kLoginPrompt = " 正在播出,请登录";
constexpr const char* kBought = "购买成功!";
constexpr const char* kNotBought = "购买失败";
constexpr const char* kNoTrade = "获取购买信息失败,请重新再试";
constexpr const char* kPaid = "支付成功";
constexpr const char* kNotPaid = "支付失败";
constexpr const char* kVerifying = "送往服务器验证";
// The defaults hold the last receipt passed on here, so a repeated notification for it starts no
// second check. The answer overwrites it with "reset", after which the same receipt can be sent
// again.
constexpr const char* kReceiptKey = "RecentIAPRecipt";
// The configuration setting with the store product id of the monthly package.
constexpr const char* kMonthlyProductSetting = "monthlyproductid";
// The fixed texts stand in when an offer has no product name and its id equals the configured
// monthly product.
constexpr const char* kMonthlyBuyText = "一个月畅映包18元";
constexpr const char* kMonthlyContentText =
    "包含最热影视、最火综艺、最新资讯、最劲爆八卦、最全实时直播回看，更多精彩内容等你发现。包罗万象，好看，带劲!";
// The subscription's code for a package that is paid through the payment service.
constexpr long kPayThroughService = 709997;

using Text = std::optional<std::string>;

void hud(const std::string& text, double seconds) { ZEVOAlertView::showZVHudWithBody(text, kTextHud, seconds); }

// The base is read from the defaults at each call, so a changed setting takes effect with the next
// request. With a stored base B, "Subscribe" gives "B/Internet?ac=user&f=Subscribe&"; without one
// the text starts at "/Internet?".
std::string userBase(const char* function) {
  return fnd::UserDefaults::standard().string("ZEVO4G").value_or("") + "/Internet?" + "ac=user&f=" + function + "&";
}

// A reply body as a JSON object; none for no body or anything else.
std::optional<fnd::Json> replyObject(const std::optional<std::string>& body) {
  if (!body) return std::nullopt;
  auto reply = fnd::json::parse(*body);
  if (!reply || !reply->is_object()) return std::nullopt;
  return *reply;
}

// The reply's `code`: absent, a number, or a text of digits; anything else reads as none.
struct ReplyCode {
  // Kept apart from an empty value because the callers treat a missing code as success. A code
  // that is present but unreadable has absent false and no value, which is unequal to 0 and so
  // counts as a refusal.
  bool absent = false;
  std::optional<long> value;
};

// {} gives absent, {"code":0} and {"code":"0"} both give 0, and {"code":"-1"} or {"code":null}
// give a present code without a value, since a minus sign is no digit.
ReplyCode codeOf(const fnd::Json& reply) {
  auto it = reply.find("code");
  if (it == reply.end()) return {true, std::nullopt};
  if (it->is_number_integer()) return {false, it->get<long>()};
  if (it->is_string()) {
    const auto& text = it->get_ref<const std::string&>();
    // The emptiness test is needed because all_of holds for an empty range and stol throws on an
    // empty text. The length limit leaves at most eleven digits, which a 64-bit long can hold.
    if (!text.empty() && text.size() < 12 && std::all_of(text.begin(), text.end(), ::isdigit))
      return {false, std::stol(text)};
  }
  return {false, std::nullopt};
}

// An empty text is turned into none, so the callers can pick a fallback with value_or or test the
// result directly.
Text nonEmptyText(const fnd::Json& dictionary, const char* key) {
  std::string value = commerce_request::text(dictionary, key);
  if (value.empty()) return std::nullopt;
  return value;
}

}  // namespace

// For the offer's label: whole amounts lose their decimals, so 1800 gives "18", while 1850 takes
// the payment service's form. The order and the later comparison of amounts use that other form
// throughout, so this text must not be mixed into them.
std::string PlayDetailViewController::priceText(long long fen) {
  if (fen % 100 == 0) return std::to_string(fen / 100);
  return PaymentServiceOrder::priceText(fen);
}

ui::Point PlayDetailViewController::playerCentre() {
  // Before there is a player, a strip of full width and kPlayerHeight at the top takes its place;
  // a view 320 wide then gives x = 160 and y = kPlayerHeight / 2.
  const ui::Rect player = videoPlayerViewController_ ? videoPlayerViewController_->view()->frame()
                                                     : ui::Rect{0, 0, view()->bounds().size.width, kPlayerHeight};
  return {player.origin.x + player.size.width / 2, player.origin.y + player.size.height / 2};
}

// The log-in prompt.

void PlayDetailViewController::shouldLogin(const fnd::Notification&) {
  // Several notifications may come for one programme. The window is made once and kept in pay_;
  // later calls renew its handler and title and bring it forward.
  ui::ProgressHUD::hideAllHUDsForView(view(), true);
  if (!pay_) {
    // Made at the origin (the window lays its button out from the frame it is made with), then
    // moved over the player.
    pay_ = ui::make<PayWindow>(ui::Rect{0, 0, kWindowWidth, kWindowHeight});
    pay_->setCenter(playerCentre());
    // Read by the package offer's tap handler, which then opens the log-in screen.
    storeLogBLs_ = true;
    view()->addSubview(pay_);
  }
  // The screen owns the window and the window owns this handler, so a strong pointer here would
  // keep both alive for ever.
  std::weak_ptr<PlayDetailViewController> weak = self();
  pay_->setClickPayWindow([weak](std::int32_t type) {
    auto screen = weak.lock();
    if (screen && type == 0) screen->showLoginVC();
  });
  pay_->setViewType(0);
  // The title is written on each call, since the kept window may have been made for another
  // programme; a ticket without a title leaves just the prompt.
  pay_->setParamTitle(videoTicket_->title().value_or("") + kLoginPrompt);
  if (videoPlayerViewController_) {
    videoPlayerViewController_->hideControlsAnimated(true);
    videoPlayerViewController_->view()->setUserInteractionEnabled(false);
  }
  // A kept window can lie under tab views that were added or raised since it was made.
  view()->bringSubviewToFront(pay_.get());
}

// The controller is looked up by its name, so this code needs no header of it. If the registry
// makes none, nothing is presented and the prompt stays.
void PlayDetailViewController::showLoginVC() {
  auto login = ui::ClassRegistry::makeController("LoginViewController");
  if (!login) return;
  const ui::Rect frame{0, 20, view()->frame().size.width, view()->frame().size.height};
  login->view()->setFrame(frame);
  auto container = ui::make<rotateNaviViewController>(login);
  container->view()->setFrame(frame);
  presentViewController(container, true);
}

// The log-in screen can also close without a log-in; the prompt then stays and playback isn't
// tried. After a log-in the window goes first and the programme is started again.
void PlayDetailViewController::loginVCDisMiss(const fnd::Notification&) {
  if (!DataCenter::sharedDataCenter().isLogin()) return;
  dissmisPurchaseWindow();
  startPlay();
}

// Takes away just the window that pay_ holds. dissmisPurchaseWindow goes further and removes each
// PayWindow among the direct subviews, including one that pay_ no longer points to.
void PlayDetailViewController::removeLoginPrompt() {
  if (pay_) pay_->removeFromSuperview();
  pay_.reset();
}

// Over a copy of the subviews: each removal takes a view out of the list being read.
void PlayDetailViewController::dissmisPurchaseWindow() {
  for (const auto& view : std::vector<ui::ViewRef>(view()->subviews()))
    if (std::dynamic_pointer_cast<PayWindow>(view)) view->removeFromSuperview();
  pay_.reset();
}

// Clearing payStore_ matters as much as removing the view: playStore writes the labels when it
// makes a view, so the next offer gets a new one with its own name and price.
void PlayDetailViewController::dissmisPurchaseView() {
  for (const auto& view : std::vector<ui::ViewRef>(view()->subviews()))
    if (std::dynamic_pointer_cast<PurchaseView>(view)) view->removeFromSuperview();
  payStore_.reset();
}

// The package offer.

void PlayDetailViewController::playStore(const fnd::Notification& notification) {
  // The pointer form of any_cast gives null for another type instead of throwing. Together with
  // the shape tests this lets a notification without a usable offer leave the screen's purchase
  // fields untouched.
  const auto* products = std::any_cast<fnd::Json>(&notification.object);
  if (!products || !products->is_array() || products->empty() || !products->front().is_object()) return;
  const fnd::Json& offer = products->front();
  // The fee is in hundredths of the currency unit: 1800 is shown as 18.
  const long long fee = record::integer(offer, "fee");
  // Kept on the screen because the purchase comes later, with the tap: ownPayAction sends the
  // purchase type, and the order and the expected payment are built from the price.
  purchaseType_ = commerce_request::text(offer, "purchaseType");
  iapPrice_ = fee;
  // Copied out of the offer and captured by value below, since the notification's data needn't
  // outlive this call.
  const Text productId = nonEmptyText(offer, "productID");
  if (!payStore_) {
    payStore_ = ui::make<PurchaseView>(ui::Rect{0, 0, kWindowWidth, kWindowHeight});
    payStore_->setCenter(playerCentre());
    const Text name = nonEmptyText(offer, "productName");
    const auto monthly = ZEVO_AppDelegate::configSetting(kMonthlyProductSetting);
    // A name X with a fee of 1800 reads "一个月X18元". The name and description are also kept for the
    // payment, where buyByAlipay sends them and getOrderInfo puts them in the order.
    if (name) {
      const Text desc = nonEmptyText(offer, "productDesc");
      payStore_->buyLab()->setText("一个月" + *name + priceText(fee) + "元");
      payStore_->contentLab()->setText(desc.value_or(""));
      iapName_ = name;
      iapDesc_ = desc;
    } else if (productId && monthly && *productId == *monthly) {
      payStore_->buyLab()->setText(kMonthlyBuyText);
      payStore_->contentLab()->setText(kMonthlyContentText);
    }
    view()->addSubview(payStore_);
  }
  std::weak_ptr<PlayDetailViewController> weak = self();
  // Set on every call, also for a view that is already up, so that a tap buys the product of the
  // latest offer.
  payStore_->setClickPurchaseView([weak, productId] {
    auto screen = weak.lock();
    if (!screen) return;
    if (screen->storeLogBLs_) {
      screen->showLoginVC();
      screen->dissmisPurchaseView();
    }
    screen->ownPayAction(productId);
  });
}

// The subscription.

void PlayDetailViewController::ownPayAction(const Text& productId) {
  // One purchase at a time: a second tap while the service is asked would buy twice.
  if (purchaseBusy_) return;
  const auto& record = videoTicket_->mediaInfo();
  Text product = productId;
  // An id from the offer is written back into the programme's record, whichever of the two record
  // types it is, so that a later step such as buyByAlipay can find it there. Without one, the
  // record's own id is used, or an empty text.
  if (product) {
    if (auto info = std::dynamic_pointer_cast<MediaInfo>(record)) info->setProductID(product);
    if (auto item = std::dynamic_pointer_cast<MediaItem>(record)) item->setProductId(product);
  } else {
    product = ProgrammeRecord::of(record).productId.value_or("");
  }
  sendPurchaseRequest(
      "Subscribe",
      {{"productId", *product}, {"contentId", videoTicket_->url().value_or("")},
       {"purchaseType", purchaseType_.value_or("")}},
      [](PlayDetailViewController& screen, const std::optional<fnd::Json>& reply) {
        if (!reply) return hud(kNotBought, 2.0);
        // The order of the cases counts: a missing or zero code is a finished purchase,
        // kPayThroughService moves on to a payment, and another code shows the service's message
        // if it sent one. So {"code":3,"msg":"M"} shows M and changes nothing else.
        const ReplyCode code = codeOf(*reply);
        if (code.absent || code.value == 0) {
          hud(kBought, 2.0);
          screen.isSuccessed_ = true;
          screen.purchaseSucceeded();
        } else if (code.value == kPayThroughService) {
          // This sends a second request from inside the answer to the first; the busy flag has
          // been cleared by then and is set again for it.
          screen.buyByAlipay();
        } else if (auto msg = nonEmptyText(*reply, "msg")) {
          hud(*msg, 2.0);
        }
      });
}

// The shared path of the subscription and the trade request. It marks the screen busy, and passes
// the reply on if the screen still shows the programme it was asked for. A failed request reaches
// the handler as no reply, because the error itself isn't read.
void PlayDetailViewController::sendPurchaseRequest(
    const char* function, const std::map<std::string, std::string>& params,
    std::function<void(PlayDetailViewController& screen, const std::optional<fnd::Json>& reply)> answered) {
  purchaseBusy_ = true;
  std::weak_ptr<PlayDetailViewController> weak = self();
  // Held weakly and compared by identity: a ticket that has gone locks to null and so differs from
  // the one now shown.
  std::weak_ptr<VCAirPortTicket> asked = videoTicket_;
  // A request the request manager drops ends the wait as an answer would.
  auto step = StepAnswer::make([weak] {
    if (auto screen = weak.lock()) screen->purchaseBusy_ = false;
  });
  ZEVO_API::requsetWithFinishBlock(
      [weak, asked, step, answered](const std::optional<std::string>& body, const std::optional<ServiceError>&) {
        // Taken before anything else, so that the answer settles the wait and not the handler for
        // a dropped request, which could otherwise clear the flag of a follow-up request.
        step->take();
        auto screen = weak.lock();
        if (!screen) return;
        // Cleared before the programme is compared, or a late answer would block purchases for the
        // new programme. It must also come before the handler, which may start the next request
        // and set the flag anew.
        screen->purchaseBusy_ = false;
        // The answer for a programme that another one replaced meanwhile buys nothing for it.
        if (screen->videoTicket_ != asked.lock()) return;
        answered(*screen, replyObject(body));
      },
      userBase(function), params);
}

// The common end of a subscription and of both kinds of payment result. Both windows go before
// playback is asked for again, so neither is left over the picture.
void PlayDetailViewController::purchaseSucceeded() {
  removeLoginPrompt();
  dissmisPurchaseView();
  startPlay();
}

// The payment through the payment service.

void PlayDetailViewController::buyByAlipay() {
  // The id comes from the programme's record, then from the first episode if the list has one, and
  // is otherwise sent empty.
  Text product = ProgrammeRecord::of(videoTicket_->mediaInfo()).productId;
  if (!product && !seriesList_.empty() && seriesList_.front()) product = seriesList_.front()->productId();
  sendPurchaseRequest(
      "alipayPay",
      {{"productId", product.value_or("")},
       {"source", ZEVO_GetAppInfo::getAppName()},
       {"subcount", "1"},
       // The service prices the trade; the amount it is sent is a fixed value.
       {"amount", "1000"},
       {"productName", iapName_.value_or("")},
       {"productDesc", iapDesc_.value_or("")}},
      [](PlayDetailViewController& screen, const std::optional<fnd::Json>& reply) {
        // The default code here is a mere placeholder: the test below looks at the reply first and
        // stops there when it is missing.
        const ReplyCode code = reply ? codeOf(*reply) : ReplyCode{};
        const Text trade = reply ? nonEmptyText(*reply, "out_trade_no") : std::nullopt;
        // Without a trade number there is nothing the payment could be counted against.
        if (!reply || !(code.absent || code.value == 0) || !trade) return hud(kNoTrade, 2.0);
        // The trade number has to be stored before beginAliPay, which takes no arguments and reads
        // it back from the screen for the order and for the expected payment.
        screen.out_trade_noStr_ = trade;
        screen.signStr_ = nonEmptyText(*reply, "sign");
        screen.beginAliPay();
      });
}

// Built wholly from fields, so it is right only after playStore has set the price and texts and
// the trade's answer has set the number. Missing texts go in as empty ones.
std::string PlayDetailViewController::getOrderInfo() const {
  return PaymentServiceOrder::getOrderInfo(PaymentServiceOrder::Settings::current(), out_trade_noStr_.value_or(""),
                                           iapName_.value_or(""), iapDesc_.value_or(""),
                                           PaymentServiceOrder::priceText(iapPrice_));
}

std::optional<std::string> PlayDetailViewController::doRsa(const std::string& orderText) const {
  return PaymentServiceOrder::doRsa(orderText, PaymentServiceOrder::Settings::current().privateKey);
}

void PlayDetailViewController::beginAliPay() {
  const std::string order = getOrderInfo();
  auto signature = doRsa(order);
  // Without the merchant's key (a bundle configured for no payment service) nothing is paid.
  if (!signature) return hud(kNoTrade, 2.0);
  // Recorded before the payment starts, because both result handlers ignore a result while no
  // payment is pending. The price is formed by the same function as in the order, so the two texts
  // agree.
  payment_ = Payment{out_trade_noStr_.value_or(""), PaymentServiceOrder::priceText(iapPrice_)};
  std::weak_ptr<PlayDetailViewController> weak = self();
  outside::PaymentService::pay(PaymentServiceOrder::signedOrder(order, *signature), PaymentServiceOrder::kScheme,
                               [weak](const std::string& text) {
                                 if (auto screen = weak.lock()) screen->wapPaymentResult(text);
                               });
}

// Amounts are compared as text, not as numbers: "18" and "18.00" would differ. A missing price
// never matches, and neither does an empty trade number.
bool PlayDetailViewController::paidFor(const std::string& tradeNo, const Text& price) const {
  return payment_ && !tradeNo.empty() && tradeNo == payment_->tradeNo && price == payment_->price;
}

void PlayDetailViewController::wapPaymentResult(const std::string& resultText) {
  // Both result handlers can report the same payment. The first success clears payment_, and this
  // test makes a later report do nothing.
  if (!payment_) return;
  AlixPayResult result(resultText);
  // Paid only when the payment service signed a success of this very trade and amount.
  const auto publicKey = ZEVO_AppDelegate::configSetting(AlixPayResult::kPublicKeySetting).value_or("");
  if (result.statusCode() == AlixPayResult::kPaid && result.verifiesWithPublicKey(publicKey) &&
      result.signedItem("success") == "true" &&
      paidFor(result.signedItem("out_trade_no").value_or(""), result.signedItem("total_fee"))) {
    // Cleared before playback starts, so that a second report of this trade can't run the success
    // steps again.
    payment_.reset();
    isSuccessed_ = true;
    purchaseSucceeded();
    return;
  }
  // The pending payment is kept after a failure, so a later success for the same trade and amount
  // still counts.
  isSuccessed_ = false;
  hud(kNotPaid, 2.0);
}

void PlayDetailViewController::ssoPaymentResult(const fnd::Notification& notification) {
  if (!payment_) return;
  const fnd::Json& info = notification.userInfo;
  const Text trade = fnd::json::string(info, "out_trade_no");
  // The return of another payment (a goods order's) is not this screen's.
  if (trade && !trade->empty() && *trade != payment_->tradeNo) return;
  // A return without a trade number gets past the test above, but paidFor refuses the empty
  // number, so it ends as not paid.
  if (fnd::json::string(info, "result").value_or("") == "1" &&
      paidFor(trade.value_or(""), fnd::json::string(info, "total_fee"))) {
    payment_.reset();
    isSuccessed_ = true;
    hud(kPaid, 10.0);
    purchaseSucceeded();
    return;
  }
  isSuccessed_ = false;
  hud(kNotPaid, 5.0);
}

// A store purchase's receipt.

void PlayDetailViewController::purchaseGotRecipt(const fnd::Notification& notification) {
  // The flag admits one receipt: a screen that isn't waiting for a store purchase ignores the
  // notification, and clearing it at once makes a repeated one harmless.
  if (!storeBLs_) return;
  storeBLs_ = false;
  const auto* receipt = std::any_cast<std::string>(&notification.object);
  auto& defaults = fnd::UserDefaults::standard();
  if (!receipt || receipt->empty() || defaults.string(kReceiptKey) == *receipt) return;
  ZEVOAlertView::showZVHudWithBody(kVerifying, view());
  // Stored before the request goes out, so the same receipt arriving during the check is
  // recognised as already sent.
  defaults.setString(kReceiptKey, *receipt);
  // The page info is made here if there is none yet, and the series list is then put into it.
  if (!detailPageInfo_) {
    videoTicketMapedToVideoPageInfo();
    detailPageInfo_->setSeriesVideoList(seriesList_);
  }
  sendAppleSubscribe(*receipt);
}

void PlayDetailViewController::sendAppleSubscribe(const std::string& receipt) {
  std::weak_ptr<PlayDetailViewController> weak = self();
  // The form body is percent-encoded as it is sent: the receipt's "+" reaches the service as "+".
  ZEVO_API::requsetWithFinishBlock(
      [weak](const std::optional<std::string>& body, const std::optional<ServiceError>&) {
        // The stored receipt and the waiting message are cleared before the screen is looked up,
        // because both outlive it: a screen closed during the check would otherwise leave them
        // behind.
        fnd::UserDefaults::standard().setString(kReceiptKey, "reset");
        ZEVOAlertView::hideAllHudViewWithAnimated(true);
        auto screen = weak.lock();
        if (!screen) return;
        screen->removeLoginPrompt();
        auto reply = replyObject(body);
        const ReplyCode code = reply ? codeOf(*reply) : ReplyCode{};
        // A code that is present but null counts as no answer. The test for absence comes first
        // because at() throws on a missing key.
        if (!reply || (!code.absent && reply->at("code").is_null())) return hud(kNotBought, 1.5);
        // An unreadable code has no value, which is unequal to 0, so it lands here too. {} and
        // {"code":"0"} both go on to playback.
        if (!code.absent && code.value != 0) return hud(nonEmptyText(*reply, "msg").value_or(kNotBought), 1.5);
        hud("购买成功", 2.0);
        screen->startPlay();
      },
      userBase("appleSubscribe"),
      {{"purchaseType", "0"}, {"productId", authProductID_.value_or("")},
       {"contentId", videoTicket_->url().value_or("")}},
      {{"recept", receipt}});
}
