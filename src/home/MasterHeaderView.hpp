#pragma once

#include <functional>
#include <memory>

#include "platform/ui/Color.hpp"
#include "src/kit/TWPresets.hpp"
#include "src/kit/TWView.hpp"

class MediaSectionInfo;

// The title bar of a section of the older table layout: the section's picture and name, and at
// the right its "more" link ("<name>  >>"), shown only when the section has one. A thin grey
// line is drawn down the bar at x = 18. Both buttons hand the section to selectMoreBlock.
class MasterHeaderView : public TWView {
 public:
  using SelectMoreBlock = std::function<void(const std::shared_ptr<MediaSectionInfo>& section)>;
  static constexpr const char* kBarImage = "master_tittle.png";
  static constexpr double kLineX = 18;

  MasterHeaderView(const ui::Rect& frame, const ui::Color& color) : TWView(frame), headercolor_(color) {}
  void setUp() override;

  // A MediaSectionInfo; anything else, or the section already shown, changes nothing.
  void setData(const std::any& data) override;
  void clickMore();
  void draw(ui::GraphicsContext& context, const ui::Rect& rect) override;

  const std::shared_ptr<TWImageView>& iv_header() const { return iv_header_; }
  const std::shared_ptr<TWLabel>& lb_header() const { return lb_header_; }
  const std::shared_ptr<TWButton>& leftBT() const { return leftBT_; }
  const std::shared_ptr<TWButton>& bt_header() const { return bt_header_; }
  const ui::Color& headercolor() const { return headercolor_; }
  const std::shared_ptr<MediaSectionInfo>& sectionInfo() const { return sectionInfo_; }
  SelectMoreBlock selectMoreBlock;

 private:
  std::shared_ptr<TWImageView> iv_header_;
  std::shared_ptr<TWLabel> lb_header_;
  std::shared_ptr<TWButton> leftBT_;
  std::shared_ptr<TWButton> bt_header_;
  ui::Color headercolor_;
  std::shared_ptr<MediaSectionInfo> sectionInfo_;
};
