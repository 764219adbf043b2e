/*
 * Shows one monthly order: product name, fee, payment way and end date. setUp lays fixed captions
 * and value labels side by side, and configureCellWithCellDatas fills the values from a MediaInfo.
 * The two static helpers turn the raw amount and time into text and use no cell state.
 */
#include "src/commerce/MyOrderCell.hpp"

#include <cctype>
#include <cstdio>
#include <ctime>

#include "src/model/MediaInfo.hpp"

namespace {

const ui::Color kRowGrey = ui::Color::fromWhite(0.33);

std::shared_ptr<ui::Label> rowLabel(const ui::Rect& frame, const std::string& text = {}) {
  auto label = std::make_shared<ui::Label>(frame);
  label->setFont(ui::Font::system(12));
  label->setTextColor(kRowGrey);
  label->setBackgroundColor(ui::Color::clear());
  label->setText(text);
  return label;
}

}  // namespace

void MyOrderCell::setUp() {
  TWCell::setUp();
  auto content = contentView();
  name_ = std::make_shared<ui::Label>(ui::Rect{12, 29, 90, 30});
  name_->setFont(ui::Font::boldSystem(16));
  name_->setTextColor(kRowGrey);
  name_->setTextAlignment(ui::TextAlignment::Left);
  content->addSubview(name_);
  content->addSubview(rowLabel({106, 9, 200, 30}, "包月订购："));
  content->addSubview(rowLabel({106, 27, 200, 30}, "支付方式："));
  content->addSubview(rowLabel({106, 45.4, 200, 30}, "使用时间：至"));
  // The caption's five full-width characters at 12 points take about 60, so the value starts at
  // 106 + 60 = 166. The last caption has six, hence 177.5 for the date.
  fee_ = rowLabel({166, 9, 200, 30});
  payMode_ = rowLabel({166, 27, 200, 30});
  endDate_ = rowLabel({177.5, 45.4, 140, 30});
  // The whole date with its zone fits the label's width in a slightly smaller type.
  endDate_->setNumberOfLines(1);
  endDate_->adjustsFontSizeToFitWidth = true;
  endDate_->minimumScaleFactor = 0.75;
  for (const auto& label : {fee_, payMode_, endDate_}) content->addSubview(label);
}

// The std::any must hold exactly a shared_ptr<MediaInfo>. Anything else, or a null pointer, leaves
// the earlier texts in place.
void MyOrderCell::configureCellWithCellDatas(const std::any& data) {
  const auto* holder = std::any_cast<std::shared_ptr<MediaInfo>>(&data);
  if (!holder || !*holder) return;
  const MediaInfo& item = **holder;
  name_->setText(item.productname().value_or(""));
  fee_->setText(feeText(item.money()));
  payMode_->setText(item.orders().value_or(""));
  endDate_->setText(endDateText(item.endtime()));
}

// 1500 gives "15元", 1505 gives "15.05元" and 5 gives "0.05元"; the two-digit padding keeps 1505 from
// reading as 15.5.
std::string MyOrderCell::feeText(unsigned long fen) {
  char text[48];
  if (fen % 100 == 0)
    std::snprintf(text, sizeof text, "%lu元", fen / 100);
  else
    std::snprintf(text, sizeof text, "%lu.%02lu元", fen / 100, fen % 100);
  return text;
}

// Reads the first ten characters as Unix seconds and ignores the rest, so "1700000000" and
// "1700000000123" give the same text. A missing or shorter value, or a non-digit among the ten,
// gives an empty string.
std::string MyOrderCell::endDateText(const std::optional<std::string>& pend) {
  if (!pend || pend->size() < 10) return {};
  long long seconds = 0;
  for (std::size_t i = 0; i < 10; ++i) {
    // isdigit is undefined for negative values, which the bytes of non-ASCII text can be where
    // char is signed.
    const unsigned char c = static_cast<unsigned char>((*pend)[i]);
    if (!std::isdigit(c)) return {};
    seconds = seconds * 10 + (c - '0');
  }
  const std::time_t when = static_cast<std::time_t>(seconds);
  std::tm utc{};
  if (!gmtime_r(&when, &utc)) return {};
  char text[40];
  // The fixed "+0000" is right only because gmtime_r breaks the time down in UTC.
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S +0000", &utc);
  return text;
}
