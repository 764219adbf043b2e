/*
 * Fills one table row with a winner's picture, name, commodity and time out of a loosely typed
 * JSON object. setUp makes the subviews, which layoutSubviews and fillwithObject then use
 * unchecked, so it has to run first. A fill writes every varying part again, with an empty text
 * where the data is missing, so a reused row keeps no text of its last winner.
 */
#include "src/live/RFQiangGouCell.hpp"

#include "platform/ui/Image.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/Label.hpp"
#include "src/support/BPDateFormatter.hpp"
#include "src/support/NSDateAddition.hpp"

namespace {

// A missing key and a value of another type, such as a number or null, both give an empty text.
std::string textAt(const fnd::Json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A head picture given as a text, or as a list whose first element counts.
std::string headUrlOf(const fnd::Json& object) {
  // For example ["a", "b"] gives "a", while [] and [7] give an empty text.
  auto it = object.find("headUrl");
  if (it == object.end()) return {};
  if (it->is_array()) return !it->empty() && it->front().is_string() ? it->front().get<std::string>() : std::string();
  return it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

void RFQiangGouCell::setUp() {
  ui::TableViewCell::setUp();
  imageHead_ = std::make_shared<ui::ImageView>();
  imageHead_->setContentMode(ui::ContentMode::ScaleAspectFill);
  imageHead_->setClipsToBounds(true);
  // Half the 44-point side set in layoutSubviews, so the clipped picture is a circle; change both
  // together.
  imageHead_->layer().cornerRadius = 22.0;
  img_down_ = std::make_shared<ui::ImageView>();
  img_down_->setImage(ui::Image::named(kMarkerImage));
  labelName_ = std::make_shared<ui::Label>();
  labelName_->setFont(ui::Font::system(14));
  labelName_->setTextColor(ui::Color::darkGray());
  labelCommodity_ = std::make_shared<ui::Label>();
  labelCommodity_->setFont(ui::Font::system(13));
  labelCommodity_->setTextColor(ui::Color::rgba(0.85, 0.2, 0.2));
  labelTime_ = std::make_shared<ui::Label>();
  labelTime_->setFont(ui::Font::system(12));
  labelTime_->setTextColor(ui::Color::gray());
  labelTime_->setTextAlignment(ui::TextAlignment::Right);
  for (const ui::ViewRef& v : std::initializer_list<ui::ViewRef>{img_down_, imageHead_, labelName_, labelCommodity_, labelTime_})
    contentView()->addSubview(v);
}

void RFQiangGouCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const ui::Rect b = contentView()->bounds();
  // In a row 60 high the picture spans 8 to 52 and the marker 52 to 60, centred on x = 34 like the
  // picture.
  imageHead_->setFrame({12, (b.height() - 44) / 2, 44, 44});
  // The marker joins this head picture to the next row's.
  img_down_->setFrame({33, (b.height() + 44) / 2, 2, (b.height() - 44) / 2});
  labelName_->setFrame({66, 10, b.width() - 66 - 100, 20});
  labelCommodity_->setFrame({66, 32, b.width() - 66 - 12, 18});
  labelTime_->setFrame({b.width() - 112, 10, 100, 20});
}

void RFQiangGouCell::fillwithObject(const fnd::Json& object, int type) {
  if (!object.is_object()) return;
  labelName_->setText(textAt(object, "nickName"));
  // Set on each fill, not only for the last row, since a reused cell may come with the marker
  // hidden.
  img_down_->setHidden(type == kLastRowType);
  labelCommodity_->setText("抢购成功" + textAt(object, "commodityName"));
  const std::string head = headUrlOf(object);
  imageHead_->setImageWithURL(head, ui::Image::named(kPlaceholderImage));
  // A time that gives no date clears the label.
  auto when = BPDateFormatter::dateFromString(textAt(object, "auctionTime"), 0);
  labelTime_->setText(when ? NSDateAddition::friendlyDateDescriptionFromDate(*when) : std::string());
}
