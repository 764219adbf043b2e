/*
 * Splits showing a section into two steps: configuring stores it and raises drawPending_, and the
 * next layout pass fills the carousel.
 */
#include "src/home/MasterMovieKVCell.hpp"

#include <utility>

#include "platform/ui/ClassRegistry.hpp"

void MasterMovieKVCell::configureCellWithData(const std::shared_ptr<MediaSectionItemData>& section,
                                              SelectionBlock block) {
  if (section == sectionInfo) return;
  sectionInfo = section;
  selectionBlock = std::move(block);
  drawPending_ = true;
  setNeedsLayout();
  setNeedsDisplay();
}

void MasterMovieKVCell::layoutSubviews() {
  BPBaseCollectionViewCell::layoutSubviews();
  if (!drawPending_) return;
  // Lowered at once, so later layout passes, such as those after a resize, do not reload the
  // carousel. It starts raised, so a cell laid out before any configuration gets an empty
  // carousel.
  drawPending_ = false;
  if (!movieKvView) {
    movieKvView = ui::make<AreaMovieKVView>(bounds());
    movieKvView->setBackgroundColor(ui::Color::fromWhite(226.0 / 255));
    movieKvView->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
    contentView()->addSubview(movieKvView);
  }
  movieKvView->selectionBlock = selectionBlock;
  movieKvView->data = sectionInfo ? sectionInfo->data() : std::vector<std::shared_ptr<MediaItem>>{};
  movieKvView->reloadData();
}

void registerHomeCarouselCells() {
  ui::ClassRegistry::add<MasterMovieKVCell>("MasterMovieKVCell");
}
