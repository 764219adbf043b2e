#pragma once

#include <memory>

#include "platform/ui/ImageView.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/Layer.hpp"
#include "platform/ui/View.hpp"

// Shown in place of the video while it plays on another screen: a dark gradient with a
// display picture, "Airplay" and "This video is playing elsewhere" centred as one block. The
// picture shows at half its size when the view is less than 300 points high. Made with
// ui::make<AirplayActiveView>(frame).
class AirplayActiveView : public ui::View {
 public:
  static constexpr double kShortHeight = 300;

  using ui::View::View;
  void setUp() override;
  void layoutSubviews() override;

  std::shared_ptr<ui::GradientLayer> gradientLayer;
  std::shared_ptr<ui::ImageView> displayImageView;
  std::shared_ptr<ui::Label> titleLabel, descriptionLabel;
};
