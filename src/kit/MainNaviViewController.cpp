/*
 * Keeps up to four screens in a horizontal paging strip and holds the strip, the title strip and
 * the page indicator to one selected page. A choice from code goes through setSelectIndex, which
 * selects first and then moves the strip. A title tap or a swipe only moves the strip, and
 * scrollViewDidScroll selects the page once the offset has gone far enough. Both ways end in
 * selectPage, which sends the appearance calls and adds the page's view when it is needed. Pages
 * are to be set before the view loads.
 */
#include "src/kit/MainNaviViewController.hpp"

#include <algorithm>

#include "platform/foundation/NotificationCenter.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/BarButtonItem.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/NavigationItem.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/Window.hpp"
#include "src/kit/UIViewControllerSlideMenu.hpp"

namespace {
// Falls back to the screen width while no window is key, so a page placed that early still gets a
// real width.
double keyWindowWidth() {
  auto window = ui::Application::shared().keyWindow();
  return window ? window->bounds().width() : ui::Screen::bounds().width();
}
}  // namespace

void MainNaviViewController::loadView() {
  auto strip = ui::make<SelfNavView>(ui::Screen::bounds());
  setView(strip);
}

void MainNaviViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  const auto strip = navView();
  const double screenWidth = ui::Screen::bounds().width();
  auto& pages = strip->contentView();
  pages->setDelegate(std::dynamic_pointer_cast<ui::ScrollViewDelegate>(shared_from_this()));
  // Room for four pages side by side: on a 320-point screen the width is 1280 and the largest
  // offset 960. The zero height leaves nothing to scroll vertically.
  pages->setContentSize({screenWidth * kPages, 0});
  pages->showsHorizontalScrollIndicator = false;
  pages->showsVerticalScrollIndicator = false;
  pages->pagingEnabled = true;
  pages->scrollsToTop = false;
  pages->bounces = false;
  pages->setBackgroundColor(ui::Color::rgba(0.94, 0.94, 0.94, 1));
  pages->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);

  automaticallyAdjustsScrollViewInsets = false;
  strip->setBackgroundColor(ui::Color::clear());

  selectNav_ = ui::make<SelectNavView>(ui::Rect{60, 0, screenWidth - 120, 40});
  selectNav_->selectNavDelegate = std::dynamic_pointer_cast<SelectNavDelegate>(shared_from_this());
  selectNav_->setClipsToBounds(true);
  navigationItem()->setTitleView(selectNav_);

  // The page chosen before the view loaded, else the first.
  const unsigned chosen = selectIndex_ < pages_.size() ? selectIndex_ : 0;
  if (!pages_.empty()) selected_ = pages_.front();
  // selectPage overwrites selectIndex_, so the wanted page was copied to chosen beforehand.
  // selectNav_ must already exist here, because selectPage uses it unchecked.
  selectPage(0);

  indexPageControl_ = std::make_shared<ui::PageControl>(ui::Rect{0, 0, 80, 20});
  indexPageControl_->setBackgroundColor(ui::Color::fromWhite(0, 0.6));
  indexPageControl_->layer().cornerRadius = 2;
  indexPageControl_->setNumberOfPages(kPages);
  // The indicator only displays; touches on it are left to the strip.
  indexPageControl_->setUserInteractionEnabled(false);
  indexPageControl_->setAlpha(0);
  indexPageControl_->setCenter({strip->bounds().width() / 2, strip->bounds().height() - 50});
  strip->addSubview(indexPageControl_);

  navigationItem()->setLeftBarButtonItem(
      std::make_shared<ui::BarButtonItem>(makeBarButton(kMenuButtonTag, {5, 0, 40, 44}, "menu_icon")));
  navigationItem()->setRightBarButtonItem(std::make_shared<ui::BarButtonItem>(
      makeBarButton(kSearchButtonTag, {strip->bounds().width() - 45, 0, 40, 44}, "search_icon")));
  // Runs after the page indicator exists, so that selectPage also moves its current dot.
  if (chosen != 0) setSelectIndex(chosen);
}

std::shared_ptr<ui::Button> MainNaviViewController::makeBarButton(int tag, const ui::Rect& frame,
                                                                  const char* image) {
  auto button = std::make_shared<ui::Button>(frame);
  button->setTag(tag);
  button->setImage(ui::Image::named(image));
  button->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Center);
  button->sizeToFit();
  // The button ends up in this controller's own navigation item, so a strong capture in its action
  // would keep the controller alive in a cycle.
  std::weak_ptr<ViewController> weak = weak_from_this();
  button->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control& c) {
    if (auto self = std::static_pointer_cast<MainNaviViewController>(weak.lock())) self->toggleView(c);
  });
  return button;
}

// Derived from selected_ and not from selectIndex_, because a title tap writes selectIndex_ before
// the strip has reached that page.
unsigned MainNaviViewController::selectIndex() const {
  const auto at = std::find(pages_.begin(), pages_.end(), selected_);
  return static_cast<unsigned>(at - pages_.begin());
}

