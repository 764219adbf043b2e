/*
 * Turns menu rows, held as JSON objects, into table cells. The fixed looks are set once, when a
 * cell is made; the icon and title are set on every call, because a reused cell still carries
 * those of another row. The configure block runs last, so it can override both.
 */
#include "src/account/UserCenterDataSource.hpp"

#include <algorithm>

#include "platform/foundation/Json.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/TableView.hpp"
#include "src/account/PersonCenterModel.hpp"
#include "src/kit/TWCell.hpp"

namespace {

// A missing key or a value that is not a string gives an empty string, so get is reached only for
// a string.
std::string menuTextOf(const fnd::Json& row, const char* key) {
  auto it = row.find(key);
  return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

std::shared_ptr<ui::TableViewCell> UserCenterDataSource::cellForRowAtIndexPath(ui::TableView& table,
                                                                               const ui::IndexPath& path) {
  auto cell = table.dequeueReusableCellWithIdentifier(cellIdentifier);
  if (!cell) {
    cell = ui::make<TWCell>(ui::TableViewCellStyle::Value1, cellIdentifier);
    cell->textLabel()->setTextColor(ui::Color::white());
    cell->textLabel()->setFont(ui::Font::boldSystem(15));
    cell->textLabel()->setBackgroundColor(ui::Color::clear());
    cell->detailTextLabel()->setFont(ui::Font::boldSystem(16));
    auto arrow = std::make_shared<ui::ImageView>(ui::Rect{0, 0, 10, 14});
    arrow->setImage(ui::Image::named(kArrowImage));
    cell->setAccessoryView(arrow);
    cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
    cell->setBackgroundColor(ui::Color::clear());
    // From x 60 to the cell's end, whatever width the list gives the cell later.
    auto line =
        std::make_shared<ui::ImageView>(ui::Rect{60, 44, std::max(0.0, cell->bounds().width() - 60), 0.3});
    line->setImage(ui::Image::named(kLineImage));
    // In a cell 320 wide the line starts 260 wide, then stretches with the cell while its left
    // edge stays at 60.
    line->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
    line->setTag(kLineTag);
    cell->addSubview(line);
  }
  const std::any item = itemAtIndexPath(path);
  // The pointer form of any_cast gives null for an item of another type instead of throwing; entry
  // then refers to the empty object. Both item and empty must outlive entry, which is only a
  // reference.
  const auto* row = std::any_cast<fnd::Json>(&item);
  const fnd::Json empty = fnd::Json::object();
  const fnd::Json& entry = row && row->is_object() ? *row : empty;
  cell->imageView()->setImage(ui::Image::named(menuTextOf(entry, PersonCenterModel::kImageKey)));
  cell->textLabel()->setText(menuTextOf(entry, PersonCenterModel::kTitleKey));
  if (cellConfigureBlock) cellConfigureBlock(cell, item);
  return cell;
}
