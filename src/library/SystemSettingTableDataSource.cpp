/*
 * Fills the playback settings list from the user defaults and writes switch changes back. Values
 * are read afresh whenever a row is asked for, so reloading the table is enough to show a stored
 * change. Switch rows use recycled cells, while the two quality rows live in members of the data
 * source.
 */
#include "src/library/SystemSettingTableDataSource.hpp"

#include "platform/foundation/UserDefaults.hpp"
#include "platform/ui/TableView.hpp"
#include "src/library/SystemSettingTableCell.hpp"

std::shared_ptr<ui::TableViewCell> SystemSettingTableDataSource::cellForRowAtIndexPath(
    ui::TableView& table, const ui::IndexPath& path) {
  // Rows 5 and 6 must be picked out before the range check, which accepts only the five indexes 0
  // to 4 of kSwitchRows.
  if (path.row == 5) return qualityCell(cellThreeG_, kThreeGText, kThreeGKey, kThreeGDefault);
  if (path.row == 6) return qualityCell(cellWIFI_, kWIFIText, kWIFIKey, kWIFIDefault);
  if (path.row < 0 || path.row >= static_cast<int>(kSwitchRows.size())) return nullptr;
  const SwitchRow& row = kSwitchRows[static_cast<std::size_t>(path.row)];
  // The cast yields null for an empty queue as well as for a cell of another type, and both lead
  // to a new cell.
  auto cell = std::dynamic_pointer_cast<SystemSettingTableCell>(table.dequeueReusableCellWithIdentifier(kCellIdentifier));
  if (!cell) cell = ui::make<SystemSettingTableCell>(ui::TableViewCellStyle::Default, kCellIdentifier);
  cell->leftLabel()->setText(row.text);
  const auto& control = cell->rightSwitch();
  // A recycled cell still carries the handler from its last use; without this, handlers would pile
  // up and one change would be stored several times.
  control->removeAllTargets();
  // The tag is how switchIsChanged finds the key again: 102 leads to "AUTO_PLAY_NEXT".
  control->setTag(row.tag);
  control->addTarget(ui::ControlEvent::ValueChanged,
                     [](ui::Control& sender) { switchIsChanged(static_cast<ui::Switch&>(sender)); });
  control->setOn(fnd::UserDefaults::standard().boolForKey(row.key));
  cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
  return cell;
}

std::shared_ptr<SystemThreeGTableCell> SystemSettingTableDataSource::qualityCell(
    std::shared_ptr<SystemThreeGTableCell>& kept, const char* text, const char* key, const char* fallback) {
  // `kept` refers to the caller's member, so the first call fills that member and later calls only
  // refresh its texts.
  if (!kept) kept = ui::make<SystemThreeGTableCell>(ui::TableViewCellStyle::Value1, kCellIdentifier);
  kept->subtitleLabel()->setText(text);
  kept->ClarityLabel()->setText(fnd::UserDefaults::standard().string(key).value_or(fallback));
  return kept;
}

void SystemSettingTableDataSource::switchIsChanged(ui::Switch& sender) {
  for (const auto& row : kSwitchRows) {
    if (row.tag != sender.tag()) continue;
    fnd::UserDefaults::standard().setBool(row.key, sender.isOn());
    return;
  }
}
