/*
 * Builds one fixed film row, placing a poster and three labels in a container as tall as the table
 * layout's rows.
 */
#include "src/channel/ZEVO_Theater_Table_Cell.hpp"

#include "platform/ui/Image.hpp"

namespace {

std::shared_ptr<ui::Label> sampleLabel(const ui::Rect& frame, double size, const char* text) {
  auto label = ui::make<ui::Label>(frame);
  label->setFont(ui::Font::boldSystem(size));
  label->setTextColor(ui::Color::black());
  label->setText(text);
  return label;
}

}  // namespace

void ZEVO_Theater_Table_Cell::setUp() {
  ui::TableViewCell::setUp();
  auto container = ui::make<ui::View>(ui::Rect{0, 0, bounds().size.width, kHeight});
  poster_ = ui::make<ui::ImageView>(ui::Image::named("picture_bg1.png"));
  // Poster: 10 + 70 leaves 10 of the 90 points below it.
  poster_->setFrame({10, 10, 60, 70});
  title_ = sampleLabel({80, 10, 150, 40}, 14, kSampleTitle);
  tags_ = sampleLabel({80, 40, 150, 40}, 12, kSampleTags);
  score_ = sampleLabel({280, 15, 30, 30}, 16, kSampleScore);
  // The explicit ViewRef list converts image and label pointers to one type, so a single loop can
  // add them in order.
  for (const auto& view : std::initializer_list<ui::ViewRef>{poster_, title_, tags_, score_}) container->addSubview(view);
  contentView()->addSubview(container);
}
