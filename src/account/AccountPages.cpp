/*
 * Builds and drives a two-page form: tab buttons on top, a paging scroll view under them and one
 * table per page. Calls have an order: initSlideTitleBar makes the tabs that styleTabs and
 * showPage restyle, and initScrollView makes the scroll view that makePage measures and that
 * showPage and pageAfterSwipe use. No current page is stored; it is worked out from the scroll
 * offset.
 */
#include "src/account/AccountPages.hpp"

#include <cmath>

#include "platform/ui/Image.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/Screen.hpp"

const ui::Color AccountPages::kGround = ui::Color::rgba(0.94, 0.94, 0.96, 1);

namespace {

void styleTab(ui::Button& tab, bool selected, const char* selectedImage, const char* unselectedImage) {
  tab.titleLabel()->setFont(selected ? ui::Font::boldSystem(15) : ui::Font::system(14));
  tab.setTitleColor(selected ? ui::Color::white() : ui::Color::gray());
  tab.setBackgroundImage(ui::Image::named(selected ? selectedImage : unselectedImage));
}

}  // namespace

void AccountPages::initSlideTitleBar(ui::View& view, const std::string& phoneTitle,
                                     const std::string& emailTitle, std::function<void(int page)> onTab) {
  const double screenWidth = ui::Screen::bounds().size.width;
  auto bar = std::make_shared<ui::View>(ui::Rect{0, 0, 320, 40});
  bar->setBackgroundColor(kGround);
  view.addSubview(bar);
  auto blank = std::make_shared<ui::Label>(ui::Rect{screenWidth - 100, 0, 100, 60});
  blank->setBackgroundColor(ui::Color::rgba(0.941, 0.941, 0.961, 1));
  view.addSubview(blank);

  // The tabs form a 300-wide pair centred on the screen: at width 320 they cover 10 to 160 and 160
  // to 310.
  const double left = (screenWidth - 300) / 2;
  regPhoneButton = std::make_shared<ui::Button>(ui::Rect{left, 7, 150, 30});
  regEmailButton = std::make_shared<ui::Button>(ui::Rect{left + 150, 7, 150, 30});
  regPhoneButton->setTitle(phoneTitle);
  regEmailButton->setTitle(emailTitle);
  for (int page : {0, 1}) {
    const auto& tab = page == 0 ? regPhoneButton : regEmailButton;
    tab->showsTouchWhenHighlighted = true;
    // The page is captured by value, so each tab keeps its own number after the loop, and an empty
    // onTab is skipped.
    tab->addTarget(ui::ControlEvent::TouchUpInside, [onTab, page](ui::Control&) {
      if (onTab) onTab(page);
    });
    view.addSubview(tab);
  }
  styleTabs(0);

  slideImage = std::make_shared<TWImageView>(ui::Rect{left, 37, 8, 5});
  slideImage->setImage(ui::Image::named("reg_indicator"));
  slideImage->setHidden(true);
  view.addSubview(slideImage);
}

void AccountPages::initScrollView(ui::View& view, std::weak_ptr<ui::ScrollViewDelegate> delegate) {
  const ui::Rect b = view.bounds();
  scrollView = std::make_shared<ui::ScrollView>(ui::Rect{0, 36, b.size.width, b.size.height - 30});
  scrollView->setBackgroundColor(kGround);
  scrollView->pagingEnabled = true;
  scrollView->setClipsToBounds(false);
  scrollView->setContentSize({b.size.width * 2, b.size.height - 30});
  scrollView->showsHorizontalScrollIndicator = false;
  scrollView->showsVerticalScrollIndicator = false;
  scrollView->scrollsToTop = false;
  scrollView->setDelegate(std::move(delegate));
  scrollView->setContentOffset({0, 0});
  view.addSubview(scrollView);
}

std::shared_ptr<ui::TableView> AccountPages::makePage(int page, const ui::Color& ground) const {
  const ui::Size size = scrollView->bounds().size;
  // Page 1 of a 320-wide scroll view starts at x 320, right where paging stops.
  auto table = ui::make<ui::TableView>(ui::Rect{page * size.width, 0, size.width, size.height},
                                       ui::TableViewStyle::Grouped);
  table->setBackgroundColor(ground);
  table->showsHorizontalScrollIndicator = false;
  table->showsVerticalScrollIndicator = false;
  return table;
}

void AccountPages::styleTabs(int page) const {
  styleTab(*regPhoneButton, page == 0, kPhoneSelected, kPhoneUnselected);
  // Any page other than 0 counts as the e-mail page, so exactly one tab looks selected.
  styleTab(*regEmailButton, page != 0, kEmailSelected, kEmailUnselected);
}

void AccountPages::showPage(ui::View& view, int page, const std::shared_ptr<ui::TableView>& table,
                            const std::shared_ptr<BPKeyboardManager>& keyboard) const {
  view.endEditing(true);
  styleTabs(page);
  const double x = page == 0 ? 0 : ui::Screen::bounds().size.width;
  // A local copy lets the closure hold the scroll view itself instead of this object.
  auto scroll = scrollView;
  ui::View::animate(page == 0 ? 0.1 : 0.2, [scroll, x] { scroll->setContentOffset({x, 0}); });
  if (keyboard) keyboard->setScrollView(table);
}

int AccountPages::pageAfterSwipe() const {
  const double width = scrollView->bounds().size.width;
  // Guards the division below while the scroll view has no width.
  if (width <= 0) return 0;
  // Rounds to the nearer page, the halfway point going to the later one: at width 320, offset 150
  // gives floor(-0.03) + 1 = 0 and offset 160 gives floor(0) + 1 = 1.
  return static_cast<int>(std::floor((scrollView->contentOffset().x - width / 2) / width)) + 1;
}

void AccountPages::scrollTable(const std::shared_ptr<ui::TableView>& table, double y) {
  if (!table) return;
  // The offset is absolute, so a y of 0 brings the table back to its top and repeated calls do not
  // add up.
  ui::View::animate(0.2, [table, y] { table->setContentOffset({0, y}); });
}
