/*
 * Runs a falling-price auction page: a header with the price, countdown, coupon and bid button
 * over a table of winners. Setting the media info loads its activities and winners; after
 * startCountDown, each tick picks the activity valid by the server's clock, and setData brings the
 * header into line or puts a notice there. The coupon takes two requests, a grant and then a
 * search, which share one running mark. A bid goes from click_qianggou through a confirming alert
 * to sendAuction and needs a held coupon.
 */
#include "src/live/QiangGouView.hpp"

#include <cmath>
#include <cstdio>

#include "platform/foundation/UserDefaults.hpp"
#include "platform/ui/AlertView.hpp"
#include "platform/ui/AttributedString.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/TableView.hpp"
#include "platform/ui/Utf8.hpp"
#include "src/account/HuDongModel.hpp"
#include "src/account/LoginViewController.hpp"
#include "src/commerce/DHItemModel.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/datacenter/NSStringBpToast.hpp"
#include "src/datacenter/UserInfo.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/kit/GuangGaoCell.hpp"
#include "src/live/CommodityInfo.hpp"
#include "src/live/HuDongManageModel.hpp"
#include "src/live/LiveActivityInfo.hpp"
#include "src/live/LivePlayDetailModel.hpp"
#include "src/live/NSArrayBpValid.hpp"
#include "src/live/QiangGouNoticeView.hpp"
#include "src/live/RFQiangGouCell.hpp"
#include "src/model/LiveMediaInfo.hpp"
#include "src/support/BPDateFormatter.hpp"
#include "src/support/ZEVO_Log.hpp"

namespace {

constexpr const char* kNoCouponTitle =
    "亲，参与本次抢购必须与悦瞳4G抢拍券，您可以通过关注悦瞳4G微博、微信、参与客户端分享活动等方式免费获取";
constexpr const char* kNoCouponMessage =
    "亲，参与本次抢购必须有悦瞳4G抢拍券，您可以通过关注悦瞳4G微博、微信、参与客户端分享活动等方式免费获取。";
constexpr const char* kSucceedTitle = "亲，出价成功啦！";
constexpr const char* kSucceedMessage = "抢购结束10分钟内公布结果，您也可以去个人中心查看哦~";
constexpr double kHeaderHeight = 150;
constexpr const char* kWinnersTitle = "今日中奖名单";
constexpr const char* kWinnersImage = "qianggou_winners";

const ui::Color kRed = ui::Color::rgba(0.89, 0.18, 0.18);
const ui::Color kBorderGrey = ui::Color::rgba(0.843, 0.843, 0.843, 1.0);

// The pattern must take exactly one double; a result longer than 63 bytes is cut.
std::string format(const char* pattern, double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, pattern, value);
  return buf;
}

// A decimal text as an integer, as the service's numbers are read: leading digits, else 0.
long long integerOf(const std::optional<std::string>& text) {
  if (!text) return 0;
  try {
    // "250.9" gives 250. An empty or non-numeric text makes stoll throw, as does a number too
    // large for the type, and all of these end as 0.
    return std::stoll(*text);
  } catch (...) {
    return 0;
  }
}
double doubleOf(const std::optional<std::string>& text) {
  if (!text) return 0;
  try {
    return std::stod(*text);
  } catch (...) {
    return 0;
  }
}

// "￥%.2f" with its point and two decimals in a smaller font.
ui::AttributedString priceText(double yuan, double decimalsSize) {
  ui::AttributedString text(format("￥%.2f", yuan), ui::Font::boldSystem(26), kRed);
  // The point and decimals are the last three characters however many digits the yuan have:
  // "￥12.50" has its smaller font from ".50" on.
  if (text.length() >= 3) text.setFont(ui::Font::system(decimalsSize), text.length() - 3, 3);
  return text;
}

// Any missing link in the chain gives null, so callers test one pointer instead of three.
std::shared_ptr<CommodityInfo> commodityOf(const std::shared_ptr<LiveActivityInfo>& activity) {
  return activity && activity->ext() ? activity->ext()->commodityInfo() : nullptr;
}

ui::ImageRef solid(const ui::Color& c) {
  // Channels run from 0 to 1 and are rounded, not cut: kRed's 0.89 becomes 227 (226.95) and its
  // 0.18 becomes 46 (45.9).
  auto byte = [](double v) { return static_cast<std::uint8_t>(std::lround(v * 255)); };
  return ui::Image::fromPixels(1, 1, {byte(c.r), byte(c.g), byte(c.b), byte(c.a)});
}

std::shared_ptr<ui::Label> label(const ui::Rect& frame, double size, const ui::Color& color,
                                 const std::string& text = "") {
  auto l = std::make_shared<ui::Label>(frame);
  l->setFont(ui::Font::system(size));
  l->setTextColor(color);
  l->setText(text);
  return l;
}

}  // namespace

QiangGouView::~QiangGouView() {
  if (countTimer_) countTimer_->invalidate();
}

