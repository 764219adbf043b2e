/*
 * Draws one coupon as a table row. setUp builds the picture and four labels once;
 * configureCellWithData only stores the record and requests a layout, and layoutSubviews turns the
 * stored record into texts, colours and a ticket picture. The three static text functions work on
 * the record's raw strings alone, so they can be called without a cell.
 */
#include "src/commerce/DHTableViewCell.hpp"

#include <cstdio>

#include "platform/ui/Image.hpp"
#include "platform/ui/Screen.hpp"
#include "src/model/RecordValue.hpp"
#include "src/support/BPDateFormatter.hpp"

namespace {

const ui::Color kTicketRowGrey = ui::Color::fromWhite(0.859);
constexpr unsigned long kStampStyle = 0;  // "yyyy-MM-dd HH:mm:ss"
constexpr unsigned long kDayStyle = 1;    // "yyyy-MM-dd"

// Cuts a full time stamp down to its day. A stamp that doesn't parse gives nullopt, which
// validityText treats as a missing bound.
std::optional<std::string> dayOf(const std::string& stamp) {
  auto date = BPDateFormatter::dateFromString(stamp, kStampStyle);
  if (!date) return std::nullopt;
  return BPDateFormatter::stringFromDate(*date, kDayStyle);
}

// The ticket stretches along a narrow band near its right end, keeping the stub and the
// perforation as drawn.
ui::ImageRef ticket(const char* name) {
  auto image = ui::Image::named(name);
  if (!image) return nullptr;
  const double w = image->size().width;
  // The left inset w - 40 and the right inset 30 leave a band 10 wide to stretch: for a picture
  // 300 wide, that is 260 to 270.
  return image->resizable({0, w - 40, 0, 30});
}

}  // namespace

void DHTableViewCell::setUp() {
  ui::TableViewCell::setUp();
  // The frames are worked out from the screen's width, not the cell's own. The flexible widths
  // below then let the picture and the three right-hand labels follow later size changes.
  const double w = ui::Screen::bounds().size.width;
  setBackgroundColor(kTicketRowGrey);
  contentView()->setBackgroundColor(kTicketRowGrey);
  selectionStyle = ui::TableViewCellSelectionStyle::None;
  backImageView = std::make_shared<ui::ImageView>(ui::Rect{10, 6, w - 20, 78});
  backImageView->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
  contentView()->addSubview(backImageView);
  auto label = [&](const ui::Rect& frame, const ui::Font& font) {
    auto l = std::make_shared<ui::Label>(frame);
    l->setFont(font);
    l->setBackgroundColor(ui::Color::clear());
    contentView()->addSubview(l);
    return l;
  };
  numLabel = label({14, 24, 92, 40}, ui::Font::boldSystem(24));
  numLabel->setTextAlignment(ui::TextAlignment::Center);
  numLabel->setTextColor(ui::Color::white());
  numLabel->adjustsFontSizeToFitWidth = true;
  // Starting at 116 with width w - 132, these labels end at w - 16, which is 6 inside the ticket's
  // right edge at w - 10.
  numeLabel = label({116, 14, w - 132, 20}, ui::Font::boldSystem(15));
  numeLabel->setTextColor(ui::Color::black());
  titleLabel = label({116, 38, w - 132, 16}, ui::Font::system(12));
  titmetitleLabel = label({116, 58, w - 132, 16}, ui::Font::system(12));
  for (const auto& l : {numeLabel, titleLabel, titmetitleLabel}) {
    l->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
    l->adjustsFontSizeToFitWidth = true;
  }
}

void DHTableViewCell::configureCellWithData(const std::shared_ptr<DHItemModel>& item) {
  // Records match when they are the same object or equal in value; on a match the old pointer is
  // kept. Layout is requested either way, so a record changed in place is drawn again. Passing
  // null drops the stored record.
  const bool same = item_ == item || (item_ && item && *item_ == *item);
  if (!same) item_ = item;
  setNeedsLayout();
}

void DHTableViewCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  // A default record stands in for a missing one, so each pass sets every text and a reused row
  // can't keep the previous coupon's.
  const DHItemModel empty;
  const DHItemModel& item = item_ ? *item_ : empty;
  numLabel->setText(amountText(item.infoFreeStr));
  numeLabel->setText(item.infoNameStr);
  titleLabel->setText(scopeText(item.infoScopeStr));
  titmetitleLabel->setText(validityText(item.infoStratStr, item.infoEndStr));
  const bool usable = item.valid();
  backImageView->setImage(ticket(usable ? kUsableImage : kUnusableImage));
  const ui::Color text = usable ? ui::Color::black() : ui::Color::lightGray();
  titleLabel->setTextColor(text);
  titmetitleLabel->setTextColor(text);
}

std::string DHTableViewCell::amountText(const std::string& fee) {
  const long fen = record::integerValue(fee);
  char text[48];
  // Whole yuan are printed without decimals. "2050" leaves a remainder of 50 and gives "￥20.50",
  // while "2000" gives "￥20".
  if (fen % 100 == 0)
    std::snprintf(text, sizeof text, "￥%ld", fen / 100);
  else
    std::snprintf(text, sizeof text, "￥%.2f", static_cast<double>(fen) / 100.0);
  return text;
}

std::string DHTableViewCell::scopeText(const std::string& scope) {
  return std::string("使用范围: ") + (record::integerValue(scope) == 1 ? kLiveShop : kNoLimit);
}

std::string DHTableViewCell::validityText(const std::string& start, const std::string& end) {
  const auto from = dayOf(start);
  const auto to = dayOf(end);
  // The both-dates case must be tested first, or the single-date branches would swallow it. A
  // readable start with an unreadable end falls through to the "起" form. The last return carries
  // no "使用时间: " prefix.
  if (from && to) return "使用时间: " + *from + "~" + *to;
  if (from) return "使用时间: " + *from + "起";
  if (to) return "使用时间: 至" + *to;
  return kNoLimit;
}
