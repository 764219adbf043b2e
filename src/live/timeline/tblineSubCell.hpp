#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/ui/Font.hpp"
#include "platform/ui/Geometry.hpp"
#include "platform/ui/Image.hpp"
#include "src/home/masterCell.hpp"

class MediaInfo;

// One programme on the time line, drawn in a single pass: a past programme is its centred
// title, a live one shows how much of it has run as a green fill with the live badge, a future
// one its title over the "coming" badge; every block has a thin dark frame. A tap hands the
// programme and its type to slectTBCell.
class tblineSubCell : public masterCell {
 public:
  enum Type : std::int32_t { kPast = 0, kLive = 1, kFuture = 2 };
  // The programme (or channel) and its type.
  using SelectBlock = std::function<void(const std::shared_ptr<MediaInfo>& record, std::int32_t type)>;

  static constexpr const char* kFutureBadge = "tagjj.png";
  static constexpr const char* kLiveBadge = "live_btn.png";
  static constexpr const char* kLivePressedBadge = "live_btn_pressed.png";

  tblineSubCell(const ui::Rect& frame, std::int32_t type);  // initWithFrame:type:
  void setUp() override;

  std::int32_t tb_type() const { return tb_type_; }
  unsigned liveduration() const { return liveduration_; }
  // The width of the part of a live programme that has run; redraws.
  void setLiveduration(unsigned width);
  const ui::ImageRef& imageRef() const { return imageRef_; }
  const ui::Rect& rc_lblive() const { return rc_lblive_; }
  const ui::Rect& rc_lbfuture() const { return rc_lbfuture_; }
  const ui::Rect& rc_lbrecord() const { return rc_lbrecord_; }
  const ui::Rect& rc_ivlive() const { return rc_ivlive_; }
  const ui::Rect& rc_ivfuture() const { return rc_ivfuture_; }
  const ui::Font& titleFont() const { return titleFont_; }

  SelectBlock slectTBCell;

  void draw(ui::GraphicsContext& context, const ui::Rect& rect) override;
  void touchesBegan(const std::vector<ui::Touch>& touches) override;
  void touchesEnded(const std::vector<ui::Touch>& touches) override;
  void touchesCancelled(const std::vector<ui::Touch>& touches) override;

 protected:
  void show(const MediaInfo&) override {}
  void clear() override {}

 private:
  void setBadge(const char* name);

  ui::Rect rc_lblive_, rc_lbfuture_, rc_lbrecord_, rc_ivlive_, rc_ivfuture_;
  ui::ImageRef imageRef_;
  ui::Font titleFont_ = ui::Font::system(12);
  std::int32_t tb_type_ = kPast;
  unsigned liveduration_ = 0;
};