// An index beyond the pages is ignored, so the pages must be set before this is called, even for a
// choice made before the view loads.
void MainNaviViewController::setSelectIndex(unsigned index) {
  if (index >= pages_.size()) return;
  if (!isViewLoaded()) {
    selectIndex_ = index;
    return;
  }
  selectPage(index);
  // The strip shows the chosen page, without the indicator a swipe brings.
  const auto& strip = navView()->contentView();
  const double x = strip->frame().width() * index;
  if (strip->contentOffset().x != x) {
    // While this is set, scrollViewDidScroll returns before it selects a page or shows the
    // indicator. The jump is not animated, so the flag need only cover the call itself.
    placingStrip_ = true;
    strip->setContentOffset({x, strip->contentOffset().y}, false);
    placingStrip_ = false;
  }
}

void MainNaviViewController::selectPage(unsigned index) {
  if (index >= pages_.size()) return;
  // The outgoing page is told before selected_ changes, while it can still be reached through it.
  if (selected_) selected_->viewWillDisappear(false);
  selected_ = pages_[index];
  const auto strip = navView();
  const ui::ViewRef& page = selected_->view();
  // A page's view joins the strip the first time the page is selected, at its own slot: index 2 at
  // width 320 starts at x 640. On later selections it is already there and is only told that it
  // will appear.
  if (page->superview().get() != strip->contentView().get()) {
    const double width = keyWindowWidth();
    strip->addViewInCointenView(page, {width * index, 0, width, strip->frame().height()});
  } else {
    selected_->viewWillAppear(true);
  }
  selectNav_->setSelectIndex(static_cast<int>(index));
  if (indexPageControl_) indexPageControl_->setCurrentPage(static_cast<int>(index));
  selectIndex_ = index;
}

// Passes the appearance on to the selected page.
void MainNaviViewController::viewWillAppear(bool animated) {
  ui::ViewController::viewWillAppear(animated);
  if (selected_) selected_->viewWillAppear(animated);
}

void MainNaviViewController::didEndSelectNav(int index) {
  const auto i = static_cast<unsigned>(std::max(index, 0));
  auto nav = i < pages_.size() ? std::dynamic_pointer_cast<ui::NavigationController>(pages_[i]) : nullptr;
  // A tap on the title of the page already shown takes that page's navigation stack back to its
  // root. For another page the animated scroll below leads to the selection, through
  // scrollViewDidScroll.
  if (nav && pages_[i] == selected_)
    nav->popToRootViewController(true);
  else
    selectIndex_ = i;
  const auto& strip = navView()->contentView();
  strip->setContentOffset({strip->frame().width() * i, 0}, true);
}

void MainNaviViewController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  const double x = scrollView.contentOffset().x;
  const double end = scrollView.contentSize().width - scrollView.frame().width();
  // Offsets outside the strip are put back to its nearest end. At exactly 0 nothing is done: the
  // first page was already selected on the way there.
  if (x < 0) {
    scrollView.setContentOffset({0, scrollView.contentOffset().y}, false);
  } else if (x > end) {
    scrollView.setContentOffset({end, scrollView.contentOffset().y}, false);
  } else if (x > 0) {
    if (placingStrip_) return;
    // The 160 is half of a 320-point page: there offset 159 gives page 0 and 160 gives page 1. On
    // a 375-point view the change to page 1 comes at 215.
    const auto i = static_cast<unsigned>((x + 160) / view()->frame().width());
    // Scrolling calls this many times per page; without the test every step would repeat the
    // appearance calls.
    if (i != selectIndex()) selectPage(i);
    showPageView();
  }
}

void MainNaviViewController::scrollViewDidEndDragging(ui::ScrollView&, bool) {
  hiddenPageView(kIndicatorWait);
}

void MainNaviViewController::toggleView(ui::Control& button) {
  if (button.tag() == kMenuButtonTag) {
    // No drawer encloses the navigator here; the side-menu container, when there is one, opens.
    fnd::NotificationCenter::defaultCenter().post(kAddHeaderNotification);
    UIViewControllerSlideMenu::presentLeftMenuViewController(*this);
  } else if (button.tag() == kSearchButtonTag) {
    UIViewControllerSlideMenu::presentRightMenuViewController(*this);
  }
}

// Each scroll step restarts the countdown, so the indicator fades one second after the last
// movement.
void MainNaviViewController::showPageView() {
  indexPageControl_->setAlpha(1);
  hiddenPageView(kIndicatorWait);
}

void MainNaviViewController::hiddenPageView(double delay) {
  // Drops the earlier countdown, which would otherwise hide the indicator in the middle of a
  // longer swipe.
  if (hideTimer_) hideTimer_->invalidate();
  std::weak_ptr<ViewController> weak = weak_from_this();
  hideTimer_ = fnd::RunLoop::main().after(delay, [weak] {
    if (auto self = std::static_pointer_cast<MainNaviViewController>(weak.lock()))
      self->hiddenPageViewAterDelay();
  });
}

void MainNaviViewController::hiddenPageViewAterDelay() {
  hideTimer_.reset();
  // The animation holds the indicator itself, not the controller.
  ui::View::animate(kIndicatorFade, [pc = indexPageControl_] { pc->setAlpha(0); });
}
