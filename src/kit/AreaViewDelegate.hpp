#pragma once

#include <memory>
#include <string>

#include "platform/ui/Geometry.hpp"

class MediaInfo;
class MediaSectionInfo;

// What the area rows ask of their list's data source: the layout of a section, chosen by its
// area code, and its items.
class AreaViewDelegate {
 public:
  virtual ~AreaViewDelegate() = default;
  virtual long areaViewStyle(const MediaSectionInfo& section) = 0;
  virtual ui::Size areaViewCellSize(const MediaSectionInfo& section) = 0;
  virtual void didSelectAreaViewCell(const std::shared_ptr<MediaInfo>& item) = 0;
  virtual std::string areaViewCellName(const MediaSectionInfo& section) = 0;
  virtual std::size_t areaViewCellsNumber(const MediaSectionInfo& section) = 0;
  // Null past the end.
  virtual std::shared_ptr<MediaInfo> itemofIndex(std::size_t index, const MediaSectionInfo& section) = 0;
  virtual float areaViewHeight(const MediaSectionInfo& section) = 0;
  virtual std::string areaViewSubCellName(const MediaSectionInfo&) { return {}; }
  virtual ui::Size areaViewCellPaddingSize(const MediaSectionInfo&) { return {}; }
};

// A row cell that takes its list's area-view delegate, which it does not retain.
class AreaViewDelegateTaker {
 public:
  virtual ~AreaViewDelegateTaker() = default;
  virtual void setAreaviewDelegate(std::weak_ptr<AreaViewDelegate> delegate) = 0;
};

// The item at the index of the section, asked of the delegate; null without either.
inline std::shared_ptr<MediaInfo> areaItemAt(AreaViewDelegate* delegate, const MediaSectionInfo* section,
                                             std::size_t index) {
  return delegate && section ? delegate->itemofIndex(index, *section) : nullptr;
}

// A tap on the item at the index, handed to the delegate (with a null item when the section
// cannot give it).
inline void passAreaTap(AreaViewDelegate* delegate, const MediaSectionInfo* section, std::size_t index) {
  if (delegate) delegate->didSelectAreaViewCell(areaItemAt(delegate, section, index));
}
