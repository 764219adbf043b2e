#include "src/channel/ChannelCell.hpp"

#include "platform/ui/Application.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/Window.hpp"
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

void ChannelCell::setUp() {
  TWCell::setUp();
  auto window = ui::Application::shared().keyWindow();
  const double w = window ? window->bounds().size.width : ui::Screen::bounds().size.width;

  imageViewMediaImg_ = ui::make<TWImageView>(ui::Rect{10, 10, 98, 57});
  imageViewMediaImg_->layer().borderWidth = 1;
  imageViewMediaImg_->layer().borderColor = ui::Color::clear();
  imageViewMediaImg_->layer().cornerRadius = 3;
  imageViewMediaImg_->setClipsToBounds(true);
  imageViewMediaImg_->setContentMode(ui::ContentMode::ScaleAspectFit);
  contentView()->addSubview(imageViewMediaImg_);

  lblName_ = rowLabel({130, 12, w - 130, 30}, ui::Font::boldSystem(16), kTextGrey);
  lblName_->setNumberOfLines(1);
  contentView()->addSubview(lblName_);
  lblLenth_ = rowLabel({130, 40, w - 130, 30}, ui::Font::system(12), kTextGrey);
  contentView()->addSubview(lblLenth_);
  lblProductName_ = rowLabel({130, 45, w - 130, 30}, ui::Font::system(11), ui::Color::red());
  contentView()->addSubview(lblProductName_);

  setBackgroundView(std::make_shared<ui::ImageView>(ui::Image::named(kBackground)));
  auto arrow = std::make_shared<ui::ImageView>(ui::Rect{300, 31.5, 12.667, 20});
  arrow->setImage(ui::Image::named(kArrow));
  arrow->setContentMode(ui::ContentMode::ScaleAspectFit);
  contentView()->addSubview(arrow);
}

void ChannelCell::configureCellWithCellDatas(const std::any& data) {
  std::shared_ptr<MediaInfo> item;
  if (const auto* media = std::any_cast<std::shared_ptr<MediaInfo>>(&data)) item = *media;
  lblName_->setText(item ? item->title().value_or("") : std::string());
  lblLenth_->setText(item ? item->discription().value_or("") : std::string());
  imageViewMediaImg_->setImageWithURL(item ? item->pic_url().value_or("") : std::string(),
                                      ui::Image::named(kPlaceholder));
}
