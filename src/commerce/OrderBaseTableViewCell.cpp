/*
 * Gives the order rows their common white look, creates them by registered name and remembers the
 * order they draw; subclasses extend setUp and the fillContent that takes a path, calling these
 * versions first.
 */
#include "src/commerce/OrderBaseTableViewCell.hpp"

#include "platform/ui/ClassRegistry.hpp"

void OrderBaseTableViewCell::setUp() {
  ui::TableViewCell::setUp();
  selectionStyle = ui::TableViewCellSelectionStyle::None;
  setBackgroundColor(ui::Color::white());
  contentView()->setBackgroundColor(ui::Color::white());
}

std::shared_ptr<OrderBaseTableViewCell> OrderBaseTableViewCell::loadFromNib(const std::string& name) {
  // A name registered for a cell of another class also gives null, so callers have to check the
  // result.
  return std::dynamic_pointer_cast<OrderBaseTableViewCell>(
      ui::ClassRegistry::makeCell(name, ui::TableViewCellStyle::Default, name));
}

void OrderBaseTableViewCell::fillContent(const std::shared_ptr<NewOrderModel>& order) {
  // Compares pointers, not contents: an order edited in place counts as the same one.
  if (order != myModel_) myModel_ = order;
}

void OrderBaseTableViewCell::fillContent(const std::shared_ptr<NewOrderModel>& order, const ui::IndexPath&) {
  fillContent(order);
}

std::shared_ptr<ui::Label> OrderBaseTableViewCell::addLabel(const ui::Rect& frame, const ui::Font& font,
                                                            const ui::Color& colour) {
  auto label = std::make_shared<ui::Label>(frame);
  label->setFont(font);
  label->setTextColor(colour);
  label->setBackgroundColor(ui::Color::clear());
  contentView()->addSubview(label);
  return label;
}
