/*
 * Loads a category through up to three separate requests started in viewDidLoad, so no part may
 * count on another's reply having come. The page reply leads through setupForTab to setupViews,
 * which sizes the carousel; loadVisiblePages then fills its slots from the scroll offset. The
 * filter groups bring up the bar button, and the category list feeds the title drop-down. The
 * drop-down and the filter panel share one overlay, which lies over the navigation controller's
 * view and is taken down by closeOverlay. Callbacks hold the screen weakly, so a reply that comes
 * after it is gone does not touch it.
 */
#include "src/home/MasterCategoryViewController.hpp"

#include <cmath>

#include "platform/ui/ClassRegistry.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/NavigationItem.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/TapGestureRecognizer.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/model/RecordValue.hpp"
#include "src/shell/VCAirPort.hpp"
#include "src/support/ZEVO_Log.hpp"

namespace {

constexpr int kCategorySpinnerMode = 0;

// The products whose pages are area content screens; the others show the news list.
bool showsAreaPages(long productID) {
  // Zero is also the initial value of productID_, so a screen whose opener sets no product shows
  // area pages.
  return productID == 0 || productID == 110 || productID == 112 || productID == 113 || productID == 115;
}

ui::Color carouselGrey() {
  return ui::Color::rgba(0.94, 0.94, 0.94, 1);
}

}  // namespace

MasterCategoryViewController::~MasterCategoryViewController() {
  // Cancels pending filter retries and the overlay's delayed removal. With that removal cancelled,
  // the overlay has to be taken down by hand below.
  for (const auto& timer : timers_)
    if (timer) timer->invalidate();
  // The overlay is a subview of the navigation controller's view, not of this screen's, so it
  // would stay up after the screen is gone. The field is used and not screeView(), which could
  // build a new overlay and call weakSelf in the middle of destruction.
  if (screeView_) screeView_->removeFromSuperview();
  ZEVO_Log::DebugLog("MasterCategoryViewController dealloc");
}

std::weak_ptr<MasterCategoryViewController> MasterCategoryViewController::weakSelf() {
  // Works only while a shared_ptr owns the screen: shared_from_this throws std::bad_weak_ptr in
  // the constructor and the destructor.
  return std::static_pointer_cast<MasterCategoryViewController>(shared_from_this());
}

// ---- loading

void MasterCategoryViewController::viewDidLoad() {
  ZEVO_BaseViewController::viewDidLoad();
  navigationItem()->setTitleView(categoryItemHidden_ ? nullptr : middleView());
  rowIndex_ = -1;
  ZEVOAlertView::showZVHudWithBody(kLoadingText, view(), kCategorySpinnerMode);

  auto weak = weakSelf();
  cateModel_ = std::make_shared<MasterCategoryModel>();
  cateModel_->setPath(requestPath());
  // Both outcomes of the page request take the spinner down. The general call runs even when the
  // screen is gone; the one for its view needs the screen alive.
  const auto hideHuds = [weak] {
    ZEVOAlertView::hideAllHudViewWithAnimated(true);
    if (auto self = weak.lock()) ZEVOAlertView::hideAllHudViewInview(self->view(), true);
  };
  cateModel_->requestData(
      [weak, hideHuds](const std::any& result) {
        auto self = weak.lock();
        const auto* reply = std::any_cast<fnd::Json>(&result);
        // The pointer form of any_cast gives null instead of throwing when the result holds
        // another type. An areaCode other than 6, 9 or 32 builds no carousel, but the spinner
        // still goes.
        if (self && reply) {
          const long code = record::integer(*reply, "areaCode");
          if (code == 6 || code == 9) {
            self->setupForTab(false, code);
          } else if (code == 32) {
            // Has to be set before setupForTab, because setupViews reads the tabs from it for the
            // strip and the page count.
            self->cateInfo_ = MasterCategoryInfo::infoWithDictionary(*reply);
            self->setupForTab(true, 32);
          }
        }
        hideHuds();
      },
      [hideHuds](const std::optional<ServiceError>&) { hideHuds(); });

  if (shouldShowShaiXuanMenu_) {
    filterCenter_ = std::make_shared<screenViewCenter>();
    auto center = filterCenter_;
    filterCenter_->requestEntries(
        [weak, center](const std::vector<std::shared_ptr<ScreenInfo>>& entries) {
          auto self = weak.lock();
          if (!self) return;
          for (const auto& entry : entries) {
            // The first entry of this product gives the path for its filter groups and ends the
            // search. With no match the flag is cleared and no button goes up.
            if (entry->productId != self->productID_) continue;
            self->requestDataWithsCenter(center, entry);
            return;
          }
          self->setRightMenuShown(false);
        },
        [](const std::optional<ServiceError>&) {});
  }

  if (!categoryItemHidden_) {
    // A list handed over by the opener saves the request; only this product's row has to be found
    // in it.
    if (tableViewDataArray_) {
      setupRowIndexForProductID();
    } else {
      leftModel_ = std::make_shared<MasterLeftTableModel>();
      leftModel_->requestData(
          [weak](const std::any& result) {
            auto self = weak.lock();
            if (!self) return;
            const auto* list = std::any_cast<MasterLeftTableModel::List>(&result);
            // An empty result leaves the list unset, so setupRowIndexForProductID returns at once
            // and a tap on the title opens nothing.
            if (list) self->tableViewDataArray_ = *list;
            self->setupRowIndexForProductID();
          },
          [](const std::optional<ServiceError>&) { ZEVO_Log::DebugLog("category list failed"); });
    }
  }
}

