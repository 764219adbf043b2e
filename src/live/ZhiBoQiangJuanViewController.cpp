/*
 * Offers two ways to a coupon: typing in a code, or sharing the activity. Every button lands in
 * btnClick, which sends the code through houQuShuJu or passes a share activity to share. A share
 * registers for the success notification before it starts; shareSuccess then counts the day's
 * shares and calls askForReward while the limit allows. channelNo_ is set at the tap and read only
 * when the reward is asked for, and expectedSharer_ and shareObserver_ are set and cleared
 * together.
 */
#include "src/live/ZhiBoQiangJuanViewController.hpp"

#include <cstdlib>

#include "platform/foundation/Clock.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "platform/ui/AlertView.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Label.hpp"
#include "src/commerce/CommerceRequest.hpp"
#include "src/commerce/DHItemDownLoadModel.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/datacenter/NSStringBpToast.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/detail/SinaWeiboActivity.hpp"
#include "src/detail/SinaWeiboActivityHandler.hpp"
#include "src/detail/UIActivityDescription.hpp"
#include "src/detail/UIActivityTitle.hpp"
#include "src/detail/WeixinActivityHandler.hpp"
#include "src/detail/WeixinSessionActivity.hpp"
#include "src/detail/WeixinTimelineActivity.hpp"
#include "src/kit/BPTabSegmentControl.hpp"
#include "src/kit/BPView.hpp"
#include "src/model/RecordValue.hpp"
#include "src/service/ZEVO_API_Log.hpp"
#include "src/support/NSDateAddition.hpp"

namespace {

constexpr double kCardHeight = 170;
// The share card starts at 188 and ends at 188 + 170 = 358, which leaves 22 points below it.
constexpr double kContentHeight = 380;
constexpr double kNoActivityHudSeconds = 1.25;
constexpr const char* kRedeemChannel = "1";
constexpr const char* kWeixinChannel = "3";
constexpr const char* kWeiboChannel = "6";

std::shared_ptr<ui::Label> label(const ui::Rect& frame, const std::string& text, const ui::Font& font,
                                 const ui::Color& colour, ui::TextAlignment alignment) {
  auto l = ui::make<ui::Label>(frame);
  l->setText(text);
  l->setFont(font);
  l->setTextColor(colour);
  l->setTextAlignment(alignment);
  return l;
}

std::shared_ptr<ui::View> whiteCard(const ui::Rect& frame) {
  auto card = std::make_shared<ui::View>(frame);
  card->setBackgroundColor(ui::Color::white());
  return card;
}

// Whoever posted a share notification: the WeChat or the Weibo handler.
const void* sharerOf(const fnd::Notification& n) {
  // any_cast matches the exact type held, so the poster has to store a plain non-const handler
  // pointer. Anything else falls through to the sender.
  if (auto wechat = std::any_cast<WeixinActivityHandler*>(&n.object)) return *wechat;
  if (auto weibo = std::any_cast<SinaWeiboActivityHandler*>(&n.object)) return *weibo;
  return n.sender;
}

void showShareAlert(const std::string& message) {
  // The title speaks of the share, not of the reward, so a failed reward request shows it too,
  // with an empty message.
  ui::AlertView::make(ZhiBoQiangJuanViewController::kShareSucceededTitle, message, "", {"确定"})->show();
}

}  // namespace

std::shared_ptr<ZhiBoQiangJuanViewController> ZhiBoQiangJuanViewController::viewController() {
  return ui::make<ZhiBoQiangJuanViewController>();
}

ZhiBoQiangJuanViewController::~ZhiBoQiangJuanViewController() {
  // The registration is held by the notification centre and would otherwise outlive the screen.
  stopWaitingForShare();
}

std::string ZhiBoQiangJuanViewController::sharePageUrl() {
  const auto& config = DataCenter::sharedDataCenter().configDic();
  // Without a configuration or a host entry the address is the page path alone.
  std::string host = config ? fnd::json::string(*config, kSharePageHostKey).value_or("") : "";
  while (!host.empty() && host.back() == '/') host.pop_back();
  return host + kSharePagePath;
}

void ZhiBoQiangJuanViewController::viewDidLoad() {
  view()->setBackgroundColor(ui::Color::gray());
  // Marks the layout as due; it is built at the first appearance, from the view's bounds at that
  // time.
  flag_ = true;
}

