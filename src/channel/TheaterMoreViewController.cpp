/*
 * Fills a paged table from a search whose parameters gather in dic_. viewDidLoad builds the strip
 * and list, sends the first queries and then builds the filter panel. Every request gets its own
 * TheaterSearchCenter from makeCenter; its finish block hands the reply to configViews, which adds
 * rows and reloads the table. Orderings and filters restart the listing at page 0, while scrolling
 * moves currentPage_ on, with pageEnable_ closed until the page's answer or failure arrives.
 * Handlers hold the screen weakly, so a reply that comes after it is gone does nothing.
 */
#include "src/channel/TheaterMoreViewController.hpp"

#include "platform/ui/BarButtonItem.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/NavigationItem.hpp"
#include "platform/ui/Window.hpp"
#include "src/channel/ChannelCell.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/home/HintImageScreen.hpp"
#include "src/model/MediaInfo.hpp"
#include "src/model/RecordValue.hpp"
#include "src/shell/VCAirPort.hpp"
#include "src/support/view/UIViewAnimation.hpp"

namespace {

constexpr int kCinemaSpinnerMode = 0;
constexpr std::uint32_t kCinemaAreaCode = 100;
const ui::Color kCinemaGrey = ui::Color::fromWhite(0.94);
// The bar's texts: the dark bar pictures they were drawn for are not among the resources, so
// they are dark on the light bar.
const ui::Color kBarText = ui::Color::fromWhite(0.267);

// Keeps the fields later used by the table and the router. Apart from the title, the keys read
// here have to be among those requested in TheaterSearchCenter::kOtherAttrs.
std::shared_ptr<MediaInfo> rowOf(const fnd::Json& entry) {
  auto info = std::make_shared<MediaInfo>();
  info->setName(record::string(entry, "title"));
  info->setPic_url(record::string(entry, "himgM7"));
  info->setContentID(record::string(entry, "contentId"));
  info->setDiscription(record::string(entry, "description"));
  info->setProductID(record::string(entry, "productId"));
  return info;
}

std::string captionFor(const std::string& name) {
  return "筛选“" + name + "”的内容";
}

std::shared_ptr<ui::Button> orderButton(const char* title, double x) {
  auto button = ui::make<ui::Button>(ui::Rect{x, 5, 73, 28});
  button->titleLabel()->setFont(ui::Font::system(15));
  button->setTitle(title);
  button->setTitleColor(ui::Color::black());
  button->setBackgroundImage(ui::Image::named("btn.png"));
  return button;
}

std::shared_ptr<ui::Button> barButton(const char* title, const char* normal, const char* selected) {
  auto button = ui::make<ui::Button>(ui::Rect{0, 0, 52, 29});
  button->titleLabel()->setFont(ui::Font::system(14));
  button->setTitle(title);
  button->setTitleColor(kBarText);
  button->setBackgroundImage(ui::Image::named(normal));
  button->setBackgroundImage(ui::Image::named(selected), ui::ControlState::Selected);
  return button;
}

}  // namespace

TheaterMoreViewController::~TheaterMoreViewController() {
  // A panel left on the window goes with the screen.
  if (screenviews_) screenviews_->removeFromSuperview();
  // Both views are children of the window, not of this screen's view. Either may be null: the
  // panel is made in viewDidLoad, this button when the panel first opens.
  if (blank_) blank_->removeFromSuperview();
}

// Needs a shared_ptr to own the screen already, since shared_from_this throws otherwise; it cannot
// be used from a constructor.
std::weak_ptr<TheaterMoreViewController> TheaterMoreViewController::weakSelf() {
  return std::static_pointer_cast<TheaterMoreViewController>(shared_from_this());
}

// Returns the static pointer by reference so that buildList can put a new footer in it. It is null
// until the first list is built.
std::shared_ptr<NextLoadingView>& TheaterMoreViewController::sharedFooter() {
  static std::shared_ptr<NextLoadingView> footer;
  return footer;
}

// ---- loading