void MasterCategoryViewController::viewDidAppear(bool animated) {
  ZEVO_BaseViewController::viewDidAppear(animated);
  if (!needsRemovePreviousViewControllerAfterViewDidAppear) return;
  auto navigation = navigationController();
  // Without a navigation controller the flag stays set, so a later appearance can still do the
  // removal.
  if (!navigation) return;
  // Only the screen it was chosen on goes, once: when this one comes back later, the category
  // screen below it may be a tab's own root (the live tab's).
  needsRemovePreviousViewControllerAfterViewDidAppear = false;
  auto screens = navigation->viewControllers();
  if (screens.size() < 2) return;
  if (!std::dynamic_pointer_cast<MasterCategoryViewController>(screens[screens.size() - 2])) return;
  // Takes out the screen right below the top one: [root, old, this] becomes [root, this], so going
  // back from here reaches root.
  screens.erase(screens.end() - 2);
  navigation->setViewControllers(screens, false);
}

// ---- the carousel

void MasterCategoryViewController::setupForTab(bool hasTab, long areaCode) {
  // Both fields are stored before the views are built, since setupViews and
  // numberOfItemsInCarousel read hasTab_.
  hasTab_ = hasTab;
  subAreaCode_ = areaCode;
  setupViews();
}

double MasterCategoryViewController::carouselPageWidth() const {
  // Gives 0 until the carousel exists, so callers test for a positive width before dividing by it.
  return carousel_ ? carousel_->bounds().size.width : 0;
}

void MasterCategoryViewController::setupViews() {
  // The carousel is built once; a second call keeps the first layout and its pages.
  if (carousel_) return;
  const ui::Rect bounds = view()->bounds();
  carousel_ = ui::make<ui::ScrollView>(bounds);
  carousel_->setBackgroundColor(carouselGrey());
  carousel_->pagingEnabled = true;
  carousel_->bounces = true;
  carousel_->alwaysBounceHorizontal = true;
  carousel_->showsHorizontalScrollIndicator = false;
  carousel_->showsVerticalScrollIndicator = false;
  carousel_->scrollsToTop = false;
  carousel_->setClipsToBounds(true);
  carousel_->setAutoresizingMask(ui::Autoresize::FlexibleHeight);
  carousel_->setDelegate(weakSelf());

  if (hasTab_ && cateInfo_ && cateInfo_->tabs && !cateInfo_->tabs->empty()) {
    segmentControl_ =
        ui::make<XTSegmentControl>(ui::Rect{0, 0, bounds.size.width, kTabHeight}, cateInfo_->tabTitles());
    segmentControl_->delegate = weakSelf();
    segmentControl_->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
    view()->addSubview(segmentControl_);
    // The strip takes the top 30 points and the carousel the rest: in a view 500 high it starts at
    // 30 and is 470 high. This has to come before the content size and the pages, which are
    // measured from the carousel's bounds.
    carousel_->setFrame({0, kTabHeight, ui::Screen::bounds().width(), bounds.size.height - kTabHeight});
  }
  if (!categoryItemHidden_) leftLabel()->setText(title());
  view()->addSubview(carousel_);

  const std::size_t count = numberOfItemsInCarousel();
  // One slot per page, null until that page is built. Scrolling code takes the number of pages
  // from this vector, so it must be sized before loadVisiblePages runs.
  pageViews_.assign(count, nullptr);
  const ui::Size size = carousel_->bounds().size;
  carousel_->setContentSize({size.width * static_cast<double>(count), size.height});
  loadVisiblePages();
}

