/*
 * Assembles the common body of the profile forms: a scroll view on the screen, a table inside it
 * and a confirm button in the table's footer. The screen answers for the table's rows and events,
 * while the button's tap goes to the block passed in. The table is returned so that the caller can
 * reach it later.
 */
#include "src/account/ProfileForm.hpp"

#include <algorithm>

#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"

namespace {

const ui::Color kGround = ui::Color::rgba(0.94, 0.94, 0.94, 1);

}  // namespace

ui::ImageRef ProfileForm::buttonImage(const std::string& name) {
  auto image = ui::Image::named(name);
  // Insets of 8 on the left and right keep the ends unstretched. A missing image gives null.
  return image ? image->resizable({0, 8, 0, 8}) : nullptr;
}

std::shared_ptr<ui::TableView> ProfileForm::build(ui::ViewController& screen, double footerInset,
                                                  std::function<void()> confirm) {
  const ui::Rect bounds = screen.view()->bounds();
  auto table = ui::make<ui::TableView>(
      ui::Rect{bounds.origin.x + 10, bounds.origin.y, bounds.size.width - 20, bounds.size.height},
      ui::TableViewStyle::Grouped);
  table->setBackgroundColor(kGround);
  table->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
  auto self = screen.shared_from_this();
  // The casts give null if the screen does not implement the interface, so a screen passed in must
  // derive from both.
  table->setDataSource(std::dynamic_pointer_cast<ui::TableViewDataSource>(self));
  table->setDelegate(std::dynamic_pointer_cast<ui::TableViewDelegate>(self));

  auto footer = std::make_shared<ui::View>(ui::Rect{0, 0, bounds.size.width, 60});
  // As wide as asked, but never past the table's right edge.
  const double buttonWidth = std::min(bounds.size.width - footerInset, table->bounds().size.width - 20);
  auto button =
      std::make_shared<ui::Button>(ui::Rect{bounds.origin.x + 10, bounds.origin.y + 10, buttonWidth, 40});
  button->setTitle(kConfirmTitle);
  button->setTitleColor(ui::Color::white());
  button->titleLabel()->setFont(ui::Font::boldSystem(20));
  button->setBackgroundColor(ui::Color::clear());
  button->setBackgroundImage(buttonImage("reg_confirm_btn"));
  button->setBackgroundImage(buttonImage("reg_confirm_btn_pressed"), ui::ControlState::Selected);
  // The button keeps the block for its own lifetime; an empty one makes the tap do nothing.
  button->addTarget(ui::ControlEvent::TouchUpInside, [confirm = std::move(confirm)](ui::Control&) {
    if (confirm) confirm();
  });
  footer->addSubview(button);
  table->setTableFooterView(footer);

  auto scroll = std::make_shared<ui::ScrollView>(bounds);
  scroll->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
  scroll->setBackgroundColor(kGround);
  scroll->addSubview(table);
  screen.view()->addSubview(scroll);
  return table;
}
