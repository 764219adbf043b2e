/*
 * Lays out one row of the live list and fills it from a media record. setUp creates the four views
 * and must run before configureCellWithCellDatas, which writes through their pointers without
 * testing them. Configuring sets all four views on each pass, so a reused cell keeps nothing of
 * its former row.
 */
#include "src/live/LiveListViewCell.hpp"

#include "platform/ui/Image.hpp"
#include "src/model/LiveMediaInfo.hpp"
#include "src/model/MediaItem.hpp"
#include "src/support/ZEVO_Logic.hpp"

namespace {

const ui::Rect kLogo{8, 18, 56, 56};
constexpr double kTextX = 84;
constexpr double kTitleHeight = 20;
// A record made without a provider carries this text in its place; it is not a name to show.
constexpr const char* kNoValue = "null";

ui::Color textGrey() { return ui::Color::rgba(0.333, 0.333, 0.333); }

// any_cast matches the exact stored type and does not go from a derived pointer to its base, so
// both pointer types are tried. The pointer form gives null on a mismatch instead of throwing.
std::shared_ptr<MediaInfo> mediaOf(const std::any& data) {
  if (const auto* media = std::any_cast<std::shared_ptr<MediaInfo>>(&data)) return *media;
  if (const auto* live = std::any_cast<std::shared_ptr<LiveMediaInfo>>(&data)) return *live;
  return nullptr;
}

std::shared_ptr<ui::Label> label(const ui::Font& font, const ui::Color& color, ui::TextAlignment alignment) {
  auto l = std::make_shared<ui::Label>();
  l->setFont(font);
  l->setTextColor(color);
  l->setTextAlignment(alignment);
  l->setBackgroundColor(ui::Color::clear());
  return l;
}

}  // namespace

void LiveListViewCell::setUp() {
  TWCell::setUp();
  const double width = contentView()->bounds().size.width;
  iv_distribute_ = ui::make<ui::ImageView>(kLogo);
  lb_distribute_ = label(ui::Font::system(12), textGrey(), ui::TextAlignment::Center);
  lb_distribute_->setFrame({8, 68, 60, 16});
  // The frame is 60 wide and the logo 56, so the label is centred on the logo's middle, x = 8 + 28
  // = 36, and runs from 6 to 66.
  lb_distribute_->setCenter({kLogo.origin.x + kLogo.size.width / 2, lb_distribute_->center().y});
  // Both text lines hang on the logo's middle, y = 18 + 28 = 46: the title takes 26 to 46 and the
  // time 51 to 71. In a content view 320 wide they are 320 - 8 - 84 = 228 wide.
  const double logoMiddle = kLogo.origin.y + kLogo.size.height / 2;
  lb_title_ = label(ui::Font::boldSystem(16), textGrey(), ui::TextAlignment::Left);
  lb_title_->setFrame({kTextX, logoMiddle - 10 - kTitleHeight / 2, width - 8 - kTextX, kTitleHeight});
  lb_title_->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
  lb_time_ = label(ui::Font::system(12), ui::Color::rgba(60 / 255.0, 185 / 255.0, 1), ui::TextAlignment::Left);
  lb_time_->setFrame({kTextX, logoMiddle + 15 - kTitleHeight / 2, width - 8 - kTextX, kTitleHeight});
  lb_time_->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
  for (const ui::ViewRef& v :
       {ui::ViewRef(iv_distribute_), ui::ViewRef(lb_distribute_), ui::ViewRef(lb_title_), ui::ViewRef(lb_time_)})
    contentView()->addSubview(v);
}

void LiveListViewCell::configureCellWithCellDatas(const std::any& data) {
  const auto item = mediaOf(data);
  if (!item) return;
  const auto& provider = item->contentProvider();
  lb_distribute_->setText(provider && *provider != kNoValue ? *provider : std::string());
  const std::string picture = item->pic_url().value_or("");
  // An empty picture text skips imagePath and is handed over empty, together with the placeholder
  // image.
  iv_distribute_->setImageWithURL(picture.empty() ? picture : MediaItem::imagePath(picture),
                                  ui::Image::named(kPlaceholder));
  lb_title_->setText(kOnAirFormat + item->title().value_or(""));
  const auto start = ZEVO_Logic::clipTheDateBySeconds(item->startTime());
  const auto end = ZEVO_Logic::clipTheDateBySeconds(item->endTime());
  // One known time is enough to show the line: a start of 20:00 without an end gives "20:00~".
  // With neither, the label is emptied so that no lone "~" appears.
  lb_time_->setText(start || end ? start.value_or("") + "~" + end.value_or("") : std::string());
}
