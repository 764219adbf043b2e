#pragma once

#include <memory>

#include "src/home/masterCell.hpp"

// The programme tiles of the area rows, one class per design. W and H below are the tile's
// size when it is made; the frames are fixed then.

// A picture over a one-line title with a duration badge; with the play count, a bold title
// and a blue "观看:n" line under it.
class commonVCellView : public masterCell {
 public:
  commonVCellView(const ui::Rect& frame, bool withPlaycount) : masterCell(frame), withPlaycount_(withPlaycount) {}
  void setUp() override;
  // The picture shown before any item, and again when the tile is emptied.
  void setStartPicture(ui::ImageRef picture);
  std::shared_ptr<TWImageView> iv_media;
  std::shared_ptr<TWLabel> lb_media, lb_pcount, lb_duration;

 protected:
  void show(const MediaInfo& item) override;
  void clear() override;

 private:
  bool withPlaycount_;
  ui::ImageRef startPicture_;
};

// A picture 85 pt high with a one-line title and the badge at its top left; no row makes it.
class NewFourVCellView : public masterCell {
 public:
  NewFourVCellView(const ui::Rect& frame, bool /*withPlaycount*/) : masterCell(frame) {}
  void setUp() override;
  std::shared_ptr<TWImageView> iv_media;
  std::shared_ptr<TWLabel> lb_media, lb_pcount, lb_duration;

 protected:
  void show(const MediaInfo& item) override;
  void clear() override;
};

// Nothing but the picture, over the whole tile.
class NewFourVCellView2 : public masterCell {
 public:
  NewFourVCellView2(const ui::Rect& frame, bool /*withPlaycount*/) : masterCell(frame) {}
  void setUp() override;
  std::shared_ptr<TWImageView> iv_media;

 protected:
  void show(const MediaInfo& item) override;
  void clear() override;
};

// A poster with a centred grey title under it: 135 pt of picture (NewSixVCellView) or 116
// (YShiSubCell).
class NewSixVCellView : public masterCell {
 public:
  using masterCell::masterCell;
  void setUp() override;
  std::shared_ptr<TWImageView> iv_Yshi;
  std::shared_ptr<TWLabel> lb_Yshi;

 protected:
  virtual double pictureHeight() const { return 135; }
  void show(const MediaInfo& item) override;
  void clear() override;
};

class YShiSubCell : public NewSixVCellView {
 public:
  using NewSixVCellView::NewSixVCellView;

 protected:
  double pictureHeight() const override { return 116; }
};

// The lead tile of a sports row: picture, play count, bold title, a dashed rule and a
// two-line subtitle.
class YShiSubFirstCell : public masterCell {
 public:
  using masterCell::masterCell;
  void setUp() override;
  std::shared_ptr<TWImageView> iv_media;
  std::shared_ptr<TWLabel> lb_pcount, lb_tite, lb_subtitle;

 protected:
  void show(const MediaInfo& item) override;
  void clear() override;
};

// A headline banner: the picture over the whole tile.
class TouTiaoSubCell : public masterCell {
 public:
  using masterCell::masterCell;
  void setUp() override;
  std::shared_ptr<TWImageView> iv_tou;

 protected:
  const char* placeholder() const override { return "banner_bg.png"; }
  void show(const MediaInfo& item) override;
  void clear() override;
};

// A news story: a small picture on the left with its duration, the title and two lines of
// description beside it.
class ZxSubCell : public masterCell {
 public:
  using masterCell::masterCell;
  void setUp() override;
  std::shared_ptr<TWImageView> iv_media;
  std::shared_ptr<TWLabel> lb_tite, lb_subtitle, lb_duration;

 protected:
  void show(const MediaInfo& item) override;
  void clear() override;
};

// A grid placeholder of the older home layout; it shows nothing.
class ZVGridView : public masterCell {
 public:
  using masterCell::masterCell;
  ui::Size cellPadding;
  ui::Size cellSize;

 protected:
  void show(const MediaInfo&) override {}
  void clear() override {}
};