// Buttons, alerts and requests capture this weak pointer, so their handlers neither keep the view
// alive nor touch it once it is gone. shared_from_this needs an owning shared_ptr, so this cannot
// be called from a constructor.
std::weak_ptr<QiangGouView> QiangGouView::weakSelf() {
  return std::static_pointer_cast<QiangGouView>(shared_from_this());
}

void QiangGouView::setUp() {
  TWView::setUp();
  setBackgroundColor(ui::Color::white());
  // The layout's top-level view: the winners table over the whole view.
  auto content = ui::make<ui::View>(ui::Rect{0, 0, frame().width(), frame().height()});
  tableView_ = ui::make<ui::TableView>(content->bounds());
  tableView_->setBackgroundColor(ui::Color::white());
  content->addSubview(tableView_);
  addSubview(content);
  // Must come before the lines below that style btn_yusheQuan_, which is created there.
  buildActivityHeader();

  tableView_->setDataSource(std::static_pointer_cast<QiangGouView>(shared_from_this()));
  tableView_->setDelegate(std::static_pointer_cast<QiangGouView>(shared_from_this()));
  tableView_->registerClass<RFQiangGouCell>(kCellIdentifier);
  tableView_->registerClass<HeadViewCell>(kHeadCellIdentifier);

  btn_yusheQuan_->layer().masksToBounds = true;
  btn_yusheQuan_->layer().cornerRadius = 4.0;
  btn_yusheQuan_->layer().borderWidth = 1.0;
  btn_yusheQuan_->layer().borderColor = kBorderGrey;

  countdown_ = 0;
  curPrice_ = 0;
  winUserList_ = fnd::Json::array();
  tableView_->setTableHeaderView(nullptr);

  requestOwner_ = DataCenter::newRequestOwner();
  auto weak = weakSelf();
  observers_.add(LoginViewController::kLoginSucceedNotification, [weak](const fnd::Notification&) {
    if (auto self = weak.lock()) self->loginSucceed();
  });
  // The flag starts set, which keeps updateViewsForStatus away from the bid button until
  // updateBuyState has found no earlier bid by the user.
  activityFlags_.hasBought = true;
  activityFlags_.hasToastedUserHasBought = false;
}

void QiangGouView::buildActivityHeader() {
  const double w = frame().width() > 0 ? frame().width() : 320;
  activityHeader_ = ui::make<ui::View>(ui::Rect{0, 0, w, kHeaderHeight});
  activityHeader_->setBackgroundColor(ui::Color::white());
  auto add = [this](const ui::ViewRef& v) { activityHeader_->addSubview(v); };
  auto weak = weakSelf();

  labelName_ = label({12, 8, w - 24, 22}, 16, ui::Color::black());
  labelName_->setFont(ui::Font::boldSystem(16));
  labelPrice_ = label({12, 32, 180, 34}, 26, kRed);
  add(label({w - 132, 32, 120, 16}, 12, ui::Color::gray(), "每秒降价"));
  labelPerPrice_ = label({w - 132, 48, 120, 18}, 14, ui::Color::darkGray());

  add(label({12, 72, 50, 30}, 13, ui::Color::gray(), "倒计时"));
  const double digitX[] = {60, 88, 126, 154};
  for (std::size_t i = 0; i < digits_.size(); ++i) {
    auto d = ui::make<ui::Button>(ui::Rect{digitX[i], 72, 26, 30});
    d->setBackgroundColor(ui::Color::rgba(0.2, 0.2, 0.2));
    d->setTitleColor(ui::Color::white());
    d->titleLabel()->setFont(ui::Font::boldSystem(18));
    d->setTitle("0");
    d->setUserInteractionEnabled(false);
    d->layer().cornerRadius = 3;
    digits_[i] = d;
    add(d);
  }
  auto colon = label({114, 72, 12, 30}, 18, ui::Color::darkGray(), ":");
  colon->setTextAlignment(ui::TextAlignment::Center);
  add(colon);

  firstBuyBtn_ = ui::make<ui::Button>(ui::Rect{w - 122, 69, 110, 36});
  firstBuyBtn_->setTitle(kBuyTitle);
  firstBuyBtn_->setTitleColor(ui::Color::white());
  firstBuyBtn_->titleLabel()->setFont(ui::Font::boldSystem(16));
  firstBuyBtn_->setBackgroundImage(solid(kRed));
  firstBuyBtn_->setBackgroundImage(solid(ui::Color::lightGray()), ui::ControlState::Disabled);
  firstBuyBtn_->layer().cornerRadius = 4;
  firstBuyBtn_->layer().masksToBounds = true;
  firstBuyBtn_->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->click_qianggou();
  });

  add(label({12, 110, 50, 28}, 13, ui::Color::gray(), "抢拍券"));
  btn_yusheQuan_ = ui::make<ui::Button>(ui::Rect{60, 110, 96, 28});
  btn_yusheQuan_->setTitle("选择抢拍券");
  btn_yusheQuan_->setTitleColor(ui::Color::darkGray());
  btn_yusheQuan_->titleLabel()->setFont(ui::Font::system(13));
  btn_yusheQuan_->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->getQiangGouQuan();
  });
  // The coupon panel: the held coupon's value; a tap picks another.
  view_qiangpaiquan_ = ui::make<ui::View>(ui::Rect{60, 110, 96, 28});
  view_qiangpaiquan_->setBackgroundColor(ui::Color::rgba(1.0, 0.6, 0.2));
  view_qiangpaiquan_->layer().cornerRadius = 4;
  // The panel has the same frame as btn_yusheQuan_, so the two are switched together: whichever
  // shows, the other is hidden.
  view_qiangpaiquan_->setHidden(true);
  view_qiangpaiquan_->addSubview(label({8, 0, 40, 28}, 12, ui::Color::white(), "抵扣"));
  label_price_ = label({40, 0, 50, 28}, 16, ui::Color::white());
  label_price_->setFont(ui::Font::boldSystem(16));
  view_qiangpaiquan_->addSubview(label_price_);
  // Added last and as large as the panel, this untitled button lies over both labels and takes the
  // tap.
  auto panelButton = ui::make<ui::Button>(view_qiangpaiquan_->bounds());
  panelButton->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->getQiangGouQuan();
  });
  view_qiangpaiquan_->addSubview(panelButton);

  add(label({w - 150, 110, 64, 28}, 13, ui::Color::gray(), "我的出价"));
  labelQiangGouJia_ = label({w - 86, 110, 74, 28}, 15, kRed);
  auto line = ui::make<ui::View>(ui::Rect{0, kHeaderHeight - 6, w, 6});
  line->setBackgroundColor(ui::Color::rgba(0.94, 0.94, 0.94));
  for (const ui::ViewRef& v : std::initializer_list<ui::ViewRef>{labelName_, labelPrice_, labelPerPrice_, firstBuyBtn_,
                                                                 btn_yusheQuan_, view_qiangpaiquan_, labelQiangGouJia_, line})
    add(v);
}