std::size_t MasterCategoryViewController::numberOfItemsInCarousel() const {
  // Without tabs the category is a single page for the screen's own request path. With hasTab_ set
  // but no tabs in the reply the count is 0 and no page is built.
  if (!hasTab_) return 1;
  return cateInfo_ && cateInfo_->tabs ? cateInfo_->tabs->size() : 0;
}

std::size_t MasterCategoryViewController::currentItemIndex() const {
  const double width = carouselPageWidth();
  // An empty vector has to leave here: the upper bound below would be -1, under the lower bound 0,
  // which std::clamp does not allow.
  if (width <= 0 || pageViews_.empty()) return 0;
  // Rounds to the nearest page: at width 320 an offset of 400 is 1.25 and gives page 1, while 500
  // is 1.56 and gives page 2. The clamp holds the result in range while the carousel bounces past
  // either end.
  const long page = std::lround(carousel_->contentOffset().x / width);
  return static_cast<std::size_t>(std::clamp<long>(page, 0, static_cast<long>(pageViews_.size()) - 1));
}

void MasterCategoryViewController::loadVisiblePages() {
  if (!carousel_ || pageViews_.empty()) return;
  const double width = carouselPageWidth();
  const double position = width > 0 ? carousel_->contentOffset().x / width : 0;
  const long first = static_cast<long>(std::floor(position));
  // Builds the page at the left edge and the one after it. At rest on page 0 that is 0 and 1, so
  // the neighbour is ready before a swipe. Pulled back past the start, position is below 0, floor
  // gives -1, and that index is skipped.
  for (long i = first; i <= first + 1; ++i) {
    if (i < 0 || i >= static_cast<long>(pageViews_.size())) continue;
    if (!pageViews_[static_cast<std::size_t>(i)]) pageViewAtIndex(static_cast<std::size_t>(i));
  }
}

std::shared_ptr<ui::View> MasterCategoryViewController::pageViewAtIndex(std::size_t index) {
  const ui::Size size = carousel_->bounds().size;
  // Pages stand side by side at multiples of the carousel's width, matching the offsets that
  // currentItemIndex and segmentControlSelectedIndex work with.
  auto container =
      ui::make<ui::View>(ui::Rect{size.width * static_cast<double>(index), 0, size.width, size.height});
  container->setClipsToBounds(true);
  container->setAutoresizingMask(ui::Autoresize::FlexibleHeight);
  std::optional<std::string> path = requestPath();
  // A tab's own path replaces the screen's path; a category without tabs keeps the latter.
  if (cateInfo_ && cateInfo_->tabs && index < cateInfo_->tabs->size()) path = (*cateInfo_->tabs)[index]->path;
  auto page = viewControllerAtIndex(index, path);
  if (page) {
    page->view()->setFrame(container->bounds());
    page->view()->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
    container->addSubview(page->view());
  }
  carousel_->addSubview(container);
  // The slot is filled even if no page could be made, so loadVisiblePages does not come back to
  // this index.
  pageViews_[index] = container;
  // A page made while this screen is on screen appears with it at once.
  if (page && view()->window()) {
    page->beginAppearanceTransition(true, false);
    page->endAppearanceTransition();
  }
  return container;
}

ui::ViewControllerRef MasterCategoryViewController::viewControllerWithPath(
    const std::optional<std::string>& path) {
  // Picks the screen class by product and creates it by name through the registry. The product and
  // the path are passed on only to pages that implement the matching type.
  ui::ViewControllerRef page =
      ui::ClassRegistry::makeController(showsAreaPages(productID_) ? kAreaScreenClass : kNewsScreenClass);
  if (!page) return nullptr;
  if (auto screen = std::dynamic_pointer_cast<AirPortPageScreen>(page)) screen->setProductID(productID_);
  if (auto base = std::dynamic_pointer_cast<ZEVO_BaseViewController>(page)) base->setRequestPath(path);
  return page;
}

