/*
 * Puts the shared library row into its plain layout and fills it from a MediaInfo record; data of
 * another type leaves the row as it is.
 */
#include "src/library/MyFavoriteTableCell.hpp"

#include "src/model/MediaInfo.hpp"

void MyFavoriteTableCell::setUp() {
  LibraryRowCell::setUp();
  usePlainLayout();
}

void MyFavoriteTableCell::configureCellWithCellDatas(const std::any& data) {
  if (const auto* record = std::any_cast<std::shared_ptr<MediaInfo>>(&data)) showRecordWithLength(*record);
}