void QiangGouView::layoutSubviews() {
  TWView::layoutSubviews();
  // The first subview is the content view from setUp; another view inserted below it would be
  // resized in its place.
  if (!subviews().empty()) subviews().front()->setFrame(bounds());
  tableView_->setFrame(bounds());
}

void QiangGouView::setCurrentMediaInfo(std::shared_ptr<LiveMediaInfo> info) {
  // The same object set again starts no requests. A null one does go on: getActivityData then
  // shows the waiting notice.
  if (info == currentMediaInfo_) return;
  currentMediaInfo_ = std::move(info);
  getActivityData();
  queryWinningUserListFinished(nullptr);
}

void QiangGouView::getActivityData() {
  const auto id = currentMediaInfo_ ? currentMediaInfo_->activityid() : std::nullopt;
  if (!id || id->empty()) {
    showNoticeViewWithNoticeItem(nullptr);
    return;
  }
  DataCenter::RequestOwnerScope scope(requestOwner_);
  // The model is a member, so it outlives this call and serves later loads too.
  if (!detailModel_) detailModel_ = std::make_shared<LivePlayDetailModel>();
  auto weak = weakSelf();
  detailModel_->getActivityMessage(
      id,
      [weak](const Activities& list) {
        auto self = weak.lock();
        if (!self) return;
        if (list.empty()) {
          self->activityList_.clear();
          return;
        }
        // The offset is server time minus device time: a server at 12:00:05 and a device at
        // 12:00:00 give +5. Without a readable server time it is 0 and the device's clock counts
        // as right.
        const auto server = BPDateFormatter::dateFromString(list.front()->serverTime().value_or(""), 0);
        self->timeOffset_ = server ? fnd::toSeconds(*server) - fnd::Clock::nowSeconds() : 0;
        self->activityList_ = list;
        // The last activity fills in only while there is none; one already chosen stays until
        // countDown picks again from the new list.
        if (!self->currentActivity_.get()) self->setCurrentActivity(list.back());
        self->setData({});
      },
      // The data centre has reported the failure already.
      [](const std::optional<ServiceError>&) {});
}

void QiangGouView::startCountDown() {
  if (countTimer_ && countTimer_->isValid()) return;
  // The timer's block holds the view strongly, so a running countdown keeps the view alive. The
  // owner has to call endCountDown before the view can be released.
  auto self = std::static_pointer_cast<QiangGouView>(shared_from_this());
  countTimer_ = fnd::RunLoop::main().schedule(kTickInterval, true, [self] { self->countDown(); }, fnd::TimerMode::Common);
}

void QiangGouView::endCountDown() {
  if (countTimer_) countTimer_->invalidate();
  countTimer_.reset();
}

void QiangGouView::countDown() {
  // The choice may be null between activities; setData then changes the header to a notice.
  setCurrentActivity(NSArrayBpValid::validActivityInfoWithTimeOffset(activityList_, timeOffset_));
  setData({});
}

