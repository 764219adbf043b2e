/*
 * Builds the subviews of a programme row and fills them from a MediaInfo. build must run first,
 * because it stores the picture and the labels in the struct's fields and show writes through
 * those fields without checking them. The arrow is held only by the content view, and the
 * background is handed to the caller without being added.
 */
#include "src/channel/ChannelRowViews.hpp"

#include "platform/ui/Image.hpp"
#include "platform/ui/ImageView.hpp"
#include "src/model/MediaInfo.hpp"

namespace {

const ui::Color kTextGrey = ui::Color::rgba(1.0 / 3, 1.0 / 3, 1.0 / 3, 1.0);

std::shared_ptr<ui::Label> rowLabel(const ui::Rect& frame, const ui::Font& font, const ui::Color& color) {
  auto label = ui::make<ui::Label>(frame);
  label->setFont(font);
  label->setTextColor(color);
  label->setBackgroundColor(ui::Color::clear());
  label->setLineBreakMode(ui::LineBreakMode::TruncateTail);
  return label;
}

}  // namespace

ui::ViewRef ChannelRowViews::build(ui::View& content, const LabelFrames& frames) {
  imageViewMediaImg = ui::make<TWImageView>(ui::Rect{10, 10, 98, 57});
  imageViewMediaImg->layer().borderWidth = 1;
  imageViewMediaImg->layer().borderColor = ui::Color::clear();
  imageViewMediaImg->layer().cornerRadius = 3;
  // Without clipping, the corner radius would round the layer's border but not the picture drawn
  // inside it.
  imageViewMediaImg->setClipsToBounds(true);
  imageViewMediaImg->setContentMode(ui::ContentMode::ScaleAspectFit);
  content.addSubview(imageViewMediaImg);

  lblName = rowLabel(frames.name, ui::Font::boldSystem(16), kTextGrey);
  lblName->setNumberOfLines(1);
  content.addSubview(lblName);
  lblLenth = rowLabel(frames.lenth, ui::Font::system(12), kTextGrey);
  content.addSubview(lblLenth);
  lblProductName = rowLabel(frames.productName, ui::Font::system(11), ui::Color::red());
  content.addSubview(lblProductName);

  auto arrow = std::make_shared<ui::ImageView>(ui::Rect{300, 31.5, 12.667, 20});
  arrow->setImage(ui::Image::named(kArrow));
  arrow->setContentMode(ui::ContentMode::ScaleAspectFit);
  content.addSubview(arrow);
  return std::make_shared<ui::ImageView>(ui::Image::named(kBackground));
}

// The picture and both text labels are written on each call, with empty strings when there is no
// item, so a reused row keeps none of its former programme's text. The pointer form of any_cast
// answers null for another type instead of throwing, and a null MediaInfo pointer takes the same
// path.
void ChannelRowViews::show(const std::any& data) {
  std::shared_ptr<MediaInfo> item;
  if (const auto* media = std::any_cast<std::shared_ptr<MediaInfo>>(&data)) item = *media;
  lblName->setText(item ? item->title().value_or("") : std::string());
  lblLenth->setText(item ? item->discription().value_or("") : std::string());
  imageViewMediaImg->setImageWithURL(item ? item->pic_url().value_or("") : std::string(),
                                     ui::Image::named(kPlaceholder));
}
