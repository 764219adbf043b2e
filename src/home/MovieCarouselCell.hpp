#pragma once

#include <functional>
#include <memory>

#include "src/model/MediaItem.hpp"
#include "src/model/MediaSectionItemData.hpp"

// What the home collection asks of the film carousel cell ("MasterMovieKVCell", made through
// the class registry): the section's content, and the block a tapped poster goes to.
class MovieCarouselCell {
 public:
  using SelectionBlock = std::function<void(const std::shared_ptr<MediaItem>&)>;
  virtual ~MovieCarouselCell() = default;
  virtual void configureCellWithData(const std::shared_ptr<MediaSectionItemData>& data,
                                     SelectionBlock selectionBlock) = 0;
};