void QiangGouView::setData(const std::any&) {
  const auto current = currentActivity_.get();
  // Activities are compared by pointer, so a reloaded list counts as a change even with the same
  // contents. A change resets the bid flags, rebuilds the header and asks again whether the user
  // has bid; ticks without a change skip all that and only refresh the time-dependent views below.
  if (current != tmpActInfo_) {
    activityFlags_.hasBought = true;
    activityFlags_.hasToastedUserHasBought = false;
    tmpActInfo_ = current;
    if (current && current->isValidWithTimeOffset(timeOffset_)) {
      updateHeaderViewWithLiveInfo(current);
      getBuyState();
    } else {
      showNoticeViewWithNoticeItem(NSArrayBpValid::validNoticeWithTimeOffset(activityList_, timeOffset_));
    }
  }
  if (current && current->isValidWithTimeOffset(timeOffset_))
    updateViewsForStatus(current->stateWithTimeOffset(timeOffset_), current);
}

void QiangGouView::setTableHeader(const ui::ViewRef& header) {
  tableView_->setTableHeaderView(nullptr);
  tableView_->setTableHeaderView(header);
}

void QiangGouView::updateHeaderViewWithLiveInfo(const std::shared_ptr<LiveActivityInfo>& activity) {
  setTableHeader(activityHeader_);
  const auto commodity = commodityOf(activity);
  labelName_->setText(commodity ? commodity->name().value_or("") : "");
  // The price arrives in hundredths of a yuan: "19990" shows as ￥199.90 until the first falling
  // price replaces it.
  curPrice_ = static_cast<double>(integerOf(commodity ? commodity->price() : std::nullopt)) / 100.0;
  labelPrice_->setAttributedText(priceText(curPrice_, 14.0));
  const auto end = BPDateFormatter::dateFromString(activity ? activity->endTime().value_or("") : "", 0);
  const double left = end ? fnd::toSeconds(*end) - fnd::Clock::nowSeconds() : 0;
  countdown_ = left > 0 ? static_cast<long>(left) : 0;
  const auto ext = activity ? activity->ext() : nullptr;
  // The step is in hundredths of a yuan per frequency seconds: a stepSize of "50" with a frequency
  // of "10" gives 50 / 10 / 100 = 0.05 yuan a second. The test keeps a zero frequency out of the
  // division.
  if (ext && integerOf(ext->frequency()) != 0)
    per_ = doubleOf(ext->stepSize()) / static_cast<double>(integerOf(ext->frequency())) / 100.0;
  labelPerPrice_->setText("￥" + format("%.2f", per_) + "/秒");
}

void QiangGouView::updateViewsForStatus(long status, const std::shared_ptr<LiveActivityInfo>& activity) {
  disPlayCountDown(static_cast<long>(activity->endTimeIntervalWithTimeOffset(timeOffset_)));
  if (status == LiveActivityInfo::Bidding)
    displayPriceWithDurationTime(activity->startTimeIntervalWithTimeOffset(timeOffset_));
  const char* disabledTitle = status == LiveActivityInfo::Announced ? kLaterTitle : kBuyTitle;
  // Once the user has bid, or while that is still unknown, the button is left as it is; otherwise
  // every tick would enable it again during bidding.
  if (!activityFlags_.hasBought) {
    firstBuyBtn_->setEnabled(status == LiveActivityInfo::Bidding);
    firstBuyBtn_->setTitle(disabledTitle, ui::ControlState::Disabled);
  }
  if (status != activityStatus_) {
    // The new status is stored before setData is called, because setData comes back into this
    // method. The second pass then finds the status unchanged and stops; stored afterwards, the
    // two would call each other without end.
    activityStatus_ = status;
    if (status == LiveActivityInfo::Ended) getActivityData();
    if (status == LiveActivityInfo::Announced || status == LiveActivityInfo::Bidding) autoGetQiangPaiQuan();
    setData({});
  }
}

void QiangGouView::displayPriceWithDurationTime(double seconds) {
  const auto commodity = currentActivity_.get() ? commodityOf(currentActivity_.get()) : nullptr;
  // The fall starts from the start price cut to whole yuan, as the service prices the bids.
  const double whole = static_cast<double>(integerOf(commodity ? commodity->price() : std::nullopt) / 100);
  // With a price of "19990" and 0.05 yuan a second, the fall starts at 199, so after 60 seconds
  // the price is 199 - 3 = 196.00. It stops at zero.
  curPrice_ = whole - per_ * seconds;
  if (curPrice_ < 0) curPrice_ = 0;
  labelPrice_->setAttributedText(priceText(curPrice_, 15.0));
}

void QiangGouView::disPlayCountDown(long seconds) {
  // The values are tens of minutes, minutes, tens of seconds and seconds: 754 gives 1, 2, 3 and 4,
  // read as 12:34. From 6000 seconds on, the first box holds more than one digit.
  const long values[] = {seconds / 600, (seconds / 60) % 10, (seconds % 60) / 10, seconds % 10};
  for (std::size_t i = 0; i < digits_.size(); ++i) digits_[i]->setTitle(std::to_string(values[i]));
}

