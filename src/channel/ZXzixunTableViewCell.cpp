/*
 * Creates the views of a news row once and places the ones that depend on its size on each layout
 * pass. setUp files the picture, texts and mark under numeric tags, and layoutSubviews finds the
 * two texts again by those tags, so the tags are what joins the two steps. Layout leaves the
 * picture and the mark in the frames they were made with.
 */
#include "src/channel/ZXzixunTableViewCell.hpp"

#include "platform/ui/ImageView.hpp"
#include "platform/ui/Label.hpp"
#include "src/kit/TWPresets.hpp"

namespace {

constexpr double kPictureWidth = 96;
constexpr double kPictureHeight = 54;
constexpr double kMargin = 8;

}  // namespace

void ZXzixunTableViewCell::setUp() {
  ui::TableViewCell::setUp();
  setBackgroundColor(ui::Color::white());
  auto picture = ui::make<TWImageView>(ui::Rect{kMargin, kMargin, kPictureWidth, kPictureHeight});
  picture->setTag(kPictureTag);
  // Aspect fill scales the picture until it covers its 96 by 54 frame, so one of another shape
  // spills over the edges; clipping cuts the spill off.
  picture->setContentMode(ui::ContentMode::ScaleAspectFill);
  picture->setClipsToBounds(true);
  contentView()->addSubview(picture);

  auto title = ui::make<ui::Label>();
  title->setTag(kTitleTag);
  title->setFont(ui::Font::boldSystem(15));
  title->setTextColor(ui::Color::fromWhite(0.2));
  title->setBackgroundColor(ui::Color::clear());
  contentView()->addSubview(title);

  auto description = ui::make<ui::Label>();
  description->setTag(kDescriptionTag);
  description->setFont(ui::Font::system(12));
  description->setTextColor(ui::Color::gray());
  description->setNumberOfLines(2);
  description->setBackgroundColor(ui::Color::clear());
  contentView()->addSubview(description);

  // Same corner as the picture, but added after it, so the mark is drawn on top.
  auto mark = ui::make<ui::Label>(ui::Rect{kMargin, kMargin, 28, 14});
  mark->setTag(kMarkTag);
  mark->setText("新");
  mark->setFont(ui::Font::system(10));
  mark->setTextAlignment(ui::TextAlignment::Center);
  mark->setTextColor(ui::Color::white());
  mark->setBackgroundColor(ui::Color::rgba(0.85, 0.2, 0.2));
  contentView()->addSubview(mark);

  line_ = ui::make<ui::View>();
  line_->setBackgroundColor(ui::Color::fromWhite(0.88));
  contentView()->addSubview(line_);
}

void ZXzixunTableViewCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const ui::Rect bounds = contentView()->bounds();
  // On a content view 320 wide the texts start at 112 and are 200 wide. Below a width of 120 the
  // difference turns negative, so it is held at 0.
  const double textX = kMargin * 2 + kPictureWidth;
  const double textWidth = std::max(0.0, bounds.width() - textX - kMargin);
  if (auto title = viewWithTag(kTitleTag)) title->setFrame({textX, kMargin, textWidth, 20});
  if (auto description = viewWithTag(kDescriptionTag)) description->setFrame({textX, kMargin + 22, textWidth, 32});
  // The hairline under the row.
  if (line_) line_->setFrame({kMargin, bounds.height() - 0.5, bounds.width() - kMargin * 2, 0.5});
}