ui::ViewControllerRef MasterCategoryViewController::viewControllerAtIndex(
    std::size_t index, const std::optional<std::string>& path) {
  const std::string key = std::to_string(index);
  // Screens are kept by index, so on a hit the path argument is ignored. A failed creation is not
  // stored, and a later call for that index tries again.
  if (auto it = areaVCs_.find(key); it != areaVCs_.end()) return it->second;
  auto page = viewControllerWithPath(path);
  if (!page) return nullptr;
  areaVCs_[key] = page;
  // As a child the page is owned by this screen's hierarchy as well as by areaVCs_; its view is
  // placed by pageViewAtIndex.
  addChildViewController(page);
  return page;
}

void MasterCategoryViewController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  if (&scrollView != carousel_.get()) return;
  loadVisiblePages();
  if (!segmentControl_) return;
  const double width = carouselPageWidth();
  if (width <= 0) return;
  const double progress = carousel_->contentOffset().x / width;
  // The strip follows the carousel only while a swipe is settling, not under the finger. The final
  // position is reported by scrollViewDidEndScrollingAnimation.
  if (carousel_->isDecelerating() && progress > 0) {
    segmentControl_->moveIndexWithProgress(progress);
    if (progress == 1.0) segmentControl_->selectIndex(static_cast<int>(currentItemIndex()));
  }
}

void MasterCategoryViewController::scrollViewDidEndScrollingAnimation(ui::ScrollView& scrollView) {
  if (&scrollView != carousel_.get() || !segmentControl_) return;
  segmentControl_->endMoveIndex(static_cast<int>(currentItemIndex()));
}

void MasterCategoryViewController::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
  // A swipe that comes to rest ends the same way as an animated scroll: the strip is told the page
  // nearest to the offset.
  scrollViewDidEndScrollingAnimation(scrollView);
}

void MasterCategoryViewController::segmentControlSelectedIndex(XTSegmentControl&, int index) {
  if (!carousel_ || index < 0 || static_cast<std::size_t>(index) >= pageViews_.size()) return;
  // Index 2 at width 320 scrolls to 640. The scroll is animated, so pages that come into view on
  // the way are built from scrollViewDidScroll.
  carousel_->setContentOffset({carouselPageWidth() * index, 0}, true);
  loadVisiblePages();
}

void MasterCategoryViewController::scrollToPath(const std::string& path) {
  // The strip exists only after a reply with tabs, so a call before that is dropped, as is one
  // with a path that has no tab.
  if (!cateInfo_ || !segmentControl_) return;
  const long index = cateInfo_->indexOfPath(path);
  if (index < 0) return;
  segmentControl_->selectIndex(static_cast<int>(index));
  segmentControl_->transformAction(static_cast<int>(index));
}

// ---- the title drop-down

const std::shared_ptr<ui::Label>& MasterCategoryViewController::leftLabel() {
  // Built on first use and null while the title is hidden, so callers check for either case.
  if (!leftLabel_ && !categoryItemHidden_) {
    const std::string text = title();
    auto probe = ui::make<ui::Label>();
    probe->setFont(ui::Font::system(18));
    probe->setText(text);
    // A separate label measures the text on one line, and the result is capped at 160 points less
    // than the screen: at most 160 on a screen 320 wide. The width is fixed here and does not
    // follow later text changes.
    const double width = std::min(probe->sizeThatFits({1e6, 20}).width, ui::Screen::bounds().width() - 160);
    leftLabel_ = ui::make<ui::Label>(ui::Rect{0, 0, width, 25});
    leftLabel_->setFont(ui::Font::boldSystem(18));
    leftLabel_->setBackgroundColor(ui::Color::clear());
    leftLabel_->setTextColor(ui::Color::fromWhite(0.267));
    leftLabel_->setTextAlignment(ui::TextAlignment::Center);
    leftLabel_->setText(text);
    leftLabel_->setUserInteractionEnabled(true);
  }
  return leftLabel_;
}

