/*
 * Builds the view's gradient, picture and two labels once in setUp, then places them on each
 * layout pass. setUp must run before the first layout, which uses the members without null checks.
 * Sizes are measured afresh each time, so a changed text or image is centred correctly at the next
 * layout.
 */
#include "src/player/AirplayActiveView.hpp"

#include "platform/ui/TextMeasure.hpp"

namespace {

const char* const kAirplayFontName = "DINRoundCompPro";

std::shared_ptr<ui::Label> airplayLabel(const char* text, double size, double white) {
  auto label = std::make_shared<ui::Label>();
  label->setText(text);
  label->setFont(ui::Font::named(kAirplayFontName, size));
  label->setTextColor(ui::Color::fromWhite(white));
  label->setBackgroundColor(ui::Color::clear());
  return label;
}

ui::Size airplayTextSize(const ui::Label& label) {
  return ui::measureText(label.text(), label.font());
}

}  // namespace

void AirplayActiveView::setUp() {
  gradientLayer = ui::Layer::make<ui::GradientLayer>();
  gradientLayer->colors = {ui::Color::fromWhite(0.22), ui::Color::fromWhite(0.09)};
  gradientLayer->locations = {0, 1};
  // Index 0 puts the gradient behind the picture and labels.
  layer().insertSublayer(gradientLayer, 0);

  displayImageView = std::make_shared<ui::ImageView>(ui::Image::named("airplay-display.png"));
  addSubview(displayImageView);
  titleLabel = airplayLabel("Airplay", 20, 0.5);
  addSubview(titleLabel);
  descriptionLabel = airplayLabel("This video is playing elsewhere", 14, 0.36);
  addSubview(descriptionLabel);
}

void AirplayActiveView::layoutSubviews() {
  ui::View::layoutSubviews();
  const ui::Rect area = bounds();
  gradientLayer->frame = area;

  const auto* picture = displayImageView->image().get();
  // Without an image the size is zero and the texts are centred alone.
  ui::Size pictureSize = picture ? picture->size() : ui::Size{};
  if (area.height() < kShortHeight) pictureSize = {pictureSize.width / 2, pictureSize.height / 2};
  const ui::Size titleSize = airplayTextSize(*titleLabel);
  const ui::Size descriptionSize = airplayTextSize(*descriptionLabel);

  // Top of the block. With height 400, picture 100, title 24 and description 16 it is 200 - 70 =
  // 130, so the title starts at 230 and the description at 230 + 24 - 8 = 246.
  const double g = area.height() / 2 - (pictureSize.height + titleSize.height + descriptionSize.height) / 2;
  auto centred = [&](const ui::Size& size, double top) {
    return ui::Rect{(area.width() - size.width) / 2, top, size.width, size.height};
  };
  displayImageView->setFrame(centred(pictureSize, g));
  titleLabel->setFrame(centred(titleSize, g + pictureSize.height));
  descriptionLabel->setFrame(centred(descriptionSize, titleLabel->frame().y() + titleSize.height - 8));
}
