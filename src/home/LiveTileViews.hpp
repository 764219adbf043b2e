#pragma once

#include <memory>

#include "src/home/masterCell.hpp"

class LiveMediaInfo;

// The live channel tiles: a picture, the distributor's name and logo, the programme's title
// and subtitle, and the "free" tag. They show live records only (the programme the record
// has selected, else the record itself); any other item leaves them as they are.
class LiveTileView : public masterCell {
 public:
  using masterCell::masterCell;
  std::shared_ptr<TWImageView> iv_media, iv_distribute, iv_Live;
  std::shared_ptr<TWLabel> lb_distribute, lb_tite, lb_subtitle;

 protected:
  // Builds the subviews at the design's frames; the free tag only with a frame.
  struct Frames {
    ui::Rect picture, logo, name, title, subtitle;
    std::optional<ui::Rect> freeTag;
    double nameFont, titleFont;
    bool boldTitle;
    double dashedLineY;
  };
  void build(const Frames& frames);
  bool accepts(const MediaInfo& item) const override;
  void show(const MediaInfo& item) override;
  void clear() override;
  // Moves the name and the logo for a new name; the base leaves them where they are.
  virtual void placeDistributor() {}
  // The name's width: its text's, at most six times its font's size.
  double nameWidth() const;
};

class LiveCellView : public LiveTileView {
 public:
  LiveCellView(const ui::Rect& frame, bool live) : LiveTileView(frame), isLive(live) {}
  void setUp() override;
  bool isLive;

 protected:
  void placeDistributor() override;
};

class ZhiboSubCell : public LiveTileView {
 public:
  using LiveTileView::LiveTileView;
  void setUp() override;

 protected:
  void placeDistributor() override;
};

// The small live tile: picture, a line with the distributor; its title goes to a label that
// is not placed in the tile.
class NewZhiboSubCell : public LiveTileView {
 public:
  using LiveTileView::LiveTileView;
  void setUp() override;
};