const std::shared_ptr<ui::View>& MasterCategoryViewController::middleView() {
  if (!middleView_ && !categoryItemHidden_) {
    // The label must exist first, because its frame gives the width of this view and the place of
    // the arrow.
    const auto& label = leftLabel();
    const ui::Rect lf = label->frame();
    middleView_ = ui::make<ui::View>(ui::Rect{0, 0, lf.size.width + 2, 25});
    middleView_->addSubview(label);
    auto arrow = ui::make<ui::ImageView>(ui::Rect{lf.size.width, lf.size.height, 5, 5});
    arrow->setImage(ui::Image::named(kSelectImage));
    middleView_->addSubview(arrow);
    auto weak = weakSelf();
    middleView_->addGestureRecognizer(
        std::make_shared<ui::TapGestureRecognizer>([weak](ui::GestureRecognizer&) {
          if (auto self = weak.lock()) self->openLeftList();
        }));
  }
  return middleView_;
}

void MasterCategoryViewController::setupRowIndexForProductID() {
  if (!tableViewDataArray_) return;
  for (std::size_t i = 0; i < tableViewDataArray_->size(); ++i) {
    const auto& entry = (*tableViewDataArray_)[i];
    // The first entry with this product wins and its title replaces the label's text. With no
    // match rowIndex_ and the text stay as they are.
    if (entry->productIdValue() != productID_) continue;
    rowIndex_ = static_cast<long>(i);
    if (const auto& label = leftLabel()) label->setText(entry->title.value_or(""));
    return;
  }
}

void MasterCategoryViewController::openLeftList() {
  auto navigation = navigationController();
  // Until the category list is there, a tap on the title has no effect.
  if (!tableViewDataArray_ || !navigation) return;
  // The list view is made once, with the titles and the selected row known at the first opening;
  // later openings show the same view again.
  if (!tableView_) {
    std::vector<std::string> titles;
    for (const auto& entry : *tableViewDataArray_) titles.push_back(entry->title.value_or(""));
    const double originX = middleView_ ? middleView_->frame().origin.x : 0;
    tableView_ = ui::make<WYTableview>(std::move(titles), originX, static_cast<int>(rowIndex_));
    tableView_->ZVdelegate = weakSelf();
  }
  screeView()->addSubview(tableView_);
  // Added to the navigation controller's view so that the overlay covers the bar too. The list is
  // put back into the overlay each time, because closeOverlay removes it.
  navigation->view()->addSubview(screeView());
  tableView_->animateTableView();
}

void MasterCategoryViewController::ZVTableViewDidSelectRowAtIndexPath(WYTableview&,
                                                                      const ui::IndexPath& path) {
  closeOverlay();
  // The row comes from the list view, so it is checked against the entries before it is used as an
  // index.
  if (!tableViewDataArray_ || path.row < 0 ||
      static_cast<std::size_t>(path.row) >= tableViewDataArray_->size())
    return;
  const auto& entry = (*tableViewDataArray_)[static_cast<std::size_t>(path.row)];
  auto router = VCAirPort::make();
  router->ticket()->setProductID(entry->productId);
  router->ticket()->setTitle(entry->title);
  router->ticket()->setClickProgram(entry->clickParam);
  router->setPasVC(shared_from_this());
  // The new screen reads this flag in its viewDidAppear and then takes the present one off the
  // stack, so categories chosen one after another do not pile up.
  if (auto next = std::dynamic_pointer_cast<MasterCategoryViewController>(router->pushVCWithTag(15)))
    next->needsRemovePreviousViewControllerAfterViewDidAppear = true;
}

// ---- the filter panel

void MasterCategoryViewController::requestDataWithsCenter(const std::shared_ptr<screenViewCenter>& center,
                                                          const std::shared_ptr<ScreenInfo>& info) {
  // A fresh request starts the count again. Retries call requestFilterGroups directly, since
  // passing through here would reset the count and never give up.
  filterGroupTries_ = 0;
  requestFilterGroups(center, info);
}

