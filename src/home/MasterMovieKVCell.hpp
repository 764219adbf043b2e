#pragma once

#include <memory>

#include "src/home/AreaMovieKVView.hpp"
#include "src/home/BPBaseCollectionViewCell.hpp"
#include "src/home/MovieCarouselCell.hpp"
#include "src/model/MediaSectionItemData.hpp"

// The home collection's cell of a film section: the section's items on a film carousel. A tap
// on the centred poster calls the selection block with its item.
class MasterMovieKVCell : public BPBaseCollectionViewCell, public MovieCarouselCell {
 public:
  using SelectionBlock = MovieCarouselCell::SelectionBlock;

  explicit MasterMovieKVCell(const ui::Rect& frame = {}) : BPBaseCollectionViewCell(frame) {}

  // A section other than the one held is kept with the block and drawn again; the same
  // section changes nothing (the block of its first configuration stays).
  void configureCellWithData(const std::shared_ptr<MediaSectionItemData>& section,
                             SelectionBlock block) override;
  using BPBaseCollectionViewCell::configureCellWithData;
  void configureCellWithData(const std::shared_ptr<MediaSectionItemData>& section) {
    configureCellWithData(section, {});
  }

  std::shared_ptr<MediaSectionItemData> sectionInfo;
  // Made on the first drawing.
  std::shared_ptr<AreaMovieKVView> movieKvView;
  SelectionBlock selectionBlock;

  // The drawing pass, when one was asked for: hands the section's items to the carousel.
  void layoutSubviews() override;

 private:
  bool drawPending_ = true;
};

// Registers the film carousel cell in ui::ClassRegistry under "MasterMovieKVCell".
void registerHomeCarouselCells();