void QiangGouView::getBuyState() {
  // Without a login there is no one to ask about, and hasBought keeps the value setData gave it.
  if (!currentActivity_.get() || !DataCenter::sharedDataCenter().isLogin()) return;
  DataCenter::RequestOwnerScope scope(requestOwner_);
  auto model = std::make_shared<HuDongManageModel>();
  auto weak = weakSelf();
  // Both handlers capture the model, which keeps it alive until the answer arrives.
  model->requestData(
      [weak, model](const std::any& records) {
        if (auto self = weak.lock()) self->updateBuyState(records);
      },
      [weak, model](const std::optional<ServiceError>&) {
        if (weak.lock()) NSStringBpToast::makeToast(kBuyStateFailedToast);
      });
}

void QiangGouView::updateBuyState(const std::any& result) {
  const auto* records = std::any_cast<HuDongManageModel::Records>(&result);
  const auto current = currentActivity_.get();
  if (records && current)
    for (const auto& record : *records) {
      // A record without an activity id is skipped first, since two missing ids would compare as
      // equal and look like a bid.
      if (!record || !record->activityId() || record->activityId() != current->activityId()) continue;
      setHasBought();
      // The toast appears once per activity; setData clears this flag when the activity changes.
      if (!activityFlags_.hasToastedUserHasBought) {
        NSStringBpToast::makeToast(kBoughtToast);
        activityFlags_.hasToastedUserHasBought = true;
      }
      return;
    }
  // With no matching record, or a result of another type, the next status update takes over the
  // button.
  activityFlags_.hasBought = false;
}

void QiangGouView::setHasBought() {
  activityFlags_.hasBought = true;
  firstBuyBtn_->setTitle(kBuyTitle, ui::ControlState::Disabled);
  firstBuyBtn_->setEnabled(false);
}

// Coupons.

std::string QiangGouView::bandCouponLogLine(const fnd::Json& reply) {
  std::string line = "getBandCoupon code=";
  // The key is looked for before it is read, as a lookup in a const object cannot add a missing
  // one. A reply with code 0 and msg "ok" gives "getBandCoupon code=0 msg=ok"; an empty object
  // gives "getBandCoupon code=none msg=".
  const fnd::Json* code = reply.is_object() && reply.contains("code") ? &reply["code"] : nullptr;
  line += code ? (code->is_string() ? code->get<std::string>() : code->dump()) : "none";
  const fnd::Json* msg = reply.is_object() && reply.contains("msg") ? &reply["msg"] : nullptr;
  line += " msg=" + (msg && msg->is_string() ? msg->get<std::string>() : std::string());
  return line;
}

void QiangGouView::loginSucceed() {
  // The account may be another one: a coupon held, or handed over once, was the last
  // account's. The new account's grant and search follow.
  if (qpqItem_ || activityFlags_.hasSetupQiangPaiQuan) {
    activityFlags_.hasSetupQiangPaiQuan = false;
    activityFlags_.shouldShowQPQInfo = false;
    qpqItem_.reset();
    btn_yusheQuan_->setHidden(false);
    view_qiangpaiquan_->setHidden(true);
  }
  autoGetQiangPaiQuan();
}

void QiangGouView::autoGetQiangPaiQuan() {
  // The grant is asked for only when logged in, with no coupon held, none set up before for this
  // account and no coupon request running. The status changes and the login both call this, so
  // repeated calls must cost nothing.
  if (isRequestingQiangPaiQuanInfo_ || !DataCenter::sharedDataCenter().isLogin() || qpqItem_ ||
      activityFlags_.hasSetupQiangPaiQuan)
    return;
  DataCenter::RequestOwnerScope scope(requestOwner_);
  isRequestingQiangPaiQuanInfo_ = true;
  auto weak = weakSelf();
  const std::string url = fnd::UserDefaults::standard().string("ZEVO4G").value_or("") + "/Internet?" + "ac=order&";
  DataCenter::sharedDataCenter().requestDataWithParams(
      fnd::Json{{"f", "getBandCoupon"}, {"channelNo", DHItemDownLoadModel::kBandCouponChannel}}, url, "GET",
      [weak](const fnd::Json& reply) {
        auto self = weak.lock();
        if (!self) return;
        // The mark has to be cleared before the search, which returns at once while it is set.
        self->isRequestingQiangPaiQuanInfo_ = false;
        // The answer may carry coupon codes: only its code and message are logged.
        ZEVO_Log::DebugLog(bandCouponLogLine(reply));
        self->autoSetQiangPaiQuan();
      },
      [weak](const std::optional<ServiceError>& error) {
        auto self = weak.lock();
        if (!self) return;
        self->isRequestingQiangPaiQuanInfo_ = false;
        ZEVO_Log::DebugLog(bandCouponLogLine(
            error ? fnd::Json{{"code", error->code}, {"msg", error->localizedDescription}} : fnd::Json::object()));
        // A failed grant still leads to the search, which can find a coupon the account already
        // has.
        self->autoSetQiangPaiQuan();
      });
}