void TheaterMoreViewController::viewDidLoad() {
  ZEVO_BaseViewController::viewDidLoad();
  // buildList places the table below the strip itself; an automatic inset would push the rows down
  // a second time.
  automaticallyAdjustsScrollViewInsets = false;
  auto weak = weakSelf();
  if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false);
  auto back = barButton(kBackTitle, "back_btn.png", "back_btn_pressed.png");
  back->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->leftBarAction();
  });
  navigationItem()->setLeftBarButtonItem(std::make_shared<ui::BarButtonItem>(back));
  auto title = ui::make<ui::Label>(ui::Rect{0, 0, 80, 44});
  title->setTextAlignment(ui::TextAlignment::Center);
  title->setFont(ui::Font::boldSystem(18));
  title->setTextColor(kBarText);
  title->setBackgroundColor(ui::Color::clear());
  title->setText(titles.value_or(""));
  navigationItem()->setTitleView(title);

  buildStrip();
  buildList();

  // Has to come before the sends: sendFirst merges each query into dic_, and the replies append to
  // sections_.
  sections_.clear();
  dic_ = fnd::Json::object();
  bool sent = false;
  // More than one query may be set. Each is sent on its own, but dic_ is shared, so the second
  // request also carries the pairs of the first, and the rows of all replies end up in one list.
  for (const auto* query : {&searchsxs, &searchURL}) {
    if (!*query) continue;
    sendFirst(**query, false);
    sent = true;
  }
  if (channelURL) {
    sendFirst(*channelURL, true);
    sent = true;
  }
  if (!sent) showEmptyHeader();

  buildPanel();
  screenviews_->configView(screen);

  pageEnable_ = true;
  // The first requests count as page 1, so the next scroll asks for page 2.
  currentPage_ = 1;
  // The filter button appears only when the opener supplied filter data for the panel.
  if (screen && !screen->empty()) setUpRightBar();
  ZEVOAlertView::showZVHudWithBody(kLoadingText, view(), kCinemaSpinnerMode);
}

void TheaterMoreViewController::buildStrip() {
  const double w = view()->bounds().width();
  strip_ = ui::make<ui::View>(ui::Rect{0, 0, w, kStripHeight});
  strip_->setBackgroundColor(kCinemaGrey);
  strip_->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
  pCycleLabel_ = ui::make<pmdView>(ui::Rect{2, 0, 120, kStripHeight});
  pCycleLabel_->setBackgroundColor(ui::Color::clear());
  setCaption(captionFor(titlename.value_or("")));
  strip_->addSubview(pCycleLabel_);
  auto weak = weakSelf();
  // The buttons are 73 wide: this one ends at 234.5, the next runs from 241 to 314, inside a width
  // of 320.
  btn1_ = orderButton(kNewestTitle, 161.5);
  // A strong capture would form a cycle, as the screen owns the button and the button owns its
  // handler.
  btn1_->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->createtimes();
  });
  btn2_ = orderButton(kMostPlayedTitle, 241);
  btn2_->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->playcounts();
  });
  strip_->addSubview(btn1_);
  strip_->addSubview(btn2_);
  view()->addSubview(strip_);
}

void TheaterMoreViewController::buildList() {
  const ui::Rect bounds = view()->bounds();
  // The height is held at zero or more: a view 480 high gives a list of 440, one 30 high gives 0
  // instead of -10.
  listView_ = ui::make<ui::TableView>(
      ui::Rect{0, kStripHeight, bounds.width(), std::max(0.0, bounds.height() - kStripHeight)},
      ui::TableViewStyle::Plain);
  listView_->separatorStyle = ui::TableViewCellSeparatorStyle::None;
  listView_->setBackgroundColor(kCinemaGrey);
  listView_->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
  auto weak = weakSelf();
  listView_->setDataSource(weak);
  listView_->setDelegate(weak);
  view()->addSubview(listView_);
  // Replaces the footer for all lists; cellForRowAtIndexPath compares against it, so an older list
  // picks up the new one when it next draws a cell.
  sharedFooter() = ui::make<NextLoadingView>(ui::Rect{0, 0, listView_->bounds().width(), kFooterHeight});
}

