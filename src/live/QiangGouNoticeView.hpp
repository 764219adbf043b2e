#pragma once

#include <memory>

#include "platform/ui/View.hpp"

namespace ui {
class ImageView;
class Label;
}  // namespace ui
class LiveActivityNotice;

// The auction tab's header while no activity is valid: the picture and text of the notice
// item valid now by the server's clock, or the waiting picture and the usual opening hours.
class QiangGouNoticeView : public ui::View {
 public:
  static constexpr const char* kClassName = "QiangGouNoticeView";
  static constexpr const char* kPlaceholderImage = "tujian.png";
  static constexpr const char* kWaitingImage = "live_activity_wait_logo";
  static constexpr const char* kWaitingText = "12:00 — 13:00，准时开抢";
  static constexpr double kHeight = 180;

  // A new notice view as its layout makes it, 320 points wide.
  static std::shared_ptr<QiangGouNoticeView> defaultNoticeView();

  using ui::View::View;
  void setUp() override;
  void layoutSubviews() override;

  // The notice to show, judged with the server's clock minus the device's (`timeOffset`).
  void configureCellWithData(std::shared_ptr<LiveActivityNotice> notice, double timeOffset);
  void configureCellWithData(std::shared_ptr<LiveActivityNotice> notice) { configureCellWithData(std::move(notice), 0); }

  const std::shared_ptr<LiveActivityNotice>& notice() const { return notice_; }
  double timeOffset() const { return timeOffset_; }
  const std::shared_ptr<ui::ImageView>& thumbImgV() const { return thumbImgV_; }
  const std::shared_ptr<ui::Label>& descTextLabel() const { return descTextLabel_; }

 private:
  std::shared_ptr<LiveActivityNotice> notice_;
  double timeOffset_ = 0;
  std::shared_ptr<ui::ImageView> thumbImgV_;
  std::shared_ptr<ui::Label> descTextLabel_;
};