QiangGouView::QiangPaiQuanChoice QiangGouView::chooseQiangPaiQuan(const DHItemDownLoadModel::ItemList& result,
                                                                  const std::optional<std::string>& rememberedCode) {
  // A list of fewer than two elements yields no coupon.
  if (result.size() < 2) return {};
  std::shared_ptr<DHItemModel> first;
  for (const auto& coupon : DHItemDownLoadModel::records(result)) {
    // A coupon without a code cannot be spent: every bid with it would be refused.
    if (!coupon || integerOf(coupon->infoStatusStr) != 1 || coupon->infoCodeStr.empty()) continue;
    if (!first) first = coupon;
    // With nothing remembered, the first usable coupon is taken but not shown. Otherwise the loop
    // goes on for the remembered code: with usable A and C and an unusable B, remembering C
    // returns C to be shown, while remembering B falls back to A, not shown.
    if (!rememberedCode || rememberedCode->empty()) return {first, false};
    if (coupon->infoCodeStr == *rememberedCode) return {coupon, true};
  }
  return {first, false};
}

void QiangGouView::autoSetQiangPaiQuan() {
  if (isRequestingQiangPaiQuanInfo_) return;
  isRequestingQiangPaiQuanInfo_ = true;
  DataCenter::RequestOwnerScope scope(requestOwner_);
  auto model = std::make_shared<DHItemDownLoadModel>();
  model->typeStr = "1";
  auto weak = weakSelf();
  model->requestData(
      [weak](const std::any& result) {
        auto self = weak.lock();
        if (!self) return;
        QiangPaiQuanChoice choice;
        if (const auto* list = std::any_cast<std::shared_ptr<DHItemDownLoadModel::ItemList>>(&result); list && *list)
          choice = chooseQiangPaiQuan(**list, fnd::UserDefaults::standard().string(kLastQiangPaiQuanKey));
        if (choice.show) self->activityFlags_.shouldShowQPQInfo = true;
        // The running mark is still set here on purpose. With no usable coupon,
        // refreshQiangPaiQuan gets null and would start another search if the mark were clear,
        // repeating the request for as long as none is found.
        self->refreshQiangPaiQuan(choice.item);
        self->isRequestingQiangPaiQuanInfo_ = false;
      },
      [weak](const std::optional<ServiceError>&) {
        if (auto self = weak.lock()) self->isRequestingQiangPaiQuanInfo_ = false;
      });
}

void QiangGouView::refreshQiangPaiQuan(const std::shared_ptr<DHItemModel>& item) {
  if (item) {
    // The coupon is held, and can be bid with, even when it is not shown: the panel replaces the
    // choose button only if shouldShowQPQInfo is set.
    qpqItem_ = item;
    activityFlags_.hasSetupQiangPaiQuan = true;
    if (activityFlags_.shouldShowQPQInfo) {
      // The value is in hundredths of a yuan and cut to whole yuan: "500" and "550" both show as
      // 5元. An empty value leaves the label's text alone.
      if (!item->infoFreeStr.empty())
        label_price_->setText(std::to_string(integerOf(item->infoFreeStr) / 100) + "元");
      btn_yusheQuan_->setHidden(true);
      view_qiangpaiquan_->setHidden(false);
    }
    return;
  }
  activityFlags_.shouldShowQPQInfo = false;
  btn_yusheQuan_->setHidden(false);
  view_qiangpaiquan_->setHidden(true);
  qpqItem_.reset();
  // Dropping a coupon looks for the next one, unless the call comes from a search that is still
  // running.
  if (!isRequestingQiangPaiQuanInfo_) autoSetQiangPaiQuan();
}

void QiangGouView::refreshQiangPaiQuan(const std::shared_ptr<DHItemModel>& item, bool userActive) {
  if (userActive && item) {
    auto& defaults = fnd::UserDefaults::standard();
    // This is the code chooseQiangPaiQuan looks for in later searches, so the user's own pick is
    // preferred and shown again.
    defaults.setString(kLastQiangPaiQuanKey, item->infoCodeStr);
    defaults.synchronize();
    // Set before the call below, which reads it to decide whether to show the panel.
    activityFlags_.shouldShowQPQInfo = true;
  }
  refreshQiangPaiQuan(item);
}

bool QiangGouView::checkLogin() {
  if (DataCenter::sharedDataCenter().isLogin()) return true;
  pushLogin();
  return false;
}

void QiangGouView::pushLogin() {
  // The delegate is held weakly; when it is gone, no login page is made.
  if (auto delegate = pushDelegate_.lock()) delegate->pushTologinViewDelgate(ui::make<LoginViewController>());
}

void QiangGouView::getQiangGouQuan() { selectQPQ(); }

void QiangGouView::selectQPQ() {
  if (!checkLogin()) return;
  // With a coupon in hand the view only posts a notification and leaves the picking to whoever
  // listens; without one, the alert explains how to get it.
  if (qpqItem_) {
    fnd::NotificationCenter::defaultCenter().post(kGetQiangGouQuanNotification);
    return;
  }
  auto alert = ui::AlertView::make(kNoCouponTitle, "", "取消", {"确定"});
  alert->setTag(kNoCouponAlertTag);
  auto weak = weakSelf();
  // The alert stores this handler, so capturing the alert strongly would make it own itself.
  alert->onClickedButton = [weak, alert = std::weak_ptr<ui::AlertView>(alert)](int index) {
    auto self = weak.lock();
    if (auto a = alert.lock(); self && a) self->alertViewClickedButtonAtIndex(*a, index);
  };
  alert->show();
}