void TheaterMoreViewController::buildPanel() {
  screenviews_ = ui::make<screenView>();
  auto weak = weakSelf();
  screenviews_->backsB = [weak] {
    if (auto self = weak.lock()) self->send();
  };
  screenviews_->searchSXb = [weak](const std::string& query, const std::string& chosen) {
    auto self = weak.lock();
    if (!self) return;
    // Starts from titlename, not from the caption on show, so repeated choices don't pile up: "A"
    // with choice "B" reads “A,B”, and a later choice "C" reads “A,C”.
    const std::string name = self->titlename.value_or("");
    self->setCaption(captionFor(chosen.empty() ? name : name + "," + chosen));
    self->searchSX(query);
  };
  screenviews_->confirmB = [weak](const std::string& query) {
    if (auto self = weak.lock()) self->closeEditTextViewController(query);
  };
}

void TheaterMoreViewController::setCaption(const std::string& text) {
  if (pCycleLabel_) pCycleLabel_->setText(text);
}

// Passes replaceRows as false because several opening queries may be under way together, and a
// later reply must not wipe the rows of an earlier one.
void TheaterMoreViewController::sendFirst(const std::string& query, bool plain) {
  TheaterSearchCenter::addQueryPairs(dic_, query);
  auto center = makeCenter(false, true, 0);
  if (plain)
    center->requestDataWithSearchText(dic_);
  else
    center->secarchSX(dic_);
}

// Makes one centre per request, so that its blocks keep that request's own flags. Opening queries
// append as a first page, orderings, filters and retries replace as a first page, and further
// pages append. Set currentPage_ before calling, since its value is captured here.
std::shared_ptr<TheaterSearchCenter> TheaterMoreViewController::makeCenter(bool replaceRows, bool firstPage,
                                                                           int pageBefore) {
  auto center = std::make_shared<TheaterSearchCenter>();
  auto weak = weakSelf();
  center->setModelFinishBlock([weak, replaceRows, firstPage](const std::any& result) {
    auto self = weak.lock();
    if (!self) return;
    // Old rows go only when the answer is in, so they stay visible while an ordering loads.
    // configViews appends, so clearing has to come first.
    if (replaceRows) self->sections_.clear();
    if (firstPage) self->firstPageOwed_ = false;
    self->hideHuds();
    // The pointer form of any_cast yields null for another type instead of throwing; configViews
    // then treats the null Json as an empty answer.
    const auto* data = std::any_cast<fnd::Json>(&result);
    self->configViews(data ? *data : fnd::Json());
  });
  // Tells a late failure from a current one. If page 3 fails with currentPage_ still 3, it returns
  // to 2 and the next scroll asks for 3 again; if an ordering has set it to 0 meanwhile, it is
  // left alone.
  const int asked = currentPage_;
  center->setModelFailedBlock([weak, firstPage, pageBefore, asked](const std::optional<ServiceError>&) {
    auto self = weak.lock();
    if (!self) return;
    self->hideHuds();
    // The rows stay; the page that failed is asked for again by the next scroll, unless the
    // list has started again (an ordering or a filter) since it was asked for.
    if (firstPage)
      self->firstPageOwed_ = true;
    else if (self->currentPage_ == asked)
      self->currentPage_ = pageBefore;
    // Without this a single failed page would end paging, as loadNextPage closed the gate.
    self->pageEnable_ = true;
  });
  return center;
}

void TheaterMoreViewController::hideHuds() {
  ZEVOAlertView::hideAllHudViewInview(view(), true);
}

void TheaterMoreViewController::showEmptyHeader() {
  auto header = ui::make<ui::View>(ui::Rect{0, 0, 320, 60});
  auto label = ui::make<ui::Label>(ui::Rect{0, 10, 320, 40});
  label->setTextAlignment(ui::TextAlignment::Center);
  label->setText(kEmptyText);
  label->setBackgroundColor(ui::Color::clear());
  header->addSubview(label);
  listView_->setTableHeaderView(header);
}

// ---- replies

