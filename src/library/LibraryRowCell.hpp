#pragma once

#include <memory>
#include <string>

#include "platform/ui/ImageView.hpp"
#include "platform/ui/Label.hpp"
#include "src/kit/TWCell.hpp"
#include "src/kit/TWPresets.hpp"

class MediaInfo;

// The row of the favourites and the play history: a picture on the left, the title and a
// blue description line beside it over a thin separator, on a light grey ground.
class LibraryRowCell : public TWCell {
 public:
  static constexpr double kHeight = 80;
  static constexpr const char* kPlaceholder = "picture_bg";
  // Light grey (0.94) ground and the description's blue.
  static ui::Color groundColor() { return ui::Color::fromWhite(0.94); }
  static ui::Color descriptionColor() { return ui::Color::rgba(0.157, 0.573, 0.929, 1); }

  using TWCell::TWCell;
  void setUp() override;

  // The alternating ground of row `row` (counted from 0): deep on odd rows, shallow on even,
  // each with its pressed picture behind a selected row.
  static void setRowLook(ui::TableViewCell& cell, int row);
  // A picture address of the service (relative ones on the image base) into the image view,
  // with the placeholder until it arrives; the placeholder alone for none.
  static void showPicture(ui::ImageView& view, const std::optional<std::string>& address);

  const std::shared_ptr<TWImageView>& iv_meida() const { return iv_meida_; }
  const std::shared_ptr<ui::Label>& lb_title() const { return lb_title_; }
  const std::shared_ptr<ui::Label>& lb_desciption() const { return lb_desciption_; }

 protected:
  // The plainer layout of the older rows: the title at (130, 2), 200 by 30 and the
  // description at (130, 45), 200 by 30, without the blue.
  void usePlainLayout();
  // Picture, title and the length as a clock text.
  void showRecordWithLength(const std::shared_ptr<MediaInfo>& record);

 private:
  std::shared_ptr<TWImageView> iv_meida_;
  std::shared_ptr<ui::Label> lb_title_;
  std::shared_ptr<ui::Label> lb_desciption_;
};