// The bid.

void QiangGouView::click_qianggou() {
  auto weak = weakSelf();
  auto present = [weak](const std::shared_ptr<ui::AlertView>& alert, int tag) {
    alert->setTag(tag);
    alert->onClickedButton = [weak, a = std::weak_ptr<ui::AlertView>(alert)](int index) {
      auto self = weak.lock();
      if (auto shown = a.lock(); self && shown) self->alertViewClickedButtonAtIndex(*shown, index);
    };
    alert->show();
  };
  // While a bid is unanswered, taps are ignored, so boughtPrice_ and auctionActivityInfo_ keep
  // describing the bid that was sent.
  if (isSendingAuction_) return;
  if (!qpqItem_) {
    present(ui::AlertView::make("", kNoCouponMessage, "取消", {"立即获取"}), kNoCouponAlertTag);
    return;
  }
  // The price shown at the tap is the one bid, though the display falls on behind the alert.
  boughtPrice_ = curPrice_;
  const auto commodity = commodityOf(currentActivity_.get());
  char message[512];
  // The string made by value_or is a temporary, but it lives until this call ends, so its c_str
  // stays valid while the message is written.
  std::snprintf(message, sizeof message, "%s\n 本次出价:￥%.2f\n抢购券抵扣%lld元",
                commodity ? commodity->name().value_or("").c_str() : "", boughtPrice_,
                integerOf(qpqItem_->infoFreeStr) / 100);
  present(ui::AlertView::make("", message, "取消", {"出价抢购"}), kConfirmAlertTag);
  // The countdown goes on behind the alert and may move currentActivity_ to another activity, so
  // the bid keeps a copy of the one it was made for. A non-null copy also marks a confirmation as
  // open; both outcomes of the bid clear it.
  auctionActivityInfo_ = currentActivity_.get() ? currentActivity_.get()->copy() : nullptr;
}

void QiangGouView::alertViewClickedButtonAtIndex(ui::AlertView& alert, int buttonIndex) {
  if (buttonIndex == alert.cancelButtonIndex()) return;
  switch (alert.tag()) {
    case kNoCouponAlertTag: {
      auto& center = DataCenter::sharedDataCenter();
      const auto& user = center.userInfo();
      // Only a logged-in user with a nickname is sent on to the coupons; everyone else gets the
      // login page.
      if (center.isLogin() && user && user->nickName() && !user->nickName()->empty())
        fnd::NotificationCenter::defaultCenter().post(kGetQiangGouQuanNotification);
      else
        pushLogin();
      break;
    }
    case kConfirmAlertTag:
      // A confirmation whose bid was answered meanwhile holds no activity to bid on.
      if (currentActivity_.get() && currentMediaInfo_ && qpqItem_ && auctionActivityInfo_ && !isSendingAuction_)
        sendAuction();
      break;
    default:
      break;
  }
}

void QiangGouView::sendAuction() {
  const auto commodity = commodityOf(auctionActivityInfo_);
  auto weak = weakSelf();
  DataCenter::RequestOwnerScope scope(requestOwner_);
  LivePlayDetailModel model;
  // Set before the request starts, because the answer is what clears it.
  isSendingAuction_ = true;
  // The caller has checked that a coupon is held, as qpqItem_ is read without a test. The price
  // goes out in whole hundredths of a yuan: 196.35 becomes "19635", rounded by "%.0f" so that a
  // product just below 19635 does not lose one.
  model.AddAuction(
      auctionActivityInfo_ ? auctionActivityInfo_->activityId() : std::nullopt,
      commodity ? commodity->cid() : std::nullopt, commodity ? commodity->name() : std::nullopt,
      qpqItem_->infoCodeStr, qpqItem_->infoFreeStr, format("%.0f", boughtPrice_ * 100), qpqItem_->infoScopeStr,
      [weak](const fnd::Json&) {
        if (auto self = weak.lock()) {
          self->isSendingAuction_ = false;
          self->autionSucceed();
        }
      },
      [weak](const std::optional<ServiceError>& error) {
        if (auto self = weak.lock()) {
          self->isSendingAuction_ = false;
          self->autionFailed(error);
        }
      });
}

void QiangGouView::autionSucceed() {
  auto alert = ui::AlertView::make(kSucceedTitle, kSucceedMessage, "", {"确定"});
  alert->setTag(kSucceedAlertTag);
  alert->show();
  labelQiangGouJia_->setText(format("￥%.2f", boughtPrice_));
  auto& defaults = fnd::UserDefaults::standard();
  // The spent coupon's code has to go before refreshQiangPaiQuan(nullptr), which drops the coupon
  // and may start a search that reads the remembered code.
  defaults.remove(kLastQiangPaiQuanKey);
  defaults.synchronize();
  refreshQiangPaiQuan(nullptr);
  // From here on status updates leave the button disabled, until another activity resets the flag.
  setHasBought();
  auctionActivityInfo_.reset();
}

