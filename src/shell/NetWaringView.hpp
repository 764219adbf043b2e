/*
 * Declares a notice whose three subviews are created in setUp and can be reached through read-only
 * accessors.
 */
#pragma once

#include <memory>

#include "platform/ui/ImageView.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/View.hpp"

// The no-network notice: a picture and one line under it. It takes no touches.
class NetWaringView : public ui::View {
 public:
  // The Chinese text is itself the key that is looked up for the localised line.
  static constexpr const char* kTextKey = "无法连接到网络，请检查网络配置！";
  static constexpr const char* kImageName = "netwaring.png";

  explicit NetWaringView(const ui::Rect& frame = {});
  void setUp() override;

  // Null until setUp has run, like the two below. Callers can change the view but not replace it.
  const std::shared_ptr<ui::ImageView>& backgroundImageView() const { return background_; }
  const std::shared_ptr<ui::ImageView>& pictureView() const { return picture_; }
  const std::shared_ptr<ui::Label>& label() const { return label_; }

 private:
  std::shared_ptr<ui::ImageView> background_;
  std::shared_ptr<ui::ImageView> picture_;
  std::shared_ptr<ui::Label> label_;
};
