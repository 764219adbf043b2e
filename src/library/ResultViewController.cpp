/*
 * Runs a keyword search and shows its results as a striped list under a bar with two order
 * buttons. The first request, a change of order and a scroll past the end each make a new
 * ResultViewCenter, and their replies meet in configViews, which appends to searchlist_ and
 * reloads the table. dic_ carries the keyword, page number and order from one request to the next,
 * while currentPage_ and pageEnable_ decide which page is asked for and when. A tapped row is
 * handed to the router as a programme.
 */
#include "src/library/ResultViewController.hpp"

#include "platform/ui/ImageView.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/NavigationItem.hpp"
#include "src/channel/ChannelCell.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/library/KeyWindow.hpp"
#include "src/library/ResultViewCenter.hpp"
#include "src/model/MediaInfo.hpp"
#include "src/model/MediaItem.hpp"
#include "src/model/RecordValue.hpp"
#include "src/shell/VCAirPort.hpp"

namespace {

constexpr int kResultSpinnerMode = 0;
const ui::Color kBarGrey = ui::Color::fromWhite(0.94);

// The reply's title fills both name, which the row shows, and title, which the router's ticket
// takes. The description becomes aspect, the row's second line.
std::shared_ptr<MediaInfo> resultOf(const fnd::Json& element) {
  auto info = std::make_shared<MediaInfo>();
  info->setName(record::string(element, "title"));
  info->setTitle(record::string(element, "title"));
  info->setContentID(record::string(element, "contentId"));
  info->setAspect(record::string(element, "description"));
  info->setPic_url(record::string(element, "himgM7"));
  info->setProductID(record::string(element, "productId"));
  return info;
}

std::shared_ptr<ui::Button> orderButton(const char* title, double x) {
  auto button = ui::make<ui::Button>(ui::Rect{x, 5, 73, 30});
  button->setTitle(title);
  button->setTitleColor(ui::Color::black());
  button->titleLabel()->setFont(ui::Font::boldSystem(14));
  button->setBackgroundImage(ui::Image::named("btn.png"));
  return button;
}

std::shared_ptr<ui::ImageView> rowBackground(const char* image) {
  return std::make_shared<ui::ImageView>(ui::Image::named(image));
}

}  // namespace

// shared_from_this needs a controller already owned by a shared_ptr, so this can't be used in a
// constructor. The callbacks take the weak pointer so that a pending reply doesn't keep a closed
// screen alive.
std::weak_ptr<ResultViewController> ResultViewController::weakSelf() {
  return std::static_pointer_cast<ResultViewController>(shared_from_this());
}

void ResultViewController::viewDidLoad() {
  ZEVO_BaseViewController::viewDidLoad();
  automaticallyAdjustsScrollViewInsets = false;
  // Read before setView below swaps the root view, so that the new root can take over the same
  // frame.
  const ui::Rect screenFrame = view()->frame();
  resultView_ = ui::make<ResultView>(screenFrame);
  setTitle(kTitle);
  setNeedShowMenu(true);
  if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false);

  buildOrderBar();

  auto weak = weakSelf();
  dic_ = fnd::Json::object();
  auto first = std::make_shared<ResultViewCenter>();
  first->setModelFinishBlock([weak](const std::any& result) {
    auto self = weak.lock();
    if (!self) return;
    self->hideHuds();
    // The pointer form of any_cast gives null on another type instead of throwing; configViews
    // then gets a null Json and adds no rows.
    const auto* data = std::any_cast<fnd::Json>(&result);
    self->configViews(data ? *data : fnd::Json());
  });
  // The reply is expected after viewDidLoad has returned, since searchlist_ is emptied further
  // down and would lose rows added sooner.
  first->requestDataWithSearchText(searchURL_);

  // The root view takes the screen's place (and size); the list lies under the order bar.
  resultView_->setFrame(screenFrame);
  const ui::Rect bounds = resultView_->bounds();
  // With bounds 480 high the list gets 432; below 48 the maximum holds the height at 0 instead of
  // letting it go negative.
  list_ =
      ui::make<ui::TableView>(ui::Rect{0, kBarHeight, keyWindowWidth(), std::max(0.0, bounds.height() - 48)},
                              ui::TableViewStyle::Plain);
  list_->setBackgroundColor(kBarGrey);
  list_->separatorStyle = ui::TableViewCellSeparatorStyle::None;
  list_->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
  list_->setDataSource(weak);
  list_->setDelegate(weak);
  resultView_->addSubview(list_);
  // The bar was added before the list, so it has to be raised to stay above it.
  resultView_->bringSubviewToFront(orderBar_.get());
  setView(resultView_);

  pageEnable_ = true;
  searchlist_.clear();
  footer_ = ui::make<NextLoadingView>(ui::Rect{0, 0, list_->bounds().width(), kFooterHeight});

  // Shown after setView, because hideHuds searches the current view(); a HUD put on the former
  // root would not be found there.
  ZEVOAlertView::showZVHudWithBody(kLoadingText, view(), kResultSpinnerMode);
}

