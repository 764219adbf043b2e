#include "src/player/selectView.hpp"

#include "platform/ui/Button.hpp"
#include "platform/ui/Font.hpp"
#include "platform/ui/Image.hpp"

namespace {

std::string selectViewTitle(const fnd::Json& element) {
  if (!element.is_object()) return {};
  auto it = element.find("title");
  if (it == element.end() || it->is_null()) return {};
  return it->is_string() ? it->get<std::string>() : it->dump();
}

}  // namespace

void selectView::setUp() {
  setBackgroundColor(ui::Color::black());
}

void selectView::setData(const std::any& data) {
  const auto* info = std::any_cast<fnd::Json>(&data);
  tabBarInfo = info ? *info : fnd::Json();

  // The strip before this one is covered by the new one; it goes, leaving its buttons to be reused.
  auto previous = scrollView_;
  scrollView_ = ui::make<ui::ScrollView>();
  scrollView_->setBackgroundColor(ui::Color::black());
  scrollView_->showsHorizontalScrollIndicator = false;
  scrollView_->showsVerticalScrollIndicator = false;

  const fnd::Json* elements = nullptr;
  if (tabBarInfo.is_object()) {
    auto it = tabBarInfo.find("data");
    if (it != tabBarInfo.end() && it->is_array()) elements = &*it;
  }
  double x = kMargin, y = kMargin, contentHeight = kMargin;
  int n = 0;
  if (elements) {
    for (const auto& element : *elements) {
      ++n;
      tabBarItem = element;
      auto button = std::dynamic_pointer_cast<ui::Button>(viewWithTag(n));
      if (!button) {
        button = std::make_shared<ui::Button>();
        button->setTag(n);
      }
      button->setFrame({x, y, kButtonWidth, kButtonHeight});
      button->setTitle(selectViewTitle(element));
      button->titleLabel()->setFont(ui::Font::named("DBLCDTempBlack", 15));
      button->setTitleColor(ui::Color::white());
      button->titleLabel()->setLineBreakMode(ui::LineBreakMode::CharWrap);
      button->setBackgroundImage(ui::Image::named("btn.png"));
      scrollView_->addSubview(button);
      // The last row reaches to below its buttons, also when it is not full.
      contentHeight = y + kButtonHeight + kGap;
      x += kButtonWidth + kGap;
      if (x > kWrapX) {
        x = kMargin;
        y = button->frame().y() + kButtonHeight + kGap;
      }
    }
  }
  tabBarItem = nullptr;
  // Buttons of a longer list before this one are not shown again.
  if (previous) previous->removeFromSuperview();

  scrollView_->setFrame({0, 20, 220, 200});
  scrollView_->setContentSize({220, contentHeight});
  addSubview(scrollView_);
}