void ZhiBoQiangJuanViewController::viewWillAppear(bool) {
  // Without this check each return to the screen would add a second set of cards.
  if (!flag_) return;
  buildLayout();
  flag_ = false;
}

void ZhiBoQiangJuanViewController::buildLayout() {
  const double h = BPTabSegmentControl::defaultHeight();
  const double w = view()->bounds().width();
  auto self = std::static_pointer_cast<ZhiBoQiangJuanViewController>(shared_from_this());
  std::weak_ptr<ZhiBoQiangJuanViewController> weak = self;
  // One action serves all four buttons. The cast holds because it is attached to buttons only.
  auto onTap = [weak](ui::Control& control) {
    if (auto screen = weak.lock()) screen->btnClick(static_cast<ui::Button&>(control));
  };

  scrollView_ = ui::make<ui::ScrollView>(ui::Rect{0, h, w, view()->bounds().height() - h});
  scrollView_->showsVerticalScrollIndicator = false;
  scrollView_->setBackgroundColor(ui::Color::fromWhite(0.89));
  scrollView_->setContentSize({w, kContentHeight});
  scrollView_->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
  view()->addSubview(scrollView_);

  auto bar = whiteCard({0, 0, w, 44});
  bar->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
  view()->addSubview(bar);
  auto tabs = ui::make<BPTabSegmentControl>(ui::Rect{0, 0, w, h}, std::vector<std::string>{"抢券"});
  tabs->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
  bar->addSubview(tabs);

  // The redeem card.
  auto redeem = whiteCard({10, 8, w - 20, kCardHeight});
  const double rw = redeem->bounds().width();
  redeem->addSubview(label({20, 15, rw - 40, 20}, "抢购劵激活", ui::Font::boldSystem(16), ui::Color::fromWhite(0.416),
                           ui::TextAlignment::Center));
  textField_ = ui::make<ui::TextField>(ui::Rect{10, 50, rw - 20, 40});
  textField_->setPlaceholder(kEnterCodeText);
  textField_->borderStyle = ui::TextField::BorderStyle::RoundedRect;
  textField_->returnKeyType = ui::ReturnKeyType::Done;
  // The field owns this closure, so it holds the field weakly as well as the screen; a strong
  // pointer would form a cycle.
  textField_->shouldReturn = [weak, field = std::weak_ptr<ui::TextField>(textField_)] {
    auto screen = weak.lock();
    auto f = field.lock();
    return screen && f ? screen->textFieldShouldReturn(*f) : false;
  };
  redeem->addSubview(textField_);
  auto confirm = ui::make<ui::Button>(ui::Rect{10, 110, rw - 20, 50});
  confirm->setTag(RedeemTag);
  confirm->setBackgroundImage(ui::Image::named("buy_btn"));
  confirm->setTitle("确定");
  confirm->titleLabel()->setFont(ui::Font::system(20));
  confirm->addTarget(ui::ControlEvent::TouchUpInside, onTap);
  redeem->addSubview(confirm);
  scrollView_->addSubview(redeem);

  // The share card.
  auto shareCard = whiteCard({10, 188, w - 20, kCardHeight});
  const double sw = shareCard->bounds().width();
  shareCard->addSubview(label({15, 15, sw - 40, 20}, "分享活动立即拿劵：", ui::Font::boldSystem(16),
                              ui::Color::fromWhite(0.408), ui::TextAlignment::Left));
  shareCard->addSubview(ui::make<BPLine>(ui::Rect{10, 45, sw - 20, 1}));
  const char* images[] = {"wx_icon", "pyq", "sina_icon"};
  const char* names[] = {"微信", "朋友圈", "微博"};
  for (int i = 0; i < 3; ++i) {
    // Spreads three 70-point buttons with 15 points at either side. A card 300 wide gives x = 15,
    // 115 and 215, and the last button ends at 285.
    const double x = i * (sw - 100) * 0.5 + 15;
    auto button = ui::make<ui::Button>(ui::Rect{x, 60, 70, 70});
    // The tags must follow each other in the order of the images and names above. The third one is
    // handled by the default case in btnClick.
    button->setTag(WeixinSessionTag + i);
    button->setBackgroundImage(ui::Image::named(images[i]));
    button->addTarget(ui::ControlEvent::TouchUpInside, onTap);
    shareCard->addSubview(button);
    shareCard->addSubview(label({x, 115, 70, 70}, names[i], ui::Font::system(14),
                                ui::Color::rgba(0.471, 0.471, 0.475), ui::TextAlignment::Center));
  }
  scrollView_->addSubview(shareCard);
}