void ResultViewController::buildOrderBar() {
  const double w = keyWindowWidth();
  orderBar_ = ui::make<ui::View>(ui::Rect{0, 0, w, kBarHeight});
  orderBar_->setBackgroundColor(kBarGrey);
  orderBar_->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
  auto all = ui::make<ui::Label>(ui::Rect{0, 0, 100, 40});
  all->setText(kAllTitle);
  all->setTextAlignment(ui::TextAlignment::Center);
  all->setFont(ui::Font::boldSystem(15));
  all->setTextColor(ui::Color::black());
  all->setBackgroundColor(ui::Color::clear());
  orderBar_->addSubview(all);

  auto weak = weakSelf();
  // On a window 320 wide the buttons, each 73 wide, start at 160 and 241, which leaves 8 between
  // them and 6 at the right edge.
  btn1_ = orderButton(kNewestTitle, w - 160);
  btn1_->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->createtimes();
  });
  orderBar_->addSubview(btn1_);
  btn2_ = orderButton(kMostPlayedTitle, w - 79);
  btn2_->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->playcounts();
  });
  orderBar_->addSubview(btn2_);
  resultView_->addSubview(orderBar_);
}

void ResultViewController::hideHuds() {
  ZEVOAlertView::hideAllHudViewInview(view(), true);
}

// ---- orders and pages

void ResultViewController::createtimes() {
  changeOrder(true);
}

void ResultViewController::playcounts() {
  changeOrder(false);
}

// Asks for the first page in the chosen order and marks that button as pressed. The request writes
// its orderby into dic_, so later scroll pages follow the same order.
void ResultViewController::changeOrder(bool newest) {
  (newest ? btn1_ : btn2_)->setBackgroundImage(ui::Image::named("btn_pressed.png"));
  (newest ? btn2_ : btn1_)->setBackgroundImage(ui::Image::named("btn.png"));
  // 0 stands for the first page here; scrollViewDidScroll goes on from it to page 2.
  currentPage_ = 0;
  if (searchURL_) dic_["keyword"] = *searchURL_;
  dic_["pno"] = "0";
  auto center = std::make_shared<ResultViewCenter>();
  auto weak = weakSelf();
  center->setModelFinishBlock([weak](const std::any& result) {
    auto self = weak.lock();
    if (!self) return;
    // Emptied when the reply comes, not at the tap, so the old rows stay on screen while the
    // request runs.
    self->searchlist_.clear();
    self->hideHuds();
    const auto* data = std::any_cast<fnd::Json>(&result);
    self->configViews(data ? *data : fnd::Json());
  });
  if (newest)
    center->createtime(dic_);
  else
    center->playcount(dic_);
  ZEVOAlertView::showZVHudWithBody(kLoadingText, view(), kResultSpinnerMode);
}

// Appends and does not clear, which is what a further page needs; a caller that wants a fresh list
// clears searchlist_ first. A reply that is not an array adds nothing but still refreshes the
// header and the table.
void ResultViewController::configViews(const fnd::Json& data) {
  hideHuds();
  if (data.is_array())
    for (const auto& element : data) searchlist_.push_back(resultOf(element));
  // Allows the next scroll request again, whatever the reply held.
  pageEnable_ = true;
  updateEmptyHeader();
  if (list_) list_->reloadData();
}

// Puts a message above the rows when there are none and removes it once there are some. The label
// is centred: a window 320 wide puts it at x = 10.
void ResultViewController::updateEmptyHeader() {
  if (!list_) return;
  if (!searchlist_.empty()) {
    list_->setTableHeaderView(nullptr);
    return;
  }
  auto empty = ui::make<ui::View>(ui::Rect{0, 0, keyWindowWidth(), 60});
  empty->setBackgroundColor(kBarGrey);
  auto label = ui::make<ui::Label>(ui::Rect{(keyWindowWidth() - 300) / 2, 10, 300, 40});
  label->setText(kEmptyText);
  label->setTextAlignment(ui::TextAlignment::Center);
  label->setBackgroundColor(kBarGrey);
  empty->addSubview(label);
  list_->setTableHeaderView(empty);
}