void TheaterMoreViewController::configViews(const fnd::Json& data) {
  // Takes in a null reply as well as an empty array. Rows already listed are kept; only the
  // message is added above them.
  if (!data.is_array() || data.empty()) {
    hideHuds();
    listView_->setTableFooterView(nullptr);
    showEmptyHeader();
  } else {
    for (const auto& entry : data) sections_.push_back(rowOf(entry));
    listView_->setTableHeaderView(nullptr);
  }
  // Reopened after an empty answer too, not just after rows.
  pageEnable_ = true;
  listView_->reloadData();
}

// ---- orderings and pages

void TheaterMoreViewController::createtimes() {
  changeOrder(true);
}

void TheaterMoreViewController::playcounts() {
  changeOrder(false);
}

// Restarts the listing in the chosen order. The centre writes "orderby" into dic_ itself, so later
// pages, filters and retries keep the order until the other button is tapped.
void TheaterMoreViewController::changeOrder(bool newest) {
  (newest ? btn1_ : btn2_)->setBackgroundImage(ui::Image::named("btn_pressed.png"));
  (newest ? btn2_ : btn1_)->setBackgroundImage(ui::Image::named("btn.png"));
  // Zero also makes the failure of an older page request leave the counter alone, because its
  // number no longer matches.
  currentPage_ = 0;
  dic_["pno"] = "0";
  auto center = makeCenter(true, true, 0);
  if (newest)
    center->createtime(dic_);
  else
    center->playcount(dic_);
  ZEVOAlertView::showZVHudWithBody(kLoadingText, view(), kCinemaSpinnerMode);
}

// True once the view is dragged past the end of the content. With 20 rows of 86 (1720) in a view
// of 440, the offset must exceed 1280. Content shorter than the view needs a longer pull: 200 in
// 440 needs an offset above 240.
bool TheaterMoreViewController::canLoadNext(const ui::ScrollView& scrollView) {
  const double h = scrollView.contentSize().height;
  const double v = scrollView.frame().height();
  const double y = scrollView.contentOffset().y;
  if (h < v) return h + y > v;
  // The test for h > 0 matters when content and frame are both zero high.
  return h > 0 && y + v > h;
}

void TheaterMoreViewController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  // One drag reports many scroll positions; the closed gate keeps them from asking for the same
  // page repeatedly.
  if (&scrollView != listView_.get() || !pageEnable_ || !canLoadNext(scrollView)) return;
  loadNextPage();
}

void TheaterMoreViewController::loadNextPage() {
  pageEnable_ = false;
  if (firstPageOwed_) {
    // The listing's first page never came: ask for it again, in place of the rows shown.
    currentPage_ = 0;
    dic_["pno"] = "0";
    // Resends dic_ as it stands, so the ordering and filter of the failed request are kept. The
    // flag is cleared only when a first page arrives.
    makeCenter(true, true, 0)->secarchXL(dic_);
    return;
  }
  const int before = currentPage_;
  // Pages 0 and 1 both stand for the first page, so either is followed by 2; after that 2 gives 3.
  // The old number goes to makeCenter for use on failure.
  currentPage_ = currentPage_ == 0 ? 2 : currentPage_ + 1;
  dic_["pno"] = std::to_string(currentPage_);
  makeCenter(false, false, before)->secarchXL(dic_);
}

// ---- the filter panel

std::shared_ptr<ui::Window> TheaterMoreViewController::panelWindow() {
  // While the screen's view is attached to no window, the one the panel was opened on is used, if
  // it still exists.
  if (auto shown = view()->window()) return shown;
  return panelWindow_.lock();
}

void TheaterMoreViewController::setUpRightBar() {
  auto button = barButton(kFilterTitle, "tittle_btn_bg.png", "tittle_btn_bg_pressed.png");
  auto weak = weakSelf();
  button->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->rightBars();
  });
  navigationItem()->setRightBarButtonItem(std::make_shared<ui::BarButtonItem>(button));
}

