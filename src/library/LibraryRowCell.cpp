/*
 * Lays out the library row and fills it from a record. setUp builds the picture, the two labels
 * and the separator once; usePlainLayout then only moves and restyles those labels, so it has to
 * come after setUp. Cells are reused for other rows, so showRecordWithLength and setRowLook set
 * their parts anew each time, also when a value is missing.
 */
#include "src/library/LibraryRowCell.hpp"

#include "platform/ui/Image.hpp"
#include "src/model/MediaInfo.hpp"
#include "src/model/MediaItem.hpp"
#include "src/support/ZEVO_Logic.hpp"

namespace {

constexpr double kRowTextLeft = 130;
constexpr double kSeparatorLeft = 133;
// Measured from the top of the 80-point row, so the line lies 3 points above its lower edge.
constexpr double kSeparatorTop = 77;

std::shared_ptr<ui::ImageView> rowPicture(const char* name) {
  auto view = ui::make<ui::ImageView>();
  view->setImage(ui::Image::named(name));
  return view;
}

}  // namespace

void LibraryRowCell::setUp() {
  TWCell::setUp();
  // A cell without a size yet is laid out for 320 points, which makes the title 320 - 130 - 10 =
  // 180 wide; the flexible width then follows the real cell.
  const double w = bounds().width() > 0 ? bounds().width() : 320;
  setBackgroundColor(groundColor());
  contentView()->setBackgroundColor(ui::Color::clear());
  iv_meida_ = ui::make<TWImageView>(ui::Rect{10, 10, 98, 57});
  iv_meida_->setContentMode(ui::ContentMode::ScaleAspectFill);
  // Aspect fill may draw beyond the 98 by 57 frame, and clipping keeps the picture off the text.
  iv_meida_->setClipsToBounds(true);
  contentView()->addSubview(iv_meida_);

  lb_title_ = ui::make<ui::Label>(ui::Rect{kRowTextLeft, 8, w - kRowTextLeft - 10, 38});
  lb_title_->setFont(ui::Font::system(14));
  lb_title_->setTextColor(ui::Color::black());
  lb_title_->setNumberOfLines(2);
  lb_title_->setBackgroundColor(ui::Color::clear());
  lb_title_->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
  contentView()->addSubview(lb_title_);

  lb_desciption_ = ui::make<ui::Label>(ui::Rect{kRowTextLeft, 48, w - kRowTextLeft - 10, 22});
  lb_desciption_->setFont(ui::Font::boldSystem(12));
  lb_desciption_->setTextColor(descriptionColor());
  lb_desciption_->setLineBreakMode(ui::LineBreakMode::TruncateTail);
  lb_desciption_->adjustsFontSizeToFitWidth = true;
  lb_desciption_->minimumScaleFactor = 0.75;
  lb_desciption_->setBackgroundColor(ui::Color::clear());
  lb_desciption_->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
  contentView()->addSubview(lb_desciption_);

  auto line = rowPicture("line_gary");
  line->setFrame({kSeparatorLeft, kSeparatorTop, w - kSeparatorLeft, 0.3});
  line->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
  contentView()->addSubview(line);
}

void LibraryRowCell::usePlainLayout() {
  lb_title_->setFrame({kRowTextLeft, 2, 200, 30});
  // Zero means no line limit, so the 30-point height alone bounds the title.
  lb_title_->setNumberOfLines(0);
  lb_title_->setAutoresizingMask(ui::Autoresize::None);
  lb_desciption_->setFrame({kRowTextLeft, 45, 200, 30});
  lb_desciption_->setTextColor(ui::Color::black());
  lb_desciption_->setAutoresizingMask(ui::Autoresize::None);
}

void LibraryRowCell::setRowLook(ui::TableViewCell& cell, int row) {
  const bool odd = row % 2 == 1;
  // Set for each row shown, because a reused cell may move from an odd row to an even one.
  cell.setBackgroundView(rowPicture(odd ? "list_deep" : "list_shallow"));
  cell.setSelectedBackgroundView(rowPicture(odd ? "list_deep_pressed" : "list_shallow_pressed"));
}

void LibraryRowCell::showPicture(ui::ImageView& view, const std::optional<std::string>& address) {
  auto placeholder = ui::Image::named(kPlaceholder);
  if (!address || address->empty() || *address == "null") {
    // A load started for the cell's earlier row could otherwise finish later and replace the
    // placeholder.
    view.cancelImageLoad();
    view.setImage(placeholder);
    return;
  }
  view.setImageWithURL(MediaItem::imagePath(*address), placeholder);
}

void LibraryRowCell::showRecordWithLength(const std::shared_ptr<MediaInfo>& record) {
  showPicture(*iv_meida_, record ? record->pic_url() : std::nullopt);
  lb_title_->setText(record ? record->title().value_or("") : std::string());
  unsigned long seconds = 0;
  if (record && record->duration()) {
    try {
      // "90" gives 90 seconds. stoul throws on text that does not start with a number or is too
      // large, and the row then shows the length as 0.
      seconds = std::stoul(*record->duration());
    } catch (const std::exception&) {
      seconds = 0;
    }
  }
  lb_desciption_->setText(ZEVO_Logic::timeBaseLineLableSC(seconds));
}