void MasterCategoryViewController::requestFilterGroups(const std::shared_ptr<screenViewCenter>& center,
                                                       const std::shared_ptr<ScreenInfo>& info) {
  if (!center || !info) return;
  auto weak = weakSelf();
  center->requestData(
      [weak](const std::vector<std::shared_ptr<ScreenSectionInfo>>& groups) {
        auto self = weak.lock();
        if (!self) return;
        self->rightButtonDataArray_ = groups;
        // The ordering group is not part of the reply; it is added last, so the panel shows it
        // below the filters.
        self->rightButtonDataArray_.push_back(ScreenSectionInfo::orderBySection());
        self->setRightMenuShown(true);
      },
      [weak, center, info](const std::optional<ServiceError>&) {
        auto self = weak.lock();
        if (!self) return;
        // The count before the increment picks the delay: failures 1, 2 and 3 wait 2, 4 and 8
        // seconds, and the fourth ends the attempts, so at most four requests are sent.
        const int tries = self->filterGroupTries_++;
        if (tries >= static_cast<int>(std::size(kFilterRetryDelays))) {
          self->setRightMenuShown(false);
          return;
        }
        // The timer is kept in timers_ so that the destructor can cancel a waiting retry.
        self->timers_.push_back(fnd::RunLoop::main().after(kFilterRetryDelays[tries], [weak, center, info] {
          if (auto again = weak.lock()) again->requestFilterGroups(center, info);
        }));
      },
      info->path);
}

void MasterCategoryViewController::setRightMenuShown(bool shown) {
  shouldShowShaiXuanMenu_ = shown;
  // The button goes up only once the groups are stored, which matters because the panel is built
  // from them on its first opening. Passing false changes the flag alone.
  if (shown) navigationItem()->setRightBarButtonItem(filterItem());
}

const std::shared_ptr<ui::BarButtonItem>& MasterCategoryViewController::filterItem() {
  if (!filterItem_) {
    auto button = ui::make<ui::Button>(ui::Rect{ui::Screen::bounds().width() - 30, 15, 17, 17});
    button->setBackgroundImage(ui::Image::named(kFilterImage));
    button->titleLabel()->setFont(ui::Font::system(14));
    auto weak = weakSelf();
    // The screen owns the item and the item owns the button, so a strong reference here would form
    // a cycle and the screen would never be freed.
    button->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
      if (auto self = weak.lock()) self->openFilterPanel();
    });
    filterItem_ = std::make_shared<ui::BarButtonItem>(button);
  }
  return filterItem_;
}

const std::shared_ptr<ui::View>& MasterCategoryViewController::screeView() {
  if (!screeView_) {
    auto navigation = navigationController();
    // Covers the whole navigation view when there is one, otherwise just this screen's area.
    const ui::Rect frame = navigation ? navigation->view()->bounds() : view()->bounds();
    screeView_ = ui::make<ui::View>(frame);
    screeView_->setBackgroundColor(ui::Color::clear());
    const ui::Size own = view()->bounds().size;
    // The part that dims is as large as this screen's view and sits at the bottom. With an overlay
    // 568 high and a view 504 high it starts at 64, which leaves the bar undimmed.
    screenViewContentView_ =
        ui::make<ui::View>(ui::Rect{0, frame.size.height - own.height, own.width, own.height});
    screenViewContentView_->setBackgroundColor(ui::Color::clear());
    screeView_->addSubview(screenViewContentView_);
    auto weak = weakSelf();
    auto tap = std::make_shared<ui::TapGestureRecognizer>([weak](ui::GestureRecognizer&) {
      if (auto self = weak.lock()) self->allClear();
    });
    // Touches under the overlay's tap still reach the views they land on.
    tap->cancelsTouchesInView = false;
    // Touches on the list and on the panel are theirs.
    tap->shouldReceiveTouch = [weak](const ui::Touch& touch) {
      auto self = weak.lock();
      if (!self) return false;
      for (const ui::View* inside : {static_cast<const ui::View*>(self->tableView_.get()),
                                     static_cast<const ui::View*>(self->menuView_.get())}) {
        // A list or panel that is not on show is skipped, so its old frame does not swallow taps
        // meant to close the overlay.
        if (!inside || !inside->superview()) continue;
        if (inside->bounds().contains(touch.locationIn(inside))) return false;
      }
      return true;
    };
    screeView_->addGestureRecognizer(tap);
    screeView_->setClipsToBounds(true);
  }
  // The panel may be made after the overlay, for instance when the drop-down was opened first, so
  // it is attached on access and not only at creation.
  if (menuView_ && menuView_->superview() != screeView_) screeView_->addSubview(menuView_);
  return screeView_;
}

