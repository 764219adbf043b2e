/*
 * Draws one good and its share of the grid's hairlines. configure fills in the picture and title
 * and stores the good's position; the next layoutSubviews sizes both views and passes that
 * position to updateLines, which needs the final bounds.
 */
#include "src/live/ShangpinViewCell.hpp"

#include <algorithm>

#include "src/service/ZEVO_API_Log.hpp"

namespace {

constexpr double kPadding = 10;
constexpr double kTitleHeight = 34;

std::shared_ptr<BPLine> hairline() {
  auto line = ui::make<BPLine>();
  // The lines are added to the cell itself, beside contentView; the high position keeps them drawn
  // above it.
  line->layer().zPosition = ShangpinViewCell::kLineZPosition;
  line->setAlpha(ShangpinViewCell::kLineAlpha);
  return line;
}

}  // namespace

void ShangpinViewCell::setUp() {
  ui::CollectionViewCell::setUp();
  setBackgroundColor(ui::Color::white());
  setClipsToBounds(false);
  imageView_ = ui::make<ui::ImageView>();
  imageView_->setContentMode(ui::ContentMode::ScaleAspectFit);
  contentView()->addSubview(imageView_);
  firstLabel_ = ui::make<ui::Label>();
  firstLabel_->setFont(ui::Font::system(13));
  firstLabel_->setTextColor(ui::Color::fromWhite(0.2));
  firstLabel_->setTextAlignment(ui::TextAlignment::Center);
  firstLabel_->setNumberOfLines(2);
  contentView()->addSubview(firstLabel_);
}

void ShangpinViewCell::layoutSubviews() {
  ui::CollectionViewCell::layoutSubviews();
  const ui::Rect b = bounds();
  // The picture is the largest square that leaves room for the padding and title. A cell of 150 by
  // 180 gives min(130, 126) = 126, so the title starts at 10 + 126 + 2 = 138.
  const double side = std::max(0.0, std::min(b.width() - 2 * kPadding, b.height() - 2 * kPadding - kTitleHeight));
  imageView_->setFrame({(b.width() - side) / 2, kPadding, side, side});
  firstLabel_->setFrame({kPadding, kPadding + side + 2, b.width() - 2 * kPadding, kTitleHeight});
  // index_ is -1 until configure runs, so an unfilled cell makes no lines.
  if (index_ >= 0) updateLines(index_, count_);
}

const std::shared_ptr<BPLine>& ShangpinViewCell::bottomLine() {
  if (!bottomLine_) {
    bottomLine_ = hairline();
    addSubview(bottomLine_);
  }
  return bottomLine_;
}

const std::shared_ptr<BPLine>& ShangpinViewCell::rightLine() {
  if (!rightLine_) {
    rightLine_ = hairline();
    addSubview(rightLine_);
  }
  return rightLine_;
}

void ShangpinViewCell::configure(const std::shared_ptr<MediaInfo>& good, int index, int count) {
  const std::string cover = good && good->cover() ? *good->cover() : "";
  imageView_->setImageWithURL(cover, nullptr, [cover](ui::ImageRef image) {
    if (!image) ZEVO_API_Log::info("goods", "picture not loaded: " + cover);
  });
  firstLabel_->setText(good && good->title() ? *good->title() : "");
  index_ = index;
  count_ = count;
  setNeedsLayout();
}

void ShangpinViewCell::updateLines(int i, int n) {
  const double w = bounds().width(), h = bounds().height();
  const bool left = i % 2 == 0;
  auto& bottom = bottomLine();
  // The left cell's line starts 8 in and the right cell's ends 8 early, so the two meet in the
  // middle of the row.
  bottom->setFrame({left ? kLineInset : 0, h - 1, w - kLineInset, 1});
  // The last row holds one good when n is odd, otherwise two: n = 5 hides the line for i = 4, n =
  // 4 for i = 2 and 3.
  bottom->setHidden(n % 2 == 1 ? i >= n - 1 : i >= n - 2);
  auto& right = rightLine();
  if (i <= 1)
    right->setFrame({w - 1, kLineInset, 1, h - kLineInset});
  else if (i < n - 2)
    right->setFrame({w - 1, 0, 1, h});
  else
    right->setFrame({w - 1, 0, 1, h - kLineInset});
  right->setHidden(!left);
}
