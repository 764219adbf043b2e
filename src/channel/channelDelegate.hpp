#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/foundation/Json.hpp"
#include "platform/ui/TableViewDelegate.hpp"

class MediaInfo;
class MediaSectionInfo;

// The section list's delegate: a title bar over each section (none for area codes 1 and 83),
// row heights from the area layout of each section's code, and a list that never shows room
// above its first section. Of its blocks it calls only clickMore; the others are kept for the
// owner.
class channelDelegate : public ui::TableViewDelegate, public std::enable_shared_from_this<channelDelegate> {
 public:
  static constexpr double kHeaderHeight = 36;
  static constexpr double kBannerHeight = 185;

  ui::ViewRef viewForHeaderInSection(ui::TableView& table, int section) override;
  double heightForHeaderInSection(ui::TableView& table, int section) override;
  double heightForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;
  void didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override {}
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;

  // The height of a section's row by its area layout.
  static double rowHeight(const MediaSectionInfo& section);
  // The height of a row of `items` items laid out by an area layout entry.
  static double rowHeight(const fnd::Json& entry, std::size_t items);
  // The section's header height: 0 for area codes 1 and 83, else 36.
  static double headerHeight(const MediaSectionInfo& section);

  std::vector<std::shared_ptr<MediaSectionInfo>> tableItems;
  std::function<void(const std::shared_ptr<MediaSectionInfo>& section)> clickMore;
  std::function<void(const std::shared_ptr<MediaInfo>& item)> selectCell;
  std::function<float(const ui::IndexPath& path)> cellHeight;
  std::function<void()> loadMoreData;
  std::function<void()> updateData;

 private:
  std::shared_ptr<MediaSectionInfo> sectionAt(int section) const;
};