void TheaterMoreViewController::rightBars() {
  auto window = panelWindow();
  auto navigation = navigationController();
  // A second tap while the panel is up does nothing.
  if (!window || !navigation || screenviews_->superview()) return;
  panelWindow_ = window;
  const ui::Rect area = window->bounds();
  if (!blank_) {
    blank_ = ui::make<ui::Button>();
    auto weak = weakSelf();
    blank_->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
      if (auto self = weak.lock()) self->send();
    });
  }
  // Both views start outside the window, the panel above and the button below, and get their real
  // frames once the list has shrunk.
  screenviews_->setFrame({0, -area.height(), 0, 0});
  blank_->setFrame({0, area.height(), 320, kBlankHeight});
  window->addSubview(blank_);
  // Added after the button so that it lies on top where they overlap: the button covers 0 to 180,
  // the panel starts at 120.
  window->addSubview(screenviews_);

  auto navigationView = navigation->view();
  // The list ignores touches while the panel is up; hideWithBlock turns them on again. The panel
  // and button still respond, being children of the window.
  navigationView->setUserInteractionEnabled(false);
  auto panel = screenviews_;
  auto blank = blank_;
  ui::View::animate(
      kPanelInSeconds,
      [navigationView] {
        navigationView->setTransform(ui::Transform::scale(0.9, 0.9));
        navigationView->setAlpha(0.7);
      },
      [panel, blank, area](bool) {
        // Closed again meanwhile: nothing to bring in.
        if (!panel->superview()) return;
        blank->setFrame({0, 0, 320, kBlankHeight});
        // In a window 568 high the panel is 448 high and reaches the bottom edge.
        panel->setFrame({0, kPanelTop, area.width(), area.height() - kPanelTop});
        UIViewAnimation::animationMove(panel, "fromTop");
        // A panel without rows takes the list's grey; with rows it keeps their darker grey, on
        // which the light option buttons show.
        if (!panel->rowsView()) panel->setBackgroundColor(kCinemaGrey);
      });
}

void TheaterMoreViewController::send() {
  hideWithBlock({});
}

// Closes in two steps: the panel leaves in 0.4 seconds, then the navigation view returns to full
// size and opacity in 0.5. The blocks capture the views, not the screen, so closing completes even
// if the screen goes. `done` receives false on each path.
void TheaterMoreViewController::hideWithBlock(std::function<void(bool)> done) {
  auto navigation = navigationController();
  auto navigationView = navigation ? navigation->view() : nullptr;
  auto panel = screenviews_;
  auto blank = blank_;
  ui::View::animate(
      kPanelOutSeconds,
      [panel, blank] {
        if (panel && panel->superview()) UIViewAnimation::animationMove(panel, "fromBottom");
        if (blank) blank->removeFromSuperview();
        if (panel) panel->removeFromSuperview();
      },
      [navigationView, done](bool) {
        // Outside a navigation controller there is nothing to restore, so `done` runs after the
        // first step.
        if (!navigationView) {
          if (done) done(false);
          return;
        }
        ui::View::animate(
            kRestoreSeconds,
            [navigationView] {
              navigationView->setTransform(ui::Transform::identity());
              navigationView->setAlpha(1);
            },
            [navigationView, done](bool) {
              // Comes before `done`, so the callback finds a navigation view that takes touches
              // again.
              navigationView->setUserInteractionEnabled(true);
              if (done) done(false);
            });
      });
}

// Runs `done` after the closing animations when the panel is up in the window, otherwise at once,
// so a caller can put its next step there either way.
void TheaterMoreViewController::dismissViewFromWindow(std::function<void()> done) {
  auto window = panelWindow();
  if (screenviews_ && window && screenviews_->superview() == window) {
    hideWithBlock([done](bool) {
      if (done) done();
    });
    return;
  }
  if (done) done();
}

void TheaterMoreViewController::searchSX(const std::string& query) {
  // The rows found before go at once: none of them stand under the new filter's caption, also
  // when its answer fails.
  sections_.clear();
  listView_->reloadData();
  send();
  searchsxs = query;
  ZEVOAlertView::showZVHudWithBody(kLoadingText, view(), kCinemaSpinnerMode);
  // Merges into the gathered parameters: a=1 and b=2 with the query "b=3&" become a=1 and b=3.
  // Keys the new filter doesn't name keep their values.
  TheaterSearchCenter::addQueryPairs(dic_, query);
  currentPage_ = 0;
  // Written after the merge, so a "pno" inside the query cannot move the start of the listing.
  dic_["pno"] = "0";
  // Its answer replaces the rows again, so that a page asked for before the filter cannot mix
  // into its list.
  makeCenter(true, true, 0)->secarchSXT(dic_);
}

