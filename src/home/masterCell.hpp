#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/View.hpp"
#include "src/home/TWPathIndex.hpp"
#include "src/kit/TWPresets.hpp"

class MediaInfo;

// A programme tile of the area rows: one item's picture and a few lines of text. It knows its
// place in the page and hands its place and item to selectMediaCell when tapped. Subclasses
// are the designs; the base draws the white ground with a thin grey border.
class masterCell : public ui::View {
 public:
  using SelectMediaCell =
      std::function<void(const std::shared_ptr<TWPathIndex>& location, const std::shared_ptr<MediaInfo>& media)>;

  using ui::View::View;
  void setUp() override;

  // Shows the item; the object already shown changes nothing. Null empties the tile back to
  // how it was built: no item, no picture, empty texts.
  virtual void configureCellViewWithData(const std::shared_ptr<MediaInfo>& item);
  // The tap: the place and the item to selectMediaCell, when set.
  void clickcell();

  const std::shared_ptr<MediaInfo>& media() const { return media_; }
  const std::shared_ptr<TWPathIndex>& location() const { return location_; }
  SelectMediaCell selectMediaCell;

  void draw(ui::GraphicsContext& context, const ui::Rect& rect) override;

 protected:
  // A grey of the tiles' texts, its level out of 255.
  static ui::Color textGrey(double level) { return ui::Color::fromWhite(level / 255.0); }
  // The clear ground without border of the lighter designs.
  void clearLook();
  // A label of the tile at the frame, added to it; centred unless the design says otherwise.
  std::shared_ptr<TWLabel> addLabel(const ui::Rect& frame, const ui::Font& font,
                                    ui::TextAlignment alignment = ui::TextAlignment::Center);
  std::shared_ptr<TWImageView> addPicture(const ui::Rect& frame);
  // The duration badge: white 12-point text on translucent black, hidden until an item has one.
  std::shared_ptr<TWLabel> addDurationBadge(const ui::Rect& frame);
  // A grey dashed line across the tile at y, from 4 pt in on either side.
  void setDashedLineY(double y) { dashedLineY_ = y; }

  // Whether the design shows such an item at all; one it refuses leaves the tile as it is.
  virtual bool accepts(const MediaInfo&) const { return true; }
  // What a design shows of an item, and how it empties.
  virtual void show(const MediaInfo& item) = 0;
  virtual void clear() = 0;
  // The placeholder of the design's picture.
  virtual const char* placeholder() const { return "tujian.png"; }
  void loadPicture(TWImageView& picture, const MediaInfo& item) const;

  // The badge's text for the item's duration; hides the badge when the item has none. True
  // when the badge shows.
  static bool setDuration(TWLabel& badge, const MediaInfo& item);
  static void hideDuration(TWLabel& badge);
  // The badge fitted to its text in the bottom right corner of the picture.
  static void placeDurationAtCorner(TWLabel& badge, const ui::Rect& picture);
  // "观看:<count>", "0" for an item without one.
  static std::string playCountText(const MediaInfo& item);

 private:
  std::shared_ptr<MediaInfo> media_;
  std::shared_ptr<TWPathIndex> location_ = std::make_shared<TWPathIndex>();
  std::optional<double> dashedLineY_;
};
