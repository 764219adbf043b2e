/*
 * Runs the channel screen: it loads the channels, lays them out as a grid of buttons and turns a
 * tap into a filled ticket for the router. The load starts in viewDidLoad, and its answer sets
 * itemArray_ and num_ together before the grid is built from them. A second path fills
 * ChannelViews_ from channelCenter, and the blocks of that view lead back to select and cell. The
 * blocks hold the controller weakly, so an answer that comes after it is gone is dropped.
 */
#include "src/channel/channelViewController.hpp"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/ui/Button.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/NavigationItem.hpp"
#include "src/channel/channelCenter.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/kit/BPView.hpp"
#include "src/kit/MainNaviViewController.hpp"
#include "src/model/MediaInfo.hpp"
#include "src/model/RecordValue.hpp"
#include "src/model/ReplyText.hpp"
#include "src/player/VideoPlayerViewController.hpp"
#include "src/service/ZEVO_API_Log.hpp"
#include "src/support/ReplyInteger.hpp"
#include "src/shell/VCAirPort.hpp"
#include "src/shell/ZEVO_AppDelegate.hpp"

namespace {

// A click type as the service sends it, a number or a numeric text. One beyond the ticket's range
// takes the range's end, which opens nothing, rather than wrapping round to another type.
std::int32_t clickTypeOf(long long value) {
  // For example 4294967299, which is 2^32 + 3, would wrap to 3, the type of the built-in channels;
  // clamped it becomes 2147483647.
  return static_cast<std::int32_t>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

std::int32_t clickTypeOf(const fnd::Json& value) {
  return clickTypeOf(ReplyInteger::orZero(value));
}

std::string errorText(const std::optional<ServiceError>& error) {
  return error ? error->localizedDescription : "(null)";
}

}  // namespace

std::weak_ptr<channelViewController> channelViewController::weakSelf() {
  return std::static_pointer_cast<channelViewController>(shared_from_this());
}

void channelViewController::viewDidLoad() {
  ZEVO_BaseViewController::viewDidLoad();
  setTitle(kTitle);
  automaticallyAdjustsScrollViewInsets = false;
  createModel();
  ChannelViews_ = ui::make<ChannelView>(view()->bounds());
  ChannelViews_->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
  auto weak = weakSelf();
  // The controller owns the view and the view owns these blocks, so a strong capture would form a
  // cycle that frees neither.
  ChannelViews_->videocl = [weak](const std::shared_ptr<MediaInfo>& item) {
    if (auto self = weak.lock()) self->cell(item);
  };
  ChannelViews_->selectBT = [weak](unsigned long tag) {
    if (auto self = weak.lock()) self->select(tag);
  };
}

void channelViewController::viewWillAppear(bool animated) {
  ZEVO_BaseViewController::viewWillAppear(animated);
  if (!needReloadData()) return;
  auto center = std::make_shared<channelCenter>();
  auto weak = weakSelf();
  // requestDatas runs this block before it returns, so the local center lives long enough. The
  // view that configViews fills is made in viewDidLoad, which must have run by now.
  center->setModelFinishBlock([weak](const std::any& result) {
    auto self = weak.lock();
    if (const auto* dictionary = std::any_cast<fnd::Json>(&result); self && dictionary) self->configViews(*dictionary);
  });
  center->setModelFailedBlock([weak](const std::optional<ServiceError>&) {
    if (auto self = weak.lock()) ZEVOAlertView::hideAllHudViewInview(self->view(), true);
  });
  center->requestDatas(kAppearanceText);
}

void channelViewController::createModel() {
  auto model = std::make_shared<PinDaoDownLoadModel>();
  auto weak = weakSelf();
  model->requestData(
      [weak](const std::any& result) {
        auto self = weak.lock();
        if (!self) return;
        // An answer of another type counts as an empty list, and the grid is then rebuilt without
        // buttons.
        const auto* list = std::any_cast<PinDaoDownLoadModel::ItemList>(&result);
        self->itemArray_ = list ? *list : PinDaoDownLoadModel::ItemList();
        self->num_ = static_cast<std::int32_t>(self->itemArray_.size());
        self->createBtn();
      },
      [](const std::optional<ServiceError>& error) { ZEVO_API_Log::console(errorText(error)); });
}

void channelViewController::createBtn() {
  const ui::Rect bounds = view()->bounds();
  const double w = bounds.size.width;
  const double h = bounds.size.height;
  const double column = w / 3;
  const std::int32_t n = num_;
  const double rows = std::ceil(n / 3.0);
  // A repeated answer replaces the old grid, buttons included, instead of stacking a second one
  // over it.
  if (grid_) grid_->removeFromSuperview();
  grid_ = ui::make<ui::ScrollView>(ui::Rect{0, 0, w, h});
  grid_->showsHorizontalScrollIndicator = false;
  grid_->showsVerticalScrollIndicator = false;
  // Ten channels make ceil(10 / 3) = 4 rows, 416 points; where the rows are shorter than the view,
  // the content takes the view's height.
  grid_->setContentSize({w, rows * kRowHeight > h ? rows * kRowHeight : h});
  view()->addSubview(grid_);

  auto weak = weakSelf();
  for (std::int32_t m = 0; m < n && static_cast<std::size_t>(m) < itemArray_.size(); ++m) {
    const auto& item = *itemArray_[static_cast<std::size_t>(m)];
    // Item 7 goes to column 7 % 3 = 1 and row 7 / 3 = 2, so its top is at 208. Its tag is 8, as
    // select counts from 1.
    auto button = ui::make<ui::Button>(ui::Rect{column * (m % 3), (m / 3) * kRowHeight, column, kRowHeight});
    button->setTag(m + 1);
    button->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control& sender) {
      if (auto self = weak.lock()) self->btnClick(sender);
    });
    auto icon = ui::make<ui::ImageView>(ui::Rect{(column - 50) / 2, 17, 49, 49});
    icon->setImageWithURL(replyText(item.coverStr).value_or(""));
    button->addSubview(icon);
    auto name = ui::make<ui::Label>(ui::Rect{(column - 35) / 2, 77, 35, 15});
    name->setFont(ui::Font::system(11));
    name->setTextAlignment(ui::TextAlignment::Center);
    name->setTextColor(ui::Color::gray());
    name->setText(replyText(item.titleStr).value_or(""));
    button->addSubview(name);
    grid_->addSubview(button);
  }
  // One line more than there are rows, to close the grid at the bottom: 4 rows get lines at 0,
  // 104, 208, 312 and 416.
  for (int j = 0; j <= static_cast<int>(rows); ++j)
    grid_->addSubview(ui::make<BPLine>(ui::Rect{0, j * kRowHeight, w, 1}));
  for (int j = 1; j <= 2; ++j) grid_->addSubview(ui::make<BPLine>(ui::Rect{column * j, 0, 1, rows * kRowHeight}));
}

