/*
 * Copies the programme fields of either record family into one plain value, so that callers need
 * not know the class.
 */
#include "src/model/ProgrammeRecord.hpp"

#include "src/model/MediaInfo.hpp"
#include "src/model/MediaItem.hpp"

ProgrammeRecord ProgrammeRecord::of(const std::shared_ptr<DataModelSetup>& record) {
  // The cast gives null for a null record too. The values are positional and must follow the
  // struct's field order.
  if (auto info = std::dynamic_pointer_cast<MediaInfo>(record))
    return {info->contentID(), info->productID(), info->liveId(),     info->title(),
            info->categoryID(), info->contentType(), info->clickParam()};
  if (auto item = std::dynamic_pointer_cast<MediaItem>(record))
    return {item->contentId(),  item->productId(),   item->liveId(),    item->title(),
            item->categoryId(), item->contentType(), item->clickParam()};
  return {};
}