// The new screen receives only the query: its title is blank, its caption names nothing and it has
// no filter button. This screen's own rows and parameters stay as they are.
void TheaterMoreViewController::closeEditTextViewController(const std::string& query) {
  send();
  auto next = ui::make<TheaterMoreViewController>();
  next->searchURL = query;
  if (auto navigation = navigationController()) navigation->pushViewController(next, true);
}

void TheaterMoreViewController::leftBarAction() {
  auto navigation = navigationController();
  if (!navigation) return;
  // Done before the pop, so the screen coming back has already been told.
  for (const auto& screen : navigation->viewControllers())
    if (auto hints = std::dynamic_pointer_cast<HintImageScreen>(screen)) hints->hintImageShouldShow(false);
  navigation->popViewController(true);
}

// ---- the list

int TheaterMoreViewController::numberOfRowsInSection(ui::TableView&, int) {
  return static_cast<int>(sections_.size());
}

// Also keeps the table's header and footer in step with the row count, which works only while
// there are rows; configViews deals with the empty list.
std::shared_ptr<ui::TableViewCell> TheaterMoreViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                    const ui::IndexPath& path) {
  auto cell = std::dynamic_pointer_cast<ChannelCell>(table.dequeueReusableCellWithIdentifier(kIdentifier));
  if (!cell) cell = ui::make<ChannelCell>(ui::TableViewCellStyle::Default, kIdentifier);
  if (path.row >= 0 && static_cast<std::size_t>(path.row) < sections_.size()) {
    const auto& row = sections_[static_cast<std::size_t>(path.row)];
    // A part the entry lacks is cleared, not left from the programme the cell showed before.
    cell->lblName()->setText(row->name().value_or(""));
    cell->lblLenth()->setText(row->discription().value_or(""));
    if (row->pic_url()) {
      cell->imageViewMediaImg()->setImageWithURL(*row->pic_url(), ui::Image::named(ChannelCell::kPlaceholder));
    } else {
      // A load still running for the cell's former row could otherwise finish later and cover the
      // placeholder.
      cell->imageViewMediaImg()->cancelImageLoad();
      cell->imageViewMediaImg()->setImage(ui::Image::named(ChannelCell::kPlaceholder));
    }
  }
  // Fewer than 20 rows is less than one full page, so no loading footer is shown: 19 rows have
  // none, 20 have it.
  if (sections_.size() < kPageRows) {
    if (table.tableHeaderView()) table.setTableHeaderView(nullptr);
    if (table.tableFooterView()) table.setTableFooterView(nullptr);
  } else if (table.tableFooterView() != sharedFooter()) {
    table.setTableFooterView(sharedFooter());
  }
  // Set on every call because a reused cell may move between odd and even rows; row 0 is shallow,
  // row 1 deep.
  cell->setBackgroundView(
      std::make_shared<ui::ImageView>(ui::Image::named(path.row % 2 ? "list_deep.png" : "list_shallow.png")));
  return cell;
}

double TheaterMoreViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return kRowHeight;
}

void TheaterMoreViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) {
  if (path.row < 0 || static_cast<std::size_t>(path.row) >= sections_.size()) return;
  const auto& row = sections_[static_cast<std::size_t>(path.row)];
  auto router = VCAirPort::make();
  // The ticket has to be complete before startFly. The content id travels as its url, while the
  // product id goes along only inside the MediaInfo.
  const auto& ticket = router->ticket();
  ticket->setTitle(row->name());
  ticket->setAreacode(kCinemaAreaCode);
  ticket->setUrl(row->contentID());
  ticket->setPicPath(row->pic_url());
  ticket->setPlaytype(1);
  ticket->setMediaInfo(row);
  router->setPasVC(shared_from_this());
  router->startFly();
  table.deselectRowAtIndexPath(path, true);
}