void ZhiBoQiangJuanViewController::setActivityInfo(const std::shared_ptr<LiveActivityInfo>& activityInfo) {
  // Pointers are compared, so the same object with changed contents does not load its picture
  // again.
  if (activityInfo == activityInfo_) return;
  activityInfo_ = activityInfo;
  // This view is not added to the screen; it only loads the picture that share reads from it
  // later.
  if (!downloadImageView_) downloadImageView_ = ui::make<ui::ImageView>(ui::Rect{0, 0, 100, 100});
  const auto& ext = activityInfo_ ? activityInfo_->ext() : nullptr;
  const auto& commodity = ext ? ext->commodityInfo() : nullptr;
  // A missing activity, commodity or picture gives an empty address, leaving the named icon as the
  // placeholder.
  const std::string url = commodity ? commodity->pic().value_or("") : "";
  downloadImageView_->setImageWithURL(url, ui::Image::named("Icon"));
}

bool ZhiBoQiangJuanViewController::textFieldShouldReturn(ui::TextField& textField) {
  textField.resignFirstResponder();
  // Done only puts the keyboard away; the code is sent by the confirm button.
  return false;
}

void ZhiBoQiangJuanViewController::btnClick(ui::Button& button) {
  // Ends editing before any branch, so the keyboard is not left over a toast, an alert or the
  // share.
  view()->endEditing(true);
  switch (button.tag()) {
    case RedeemTag:
      houQuShuJu(textField_ ? textField_->text() : "");
      return;
    case WeixinSessionTag:
      channelNo_ = kWeixinChannel;
      share(std::make_shared<WeixinSessionActivity>(), &WeixinActivityHandler::defaultHandler());
      return;
    case WeixinTimelineTag:
      // Both WeChat buttons use one channel and one handler, so their successes are not told apart
      // later.
      channelNo_ = kWeixinChannel;
      share(std::make_shared<WeixinTimelineActivity>(), &WeixinActivityHandler::defaultHandler());
      return;
    default:
      channelNo_ = kWeiboChannel;
      share(std::make_shared<SinaWeiboActivity>(), &SinaWeiboActivityHandler::defaultHandler());
      return;
  }
}

void ZhiBoQiangJuanViewController::share(std::shared_ptr<ui::Activity> activity, const void* sharer) {
  if (!activityInfo_) {
    auto parent = parentViewController();
    // The notice goes over the parent's view where there is one, otherwise over this screen's own.
    ZEVOAlertView::showZVHudWithBody(kNoActivityText, parent ? parent->view() : view(), 5, kNoActivityHudSeconds);
    return;
  }
  const auto& ext = activityInfo_->ext();
  const auto& commodity = ext ? ext->commodityInfo() : nullptr;
  // Without a commodity the activity's own name stands in the title.
  const std::string name = (commodity ? commodity->name() : activityInfo_->name()).value_or("");
  // A commodity named "A" gives the title "A 0元抢拍".
  const std::string title = name + " 0元抢拍";
  // The title goes in both plain and wrapped. The wrapper types keep title and description
  // distinguishable, which two plain strings would not be.
  ui::ActivityItems items = {title,
                             downloadImageView_ ? downloadImageView_->image() : nullptr,
                             ui::ActivityURL{sharePageUrl()},
                             std::make_shared<UIActivityTitle>(title),
                             std::make_shared<UIActivityDescription>(
                                 commodity ? commodity->descriptionC().value_or("") : std::string())};
  // Leaving here keeps an earlier share's registration in place, as nothing has been replaced yet.
  if (!activity->canPerformWithActivityItems(items)) return;
  activity->prepareWithActivityItems(items);
  // One registration at a time: the latest share decides whose success counts.
  stopWaitingForShare();
  // Has to come after stopWaitingForShare, which clears this field.
  expectedSharer_ = sharer;
  std::weak_ptr<ZhiBoQiangJuanViewController> weak =
      std::static_pointer_cast<ZhiBoQiangJuanViewController>(shared_from_this());
  // Registered before the activity is performed, so a success posted during that call is not
  // missed. The closure is weak because the notification centre holds it.
  shareObserver_ = fnd::NotificationCenter::defaultCenter().addObserver(
      kShareSuccessNotification, [weak](const fnd::Notification& n) {
        auto screen = weak.lock();
        // Both handlers use the same notification name, so a success from the other one is ignored
        // here.
        if (screen && sharerOf(n) == screen->expectedSharer_) screen->shareSuccess();
      });
  // The member keeps the activity alive after this method returns, while the share is still under
  // way.
  activity_ = std::move(activity);
  activity_->performActivity();
}