void MasterCategoryViewController::openFilterPanel() {
  auto navigation = navigationController();
  if (!navigation) return;
  if (!menuView_) {
    // The panel is made once from the groups held now and keeps its selection object between
    // openings. It has to exist before screeView() is called below, which attaches it.
    menuView_ = ui::make<RightMenuView>(rightButtonDataArray_);
    menuView_->setClipsToBounds(true);
    menuView_->delegate = weakSelf();
  }
  navigation->view()->addSubview(screeView());
  auto menu = menuView_;
  auto content = screenViewContentView_;
  // One row per group, the ordering group included: with three groups from the reply the panel
  // opens to four row heights.
  const double height = RightMenuView::kRowHeight * static_cast<double>(rightButtonDataArray_.size());
  ui::View::animate(kOverlayAnimation, [menu, content, height] {
    ui::Rect f = menu->frame();
    f.size.height = height;
    menu->setFrame(f);
    content->setBackgroundColor(ui::Color::fromWhite(0, 0.34));
  });
}

void MasterCategoryViewController::allClear() {
  closeOverlay();
}

void MasterCategoryViewController::closeOverlay() {
  // Nothing has been opened yet, so there is nothing to close; the field is tested so that no
  // overlay is built just for closing.
  if (!screeView_) return;
  auto menu = menuView_;
  auto content = screenViewContentView_;
  auto list = tableView_;
  auto overlay = screeView_;
  ui::View::animate(
      kOverlayAnimation,
      [menu, content] {
        if (menu) {
          // Folds the panel to height 0 but leaves it in the overlay; openFilterPanel unfolds the
          // same view.
          ui::Rect f = menu->frame();
          f.size.height = 0;
          menu->setFrame(f);
        }
        if (content) content->setBackgroundColor(ui::Color::clear());
      },
      [list](bool) {
        if (list) list->displayAnimateTableView();
      });
  // The timer holds the views weakly: when this screen goes first, its timer is dropped by the
  // run loop, and a view released there while it still animates would stop the loop for good.
  std::weak_ptr<ui::View> weakOverlay = overlay;
  std::weak_ptr<WYTableview> weakList = list;
  // Fires just after the 0.15 second animation. The views stay in their fields, so the next
  // opening adds them again.
  timers_.push_back(fnd::RunLoop::main().after(kOverlayRemoveDelay, [weakOverlay, weakList] {
    if (auto shown = weakList.lock()) shown->removeFromSuperview();
    if (auto shown = weakOverlay.lock()) shown->removeFromSuperview();
  }));
}

void MasterCategoryViewController::menuViewDidSelectParam(
    RightMenuView& menu, const std::vector<std::shared_ptr<ScreenSectionInfo>>&) {
  // Default choices mean no filter: a filtered list made earlier has its parameter cleared, and
  // none is made if there was none.
  if (menu.isDefaultScreenParameters()) {
    if (auto filter = std::dynamic_pointer_cast<UIReloadViewController>(scVC_))
      filter->clearScreenParameter();
    return;
  }
  const std::string parameters = menu.selectedParameters();
  if (!scVC_) scVC_ = viewControllerWithPath(parameters);
  if (!scVC_) return;
  // Needed for the screen kept from an earlier choice, which still has the old path; a new one
  // already got it on creation.
  if (auto base = std::dynamic_pointer_cast<ZEVO_BaseViewController>(scVC_)) base->setRequestPath(parameters);
  auto filter = std::dynamic_pointer_cast<UIReloadViewController>(scVC_);
  if (filter) filter->setScreenDescriptionText(menu.selectedDescriptionText());
  // Attached once, above the carousel; later choices reuse the screen in place.
  if (!scVC_->parentViewController()) {
    addChildViewController(scVC_);
    scVC_->view()->setFrame(view()->bounds());
    scVC_->view()->setBackgroundColor(ui::Color::fromWhite(0.886, 1));
    scVC_->view()->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
    view()->addSubview(scVC_->view());
  }
  // Comes last, so that the reload runs with the new path and description set and the view in
  // place.
  if (filter) filter->reloadData();
}
