#include "src/library/AppRecommendTableDataSource.hpp"

#include "platform/ui/Image.hpp"
#include "src/library/AppRecommendTableCell.hpp"
#include "src/model/MediaItem.hpp"

namespace {

// A text of the item, or none when it is absent or not text.
std::optional<std::string> itemText(const fnd::Json& item, const char* key) {
  return fnd::json::string(item, key);
}

}  // namespace

int AppRecommendTableDataSource::numberOfRowsInSection(ui::TableView&, int) {
  return recommendItems.is_array() ? static_cast<int>(recommendItems.size()) : 0;
}

std::shared_ptr<ui::TableViewCell> AppRecommendTableDataSource::cellForRowAtIndexPath(ui::TableView& table,
                                                                                     const ui::IndexPath& path) {
  auto cell = std::dynamic_pointer_cast<AppRecommendTableCell>(table.dequeueReusableCellWithIdentifier(kRowIdentifier));
  if (!cell) cell = ui::make<AppRecommendTableCell>(ui::TableViewCellStyle::Default, kRowIdentifier);
  const fnd::Json empty = fnd::Json::object();
  const auto row = static_cast<std::size_t>(path.row);
  const fnd::Json& item =
      recommendItems.is_array() && row < recommendItems.size() && recommendItems[row].is_object()
          ? recommendItems[row]
          : empty;
  cell->title()->setText(itemText(item, "title").value_or(""));
  cell->description()->setText(itemText(item, "description").value_or(""));
  // A reused row first forgets the picture of the item it showed.
  auto cover = itemText(item, "cover");
  if (cover && !cover->empty()) {
    cell->coverImage()->setImageWithURL(MediaItem::imagePath(*cover), ui::Image::named(kPlaceholder));
  } else {
    // No address: nothing is loaded, and the initial picture stays.
    cell->coverImage()->setImageWithURL("", ui::Image::named(AppRecommendTableCell::kInitialPicture));
  }
  cell->layer().contents = ui::Image::named(path.row % 2 == 1 ? kDeepRow : kShallowRow);
  return cell;
}