void ZhiBoQiangJuanViewController::stopWaitingForShare() {
  // An observer of 0 means none is registered, so repeated calls do nothing more.
  if (shareObserver_) fnd::NotificationCenter::defaultCenter().removeObserver(shareObserver_);
  shareObserver_ = 0;
  expectedSharer_ = nullptr;
}

void ZhiBoQiangJuanViewController::shareSuccess() {
  // The reward reply replaces this value; it stays "1" when no reward is asked for or the request
  // fails.
  code_ = "1";
  // Ends the wait first, so a second notification for the same share is not counted again.
  stopWaitingForShare();
  auto& defaults = fnd::UserDefaults::standard();
  const auto now = fnd::Clock::now();
  const auto last = defaults.number(kLastShareDateKey);
  const bool today = last && NSDateAddition::isSameDayCompareDate(fnd::fromSeconds(*last), now);
  // The stored count belongs to the stored date. A last share today with a count of 2 gives 3; one
  // from yesterday, or none at all, gives 1.
  const long long count = today ? defaults.integerForKey(kShareSuccessCountKey) + 1 : 1;
  // Date and count are written together, even beyond the limit, so the next share compares against
  // this one.
  defaults.setDouble(kLastShareDateKey, fnd::toSeconds(now));
  defaults.setInteger(kShareSuccessCountKey, count);
  defaults.synchronize();
  // The count already includes this share: with a limit of N, share N is still rewarded and share
  // N + 1 only gets the alert.
  if (count <= kRewardedSharesADay)
    askForReward();
  else
    showShareAlert("");
}

void ZhiBoQiangJuanViewController::askForReward() {
  auto model = std::make_shared<DHItemDownLoadModel>();
  model->channelNoStr = channelNo_;
  std::weak_ptr<ZhiBoQiangJuanViewController> weak =
      std::static_pointer_cast<ZhiBoQiangJuanViewController>(shared_from_this());
  model->newgetCouponRequestData(
      [weak](const std::any& result) {
        // A result of another type gives null here and leaves the code empty.
        const auto* reply = std::any_cast<fnd::Json>(&result);
        const std::string code = reply ? commerce_request::text(*reply, "code") : "";
        // Only this field needs the screen; the alert appears even if the screen has gone by then.
        if (auto screen = weak.lock()) screen->code_ = code;
        // An absent code reads as 0, as the service's success does.
        showShareAlert(std::atoll(code.c_str()) == 0 ? kRewardMessage : "");
      },
      [](const std::optional<ServiceError>&) { showShareAlert(""); });
}

void ZhiBoQiangJuanViewController::houQuShuJu(const std::string& code) {
  auto model = std::make_shared<DHItemDownLoadModel>();
  // The text is sent as typed, empty or not. An empty field is dealt with only after the request
  // fails.
  model->couponCodeStr = code;
  model->channelNoStr = kRedeemChannel;
  std::weak_ptr<ZhiBoQiangJuanViewController> weak =
      std::static_pointer_cast<ZhiBoQiangJuanViewController>(shared_from_this());
  // Captures nothing, so the success toast appears even after the screen has closed.
  model->bandCouponRequestData([](const std::any&) { NSStringBpToast::makeToast(kRedeemedText); },
                               [weak](const std::optional<ServiceError>& error) {
                                 // The code is the user's: only the error's text is written down.
                                 ZEVO_API_Log::info("coupon", error ? error->localizedDescription : "no error");
                                 // The field is read when the failure arrives, not when the code
                                 // was sent. Clearing it meanwhile brings the prompt to enter a
                                 // code, and a closed screen gets the error's own toast.
                                 auto screen = weak.lock();
                                 if (screen && screen->textField_ && screen->textField_->text().empty())
                                   NSStringBpToast::makeToast(kEnterCodeText);
                                 else
                                   commerce_request::toast(error);
                               });
}
