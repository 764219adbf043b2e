/*
 * Fits the history row to edit mode by giving both labels a fixed width on each change, and passes
 * a record on to the inherited display code.
 */
#include "src/library/PlayHistoryTableCell.hpp"

#include "platform/ui/Utf8.hpp"
#include "src/model/MediaInfo.hpp"

namespace {

void setLabelWidth(ui::Label& label, double width) {
  ui::Rect frame = label.frame();
  frame.size.width = width;
  label.setFrame(frame);
}

}  // namespace

void PlayHistoryTableCell::setUp() {
  LibraryRowCell::setUp();
  usePlainLayout();
}

void PlayHistoryTableCell::configureCellWithCellDatas(const std::any& data) {
  if (const auto* record = std::any_cast<std::shared_ptr<MediaInfo>>(&data)) showRecordWithLength(*record);
}

void PlayHistoryTableCell::setEditing(bool editing, bool animated) {
  LibraryRowCell::setEditing(editing, animated);
  if (editing) {
    setLabelWidth(*lb_title(), 150);
    setLabelWidth(*lb_desciption(), 150);
    return;
  }
  // A title over 12 characters goes back to origin (130, 6) and height 38; its width of 200 gives
  // way to 175 on the next line.
  if (ui::utf8::length(lb_title()->text()) > 12) lb_title()->setFrame({130, 6, 200, 38});
  setLabelWidth(*lb_title(), 175);
  setLabelWidth(*lb_desciption(), 175);
}
