/*
 * Builds a record's row once and refills it for the model it is given. setUp makes the subviews,
 * fillContent writes the texts and picks icon, button and count-down from recordType, and
 * layoutSubviews places the lot. The last two share buttonWidth: fillContent chooses it, and
 * layoutSubviews divides the row between text and button by it. setUp has to run first, because
 * the other two use the subviews without a null check.
 */
#include "src/account/HuDongTableViewCell2.hpp"

#include "platform/ui/Image.hpp"
#include "src/account/HuDongModel.hpp"

namespace {

std::shared_ptr<ui::Label> makeLabel(double size, const ui::Color& color) {
  auto label = std::make_shared<ui::Label>();
  label->setFont(ui::Font::system(size));
  label->setTextColor(color);
  label->setBackgroundColor(ui::Color::clear());
  return label;
}

}  // namespace

void HuDongTableViewCell2::setUp() {
  ui::TableViewCell::setUp();
  selectionStyle = ui::TableViewCellSelectionStyle::None;
  stateImageView = std::make_shared<ui::ImageView>();
  firstLabel = makeLabel(15, ui::Color::fromWhite(0.2));
  secondLabel = makeLabel(12, ui::Color::gray());
  thridLabel = makeLabel(11, ui::Color::gray());
  fourLabel = makeLabel(11, ui::Color::rgba(0.925, 0, 0.263));
  lastLabel = std::make_shared<RecordCountDownLabel>();
  lastLabel->setFont(ui::Font::system(11));
  lastLabel->setTextColor(ui::Color::rgba(0.925, 0, 0.263));
  stateButton = std::make_shared<ui::Button>();
  stateButton->setTitleColor(ui::Color::white());
  stateButton->titleLabel()->setFont(ui::Font::system(13));
  // The list type is spelled out because the parts have different pointer types, from which a bare
  // braced list could not deduce one.
  for (const ui::ViewRef& part : std::initializer_list<ui::ViewRef>{stateImageView, firstLabel, secondLabel,
                                                                   thridLabel, fourLabel, lastLabel, stateButton})
    contentView()->addSubview(part);
}

void HuDongTableViewCell2::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const double width = contentView()->bounds().width();
  stateImageView->setFrame({12, 12, 20, 20});
  // The text ends exactly where the button starts: at width 320 with a button of 75 the labels run
  // from 40 for 193 points to 233, which is also 320 - 12 - 75. A button of 100 shortens them to
  // 168.
  firstLabel->setFrame({40, 10, width - 52 - buttonWidth, 24});
  secondLabel->setFrame({40, 36, width - 52 - buttonWidth, 18});
  thridLabel->setFrame({40, 56, width - 52 - buttonWidth, 16});
  fourLabel->setFrame({12, 78, width - 24, 16});
  lastLabel->setFrame({12, 94, width - 24, 16});
  stateButton->setFrame({width - 12 - buttonWidth, 24, buttonWidth, 30});
}

void HuDongTableViewCell2::fillContent(const std::shared_ptr<HuDongModel>& model) {
  myModel_ = model;
  if (!model) return;
  // A missing time is written as empty text, so that a reused row does not keep the time of its
  // previous record.
  thridLabel->setText(model->auctionTime().value_or(""));
  secondLabel->setAttributedText(model->cellForPrice2());
  if (model->recordType() == 3) {
    stateImageView->setImage(ui::Image::named("bq_icon02"));
    firstLabel->setText("亲，抢拍失败了!");
    fourLabel->setHidden(true);
    lastLabel->setHidden(true);
    stateButton->setBackgroundImage(nullptr);
    stateButton->setImage(ui::Image::named("live_interact_product_tab_selected"));
    stateButton->setTitle("去商场购买");
    stateButton->setTitleColor(ui::Color::rgba(230 / 255.0, 16 / 255.0, 52 / 255.0));
    stateButton->setTintColor(ui::Color::rgba(236 / 255.0, 16 / 255.0, 52 / 255.0));
    stateButton->titleLabel()->setFont(ui::Font::system(13));
    buttonWidth = 100;
  } else {
    stateImageView->setImage(ui::Image::named("bq_icon01"));
    buttonWidth = 75;
    switch (model->recordType()) {
      case 1:
        fourLabel->setHidden(false);
        lastLabel->setHidden(false);
        fourLabel->setText(kPayNote);
        stateButton->setBackgroundImage(ui::Image::named("red_btn"));
        stateButton->setTitle("去支付");
        // Only type 1 hands the count-down label a time; types 2, 3 and 4 hide the label.
        lastLabel->totalCountTime(model->yuTime());
        break;
      case 2:
      case 4:
        fourLabel->setHidden(true);
        lastLabel->setHidden(true);
        stateButton->setBackgroundImage(ui::Image::named("gray_btn2"));
        stateButton->setTitle(model->recordType() == 2 ? "已过期" : "已付款");
        break;
      default:
        break;
    }
  }
  // buttonWidth may have changed between 75 and 100, and the frames follow it only at the next
  // layout pass.
  setNeedsLayout();
}
