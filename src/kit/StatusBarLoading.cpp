/*
 * Keeps one process-wide status bar window and switches it between two loading animations, a page
 * control stepped by a repeating timer and a dot indicator that animates itself. Dot settings are
 * stored in fields as well as pushed to whichever view exists, so a view built later by a style
 * change can pick them up. Showing and hiding start and stop the animation of the current style
 * together with the window's visibility.
 */
#include "src/kit/StatusBarLoading.hpp"

#include <mutex>

#include "src/kit/StatusBarOverlay.hpp"

namespace {
std::mutex classLock;
std::shared_ptr<StatusBarLoading> instance;
}  // namespace

std::shared_ptr<StatusBarLoading> StatusBarLoading::alloc() {
  std::lock_guard lock(classLock);
  // The null result tells sharedInstance() that the overlay already exists, so setUp() is run only
  // by the call that created it.
  if (instance) return nullptr;
  instance = std::make_shared<StatusBarLoading>(Token{});
  return instance;
}

std::shared_ptr<StatusBarLoading> StatusBarLoading::sharedInstance() {
  {
    // The inner scope releases the lock before alloc() takes it again; std::mutex is not
    // recursive, so holding it across that call would be undefined behaviour.
    std::lock_guard lock(classLock);
    if (instance) return instance;
  }
  auto made = alloc();
  if (made) made->setUp();
  std::lock_guard lock(classLock);
  return instance;
}

StatusBarLoading::StatusBarLoading(Token) : ui::Window(StatusBarOverlay::statusBarFrame()) {}

void StatusBarLoading::setUp() {
  StatusBarOverlay::setUpWindow(*this);
  // The style field starts at -1, so this first call passes the equality check and builds the dot
  // indicator, which the setters below then update.
  setLoadingStyle(1);
  setDotColor(ui::Color::white());
  setDotRadius(2.5);
  setDotCount(3);
}

void StatusBarLoading::setLoadingStyle(int style) {
  if (style == style_) return;
  style_ = style;
  if (style == 1) {
    // The page dots go with their timer; shown, the overlay goes on loading in the new style.
    stopPageControlAnimating();
    if (pageControl_) pageControl_->removeFromSuperview();
    pageControl_.reset();
    addCustomLoading();
    if (!isHidden()) customLoading_->startAnimating();
  } else if (style == 0) {
    if (customLoading_) customLoading_->removeFromSuperview();
    customLoading_.reset();
    addPageControl();
    if (!isHidden()) startPageControlAnimating();
  }
}

void StatusBarLoading::setDotColor(const ui::Color& color) {
  dotColor_ = color;
  if (customLoading_) customLoading_->setDotColor(color);
  if (pageControl_) pageControl_->currentPageIndicatorTintColor = color;
}

void StatusBarLoading::setDotRadius(double radius) {
  dotRadius_ = radius;
  if (customLoading_) customLoading_->setDotRadius(radius);
}

void StatusBarLoading::setDotCount(unsigned count) {
  dotCount_ = count;
  if (customLoading_) customLoading_->setNumberOfDots(count);
  if (pageControl_) pageControl_->setNumberOfPages(static_cast<int>(count));
}

void StatusBarLoading::show() {
  setHidden(false);
  if (style_ == 0)
    startPageControlAnimating();
  else if (style_ == 1 && customLoading_)
    customLoading_->startAnimating();
}

void StatusBarLoading::hide() {
  if (style_ == 0)
    stopPageControlAnimating();
  else if (style_ == 1 && customLoading_)
    customLoading_->stopAnimating();
  setHidden(true);
}

void StatusBarLoading::hideAfterDelay(double seconds) {
  std::weak_ptr<View> weak = weak_from_this();
  hideTimer_ = fnd::RunLoop::main().after(seconds, [weak] {
    if (auto self = std::static_pointer_cast<StatusBarLoading>(weak.lock())) self->hide();
  });
}

void StatusBarLoading::startPageControlAnimating() {
  // A second start while the timer runs is ignored, so repeated show() calls never stack timers
  // and speed up the dots.
  if (timer_) return;
  std::weak_ptr<View> weak = weak_from_this();
  timer_ = fnd::RunLoop::main().schedule(kPageStep, true, [weak] {
    if (auto self = std::static_pointer_cast<StatusBarLoading>(weak.lock())) self->pageControlValueChanged();
  });
}

void StatusBarLoading::pageControlValueChanged() {
  if (!pageControl_ || pageControl_->numberOfPages() <= 0) return;
  // The modulo wraps the last dot to the first: with 5 pages, page 4 gives (4 + 1) % 5 = 0. The
  // guard above keeps the divisor from being zero.
  pageControl_->setCurrentPage((pageControl_->currentPage() + 1) % pageControl_->numberOfPages());
}

void StatusBarLoading::stopPageControlAnimating() {
  if (timer_) timer_->invalidate();
  // Clearing the reference lets the next start pass its running-timer check.
  timer_.reset();
}

void StatusBarLoading::addCustomLoading() {
  customLoading_ = std::make_shared<DotActivityIndicator>(ui::Rect{0, 0, 320, 10});
  // Replays the stored settings, since the setters may have run while no indicator existed.
  customLoading_->setDotColor(dotColor_);
  customLoading_->setDotRadius(dotRadius_);
  customLoading_->setNumberOfDots(dotCount_);
  customLoading_->setCenter(bounds().center());
  addSubview(customLoading_);
}

void StatusBarLoading::addPageControl() {
  pageControl_ = std::make_shared<ui::PageControl>(ui::Rect{0, 0, 320, 20});
  pageControl_->setNumberOfPages(kPages);
  pageControl_->currentPageIndicatorTintColor = dotColor_;
  pageControl_->setUserInteractionEnabled(false);
  addSubview(pageControl_);
}
