/*
 * Builds a strip of four tab buttons over a content area and shows one order page at a time there
 * as a child controller. Loading the view creates both areas first, because the tabs and the
 * opening page are put into them. A tap goes through buttonClick to changeViewController, which
 * attaches the new page and then detaches the old one. The pages are made once and kept in a list,
 * so switching tabs swaps views rather than building pages again.
 */
#include "src/commerce/MyOrderContainterViewController.hpp"

#include <array>

#include "platform/ui/ImageView.hpp"
#include "platform/ui/Screen.hpp"
#include "src/commerce/OrderScreenRows.hpp"
#include "src/shell/UIViewControllerNavigationSetup.hpp"

namespace {

using order_rows::rgb;
using order_rows::rowWidth;

// Titles and view types are matched by position: the third tab, "待发货", goes with view type 4.
constexpr std::array<const char*, 4> kTabTitles = {"全部", "待支付", "待发货", "已发货"};
constexpr std::array<int, 4> kViewTypes = {0, 1, 4, 5};

// Appearing counts too, so a page swapped in while the screen is still coming in gets its
// appearance calls.
bool isOnScreen(const ui::ViewController& screen) {
  return screen.appearance() == ui::Appearance::Appeared || screen.appearance() == ui::Appearance::Appearing;
}

}  // namespace

void MyOrderContainterViewController::viewDidLoad() {
  BPBaseViewController::viewDidLoad();
  UIViewControllerNavigationSetup::setupCustomBackBarButtonItemWithTarget(*this);
  const ui::Rect bounds = view()->bounds();
  headerView_ = std::make_shared<ui::View>(ui::Rect{0, 0, bounds.width(), kStripHeight});
  headerView_->setBackgroundColor(ui::Color::white());
  headerView_->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
  view()->addSubview(headerView_);
  bottomView_ = std::make_shared<ui::View>(
      ui::Rect{0, kStripHeight, bounds.width(), bounds.height() - kStripHeight});
  bottomView_->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
  view()->addSubview(bottomView_);
  // Emptied first because addHeaderSubView appends; a second load would otherwise add its pages
  // behind the old ones.
  arrViewControllers_.clear();
  addHeaderSubView();
  setTitle(kTitle);
}

void MyOrderContainterViewController::addHeaderSubView() {
  const double width = ui::Screen::bounds().size.width;
  const double tabWidth = width / 4;
  // The buttons belong to headerView_, which this screen owns, so a strong pointer in their
  // handlers would form a cycle and keep the screen alive.
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  for (int i = 0; i < 4; ++i) {
    auto button = std::make_shared<ui::Button>(ui::Rect{tabWidth * i, 0, tabWidth, kStripHeight});
    button->setTitle(kTabTitles[static_cast<std::size_t>(i)]);
    button->titleLabel()->setFont(ui::Font::boldSystem(14));
    button->setTitleColor(ui::Color::black());
    button->setTitleColor(rgb(235, 38, 96), ui::ControlState::Selected);
    button->setBackgroundImage(ui::Image::named("select_menu_bg"), ui::ControlState::Selected);
    button->setTag(kFirstTabTag + i);
    auto line = std::make_shared<ui::View>(ui::Rect{0, 47, tabWidth, 1});
    line->setBackgroundColor(rgb(230, 230, 238));
    button->addSubview(line);
    button->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control& control) {
      auto self = std::dynamic_pointer_cast<MyOrderContainterViewController>(weak.lock());
      if (auto* tab = dynamic_cast<ui::Button*>(&control); self && tab) self->buttonClick(*tab);
    });
    button->setSelected(i == 0);
    headerView_->addSubview(button);
  }
  // Added after the buttons so that it lies over their upper edge.
  auto topLine = std::make_shared<ui::ImageView>(ui::Rect{0, 0, width, 2});
  topLine->setImage(ui::Image::named("top_line"));
  headerView_->addSubview(topLine);

  for (int type : kViewTypes)
    if (auto page = AllOrderViewController::make(type)) arrViewControllers_.push_back(page);
  // Page 0 agrees with the button selected above and with the initial selectIndex_ of 0.
  if (!arrViewControllers_.empty()) changeViewController(0);
}

// With tab 0 chosen, a tap on the button tagged 152 gives index 2: that button is selected, the
// one tagged 150 is deselected, and page 2 is shown.
void MyOrderContainterViewController::buttonClick(ui::Button& button) {
  const int index = button.tag() - kFirstTabTag;
  if (index < 0 || index >= 4 || index == selectIndex_) return;
  button.setSelected(true);
  // The old tab is found through selectIndex_, so this must happen before the index is overwritten
  // below.
  if (auto old = std::dynamic_pointer_cast<ui::Button>(headerView_->viewWithTag(selectIndex_ + kFirstTabTag)))
    old->setSelected(false);
  changeViewController(index);
  selectIndex_ = index;
}

void MyOrderContainterViewController::changeViewController(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= arrViewControllers_.size()) return;
  auto page = arrViewControllers_[static_cast<std::size_t>(index)];
  if (page == currentVc_) return;
  auto old = currentVc_;
  addSubViewController(page);
  // The first call has no old page. Later the new page is already in place when the old one
  // leaves, so the area is not empty in between.
  if (old) removeSubViewController(old);
  currentVc_ = page;
}

void MyOrderContainterViewController::addSubViewController(const std::shared_ptr<AllOrderViewController>& page) {
  addChildViewController(page);
  const bool shown = isOnScreen(*this);
  // The frame is set again at each attachment, so a page that was detached while the area changed
  // size fits when it returns.
  page->view()->setFrame({0, 0, bottomView_->bounds().width(), bottomView_->bounds().height()});
  if (shown) page->beginAppearanceTransition(true, false);
  bottomView_->addSubview(page->view());
  if (shown) page->endAppearanceTransition();
}

// Mirrors addSubViewController: the transition begins before the view leaves and ends after it.
// The page itself stays in arrViewControllers_ for the next visit.
void MyOrderContainterViewController::removeSubViewController(const std::shared_ptr<AllOrderViewController>& page) {
  const bool shown = isOnScreen(*this);
  if (shown) page->beginAppearanceTransition(false, false);
  page->removeFromParentViewController();
  page->view()->removeFromSuperview();
  if (shown) page->endAppearanceTransition();
}