void QiangGouView::autionFailed(const std::optional<ServiceError>& error) {
  // Another tap has to confirm afresh, with the price of that moment. The coupon stays held, and
  // errors other than the one below leave the button as it was.
  auctionActivityInfo_.reset();
  // Code 1: the user has bid in this auction already.
  if (error && error->code == 1) setHasBought();
}

// Winners.

void QiangGouView::queryWinningUserListFinished(std::function<void()> done) {
  if (isRequestingUserlist_) return;
  DataCenter::RequestOwnerScope scope(requestOwner_);
  isRequestingUserlist_ = true;
  auto weak = weakSelf();
  auto model = std::make_shared<LivePlayDetailModel>();
  // Every way out of the request clears the running mark, so that later refreshes are heard.
  auto finish = [weak](const std::function<void()>& done) {
    if (done) done();
    if (auto self = weak.lock()) {
      self->isRequestingUserlist_ = false;
      self->lastUpdateUserlistDate_ = fnd::Clock::now();
    }
  };
  model->queryWinningUser(
      currentMediaInfo_ ? std::any(currentMediaInfo_->activityid()) : std::any(),
      [weak, done, finish, model](const fnd::Json& winners) {
        if (done) done();
        // Only dictionaries are winners: another element would show a reused row's last winner.
        fnd::Json list = fnd::Json::array();
        if (winners.is_array())
          for (const auto& winner : winners)
            if (winner.is_object()) list.push_back(winner);
        // An answer without winners keeps the list already on screen.
        if (auto self = weak.lock(); self && !list.empty()) {
          self->winUserList_ = std::move(list);
          self->tableView_->reloadData();
        }
        // The caller's block has already run above, so null is passed to keep it from running
        // twice.
        finish(nullptr);
      },
      [done, finish, model](const std::optional<ServiceError>&) { finish(done); });
}

void QiangGouView::refreshWinningUsers() {
  queryWinningUserListFinished([] { ZEVOAlertView::hideAllHudViewWithAnimated(true); });
}

int QiangGouView::numberOfRowsInSection(ui::TableView&, int) {
  // The heading takes row 0, so three winners make four rows; without winners the heading goes
  // too.
  return winUserList_.empty() ? 0 : static_cast<int>(winUserList_.size()) + 1;
}

std::shared_ptr<ui::TableViewCell> QiangGouView::cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) {
  if (path.row == 0) {
    auto cell = std::dynamic_pointer_cast<HeadViewCell>(table.dequeueReusableCellWithIdentifier(kHeadCellIdentifier));
    if (!cell) return nullptr;
    cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
    cell->pictureView()->layer().cornerRadius = 14.0;
    cell->pictureView()->setClipsToBounds(true);
    cell->pictureView()->setImage(ui::Image::named(kWinnersImage));
    // The row's title sits right of the picture.
    cell->indentationWidth = 36;
    cell->indentationLevel = 1;
    cell->textLabel()->setText(kWinnersTitle);
    cell->textLabel()->setFont(ui::Font::boldSystem(15));
    cell->textLabel()->setTextColor(ui::Color::darkGray());
    // One refresh action per button, however often the row comes back.
    if (refreshTarget_.lock() != cell->refreshButton()) {
      auto weak = weakSelf();
      cell->refreshButton()->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
        if (auto self = weak.lock()) self->refreshWinningUsers();
      });
      refreshTarget_ = cell->refreshButton();
    }
    return cell;
  }
  auto cell = std::dynamic_pointer_cast<RFQiangGouCell>(table.dequeueReusableCellWithIdentifier(kCellIdentifier));
  if (!cell) return nullptr;
  cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
  // With three winners last is 3, and row 3 shows winner 2 in the closing style. Row 0 has
  // returned above, so the subtraction below cannot go under zero.
  const int last = numberOfRowsInSection(table, path.section) - 1;
  const std::size_t index = static_cast<std::size_t>(path.row - 1);
  if (index < winUserList_.size())
    cell->fillwithObject(winUserList_[index], path.row == last ? RFQiangGouCell::kLastRowType : 1);
  return cell;
}

double QiangGouView::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) { return kRowHeight; }

// A null notice is allowed and gives the waiting picture. Each call builds a new view, sized and
// filled before it becomes the header, with 320 as its width while this view has none.
void QiangGouView::showNoticeViewWithNoticeItem(const std::shared_ptr<LiveActivityNotice>& notice) {
  auto noticeView = QiangGouNoticeView::defaultNoticeView();
  noticeView->setFrame({0, 0, bounds().width() > 0 ? bounds().width() : 320, QiangGouNoticeView::kHeight});
  noticeView->configureCellWithData(notice, timeOffset_);
  setTableHeader(noticeView);
}
