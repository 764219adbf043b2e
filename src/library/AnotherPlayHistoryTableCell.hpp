#pragma once

#include <any>
#include <string>

#include "src/library/LibraryRowCell.hpp"

// A history row: the picture, the title, and where the programme was left ("已看至:02:05"),
// or for a live channel when it was last watched ("上次观看时间:2014-12-29 21:30:00", in the
// device's zone).
class AnotherPlayHistoryTableCell : public LibraryRowCell {
 public:
  static constexpr const char* kClassName = "AnotherPlayHistoryTableCell";
  static constexpr const char* kWatchedToFormat = "已看至:";
  static constexpr const char* kLastWatchedText = "上次观看时间:";
  static constexpr const char* kTimePattern = "yyyy-MM-dd HH:mm:ss";

  using LibraryRowCell::LibraryRowCell;
  // A MediaInfo record.
  void configureCellWithCellDatas(const std::any& data) override;

  // The description of a record.
  static std::string descriptionOf(const MediaInfo& record);
};