void channelViewController::btnClick(const ui::View& button) {
  ZEVO_API_Log::console("你点击了" + std::to_string(button.tag() - 1));
  select(static_cast<unsigned long>(button.tag()));
}

void channelViewController::select(unsigned long tag) {
  // Tag 0 would make tag - 1 wrap round, and a negative button tag arrives from btnClick as a huge
  // number; both stop here.
  if (tag < 1 || tag > itemArray_.size()) return;
  const auto& item = *itemArray_[tag - 1];
  auto router = VCAirPort::make();
  router->setPasVC(shared_from_this());
  // The ticket is the router's own, so it is filled in place, and before startFly.
  const auto& ticket = router->ticket();
  ticket->setClicktype(clickTypeOf(item.clickTStr));
  ticket->setClickProgram(replyText(item.clickPStr));
  ticket->setTitle(replyText(item.titleStr));
  ticket->setProductID(replyText(item.productidStr));
  router->startFly();
}

void channelViewController::configViews(const fnd::Json& dictionary) {
  ZEVOAlertView::hideAllHudViewInview(view(), true);
  chanlTWO_ = record::at(dictionary, "data");
  ChannelViews_->setData(dictionary);
}

void channelViewController::tableViews(const fnd::Json& dictionary) {
  tabledata_ = record::at(dictionary, "data");
  ChannelViews_->tableData(tabledata_);
}

void channelViewController::cell(const std::shared_ptr<MediaInfo>& item) {
  if (!item) return;
  auto router = VCAirPort::make();
  const auto& ticket = router->ticket();
  ticket->setUrl(item->contentID());
  ticket->setPicPath(item->pic_url());
  ticket->setClicktype(clickTypeOf(item->clickType()));
  ticket->setClickProgram(item->clickParam());
  ticket->setPlaytype(1);
  ticket->setTitle(item->title());
  ticket->setMediaInfo(item);
  router->setPasVC(shared_from_this());
  router->startFly();
}

void channelViewController::configView(const fnd::Json& dictionary) {
  chanls_ = record::at(dictionary, "data");
  if (!chanls_.is_array()) return;
  // One counter is shared by the blocks of all entries, and an answer of another type does not
  // advance it. With three entries the first answer goes to configViews and the other two to
  // tableViews, where the last one replaces the tabledata_ of the one before.
  auto answers = std::make_shared<int>(0);
  auto weak = weakSelf();
  // The blocks run inside this loop, as requestDatas answers at once. configViews and tableViews
  // store their lists in fields other than chanls_, which must not change while it is being
  // walked.
  for (const auto& entry : chanls_) {
    auto center = std::make_shared<channelCenter>();
    center->setModelFinishBlock([weak, answers](const std::any& result) {
      auto self = weak.lock();
      const auto* reply = std::any_cast<fnd::Json>(&result);
      if (!self || !reply) return;
      if ((*answers)++ == 0)
        self->configViews(*reply);
      else
        self->tableViews(*reply);
    });
    center->requestDatas(replyText(entry, "clickParam").value_or(""));
  }
}

void channelViewController::video() {
  auto player = ui::make<VideoPlayerViewController>();
  player->setTitle("资讯");
  player->navigationItem()->setBackBarButtonItem(
      std::make_shared<ui::BarButtonItem>("返回", ui::BarButtonItemStyle::Plain, nullptr));
  auto delegate = ZEVO_AppDelegate::sharedDelegate();
  // Each link of this chain may be null; if one is, the player is not pushed and is dropped on
  // return.
  auto main = delegate ? delegate->mainViewcontroller() : nullptr;
  auto navigation = main ? main->navigationController() : nullptr;
  if (navigation) navigation->pushViewController(player, true);
}