// True once the list is pulled past its end. With content 1600 high in a frame of 400, an offset
// of 1200 is exactly the end and gives false, 1201 gives true. Content shorter than the frame, say
// 160 in 400, needs an offset above 240.
bool ResultViewController::canLoadNext(const ui::ScrollView& list) {
  const double h = list.contentSize().height;
  const double v = list.frame().height();
  const double y = list.contentOffset().y;
  if (h >= v) return h > 0 && y + v > h;
  return h + y > v;
}

void ResultViewController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  if (!pageEnable_ || !canLoadNext(scrollView)) return;
  // Closed before the request goes out, because scrolling calls this method many times in one
  // pull; configViews opens it again with the reply.
  pageEnable_ = false;
  // The first page counts as 0, so the pages asked for run 2, 3, 4 and so on.
  currentPage_ = currentPage_ == 0 ? 2 : currentPage_ + 1;
  if (searchURL_) dic_["keyword"] = *searchURL_;
  dic_["pno"] = std::to_string(currentPage_);
  auto center = std::make_shared<ResultViewCenter>();
  auto weak = weakSelf();
  center->setModelFinishBlock([weak](const std::any& result) {
    auto self = weak.lock();
    if (!self) return;
    const auto* data = std::any_cast<fnd::Json>(&result);
    self->configViews(data ? *data : fnd::Json());
  });
  // Sends dic_ with the orderby that an earlier changeOrder left in it; without one the service's
  // own order holds.
  center->secarchXL(dic_);
}

void ResultViewController::leftBarAction() {
  if (auto navigation = navigationController()) navigation->popViewController(true);
}

// ---- the list

int ResultViewController::numberOfRowsInSection(ui::TableView& /*table*/, int /*section*/) {
  return static_cast<int>(searchlist_.size());
}

std::shared_ptr<ui::TableViewCell> ResultViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                               const ui::IndexPath& path) {
  auto cell = std::dynamic_pointer_cast<ChannelCell>(table.dequeueReusableCellWithIdentifier(kIdentifier));
  if (!cell) cell = ui::make<ChannelCell>(ui::TableViewCellStyle::Default, kIdentifier);
  // Even and odd rows take different pictures, normal and pressed, set anew on each call because a
  // reused cell may come from a row of the other kind.
  const bool even = path.row % 2 == 0;
  cell->setBackgroundView(rowBackground(even ? "list_shallow.png" : "list_deep.png"));
  cell->setSelectedBackgroundView(rowBackground(even ? "list_shallow_pressed.png" : "list_deep_pressed.png"));
  // A row outside searchlist_ still gets a cell, with its background but no record data.
  if (path.row >= 0 && static_cast<std::size_t>(path.row) < searchlist_.size()) {
    const auto& record = searchlist_[static_cast<std::size_t>(path.row)];
    if (record->name()) cell->lblName()->setText(*record->name());
    if (record->aspect()) cell->lblLenth()->setText(*record->aspect());
    if (record->pic_url())
      cell->imageViewMediaImg()->setImageWithURL(MediaItem::imagePath(*record->pic_url()),
                                                 ui::Image::named(ChannelCell::kPlaceholder));
  }
  // The footer follows the number of rows held: it shows from kPageRows rows on, and a shorter
  // list has none.
  table.setTableFooterView(searchlist_.size() >= kPageRows ? ui::ViewRef(footer_) : nullptr);
  return cell;
}

double ResultViewController::heightForRowAtIndexPath(ui::TableView& /*table*/,
                                                     const ui::IndexPath& /*path*/) {
  return kRowHeight;
}

void ResultViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) {
  // The negative test comes before the cast to an unsigned type, and a row past the end is
  // ignored.
  if (path.row < 0 || static_cast<std::size_t>(path.row) >= searchlist_.size()) return;
  const auto& record = searchlist_[static_cast<std::size_t>(path.row)];
  auto router = VCAirPort::make();
  const auto& ticket = router->ticket();
  ticket->setUrl(record->contentID());
  ticket->setPicPath(record->pic_url());
  ticket->setClicktype(0);
  ticket->setTitle(record->title());
  ticket->setClickProgram(record->clickParam());
  // The same playtype the history gives a programme, with contentID as the url.
  ticket->setPlaytype(1);
  ticket->setMediaInfo(record);
  router->setPasVC(shared_from_this());
  router->startFly();
  table.deselectRowAtIndexPath(path, true);
}
