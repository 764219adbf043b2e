/*
 * Builds the details tab from plain labels, a button and a collection view, and stacks them top to
 * bottom by hand. setUp makes the views and the height constants once; layoutSubviews then reads
 * those constants and places everything from a running y. Changing a constant marks the view for
 * layout, so a caller reshapes the tab through the constants and not by setting frames, which the
 * next pass would overwrite.
 */
#include "src/detail/DetailsViewInterface.hpp"

#include <algorithm>


namespace {

const ui::Color kCaptionColor = ui::Color::fromWhite(0.5);
const ui::Color kValueColor = ui::Color::rgba(0.2, 0.2, 0.2, 1);
const ui::Color kBadgeColors[] = {ui::Color::rgba(0.95, 0.45, 0.15), ui::Color::rgba(0.2, 0.55, 0.9),
                                  ui::Color::rgba(0.85, 0.25, 0.3), ui::Color::rgba(0.4, 0.65, 0.25)};
constexpr double kMargin = 10;
constexpr double kCaptionWidth = 76;

std::shared_ptr<ui::Label> label(ui::View& parent, const std::string& text, const ui::Font& font,
                                 const ui::Color& color) {
  auto made = ui::make<ui::Label>();
  made->setText(text);
  made->setFont(font);
  made->setTextColor(color);
  made->setBackgroundColor(ui::Color::clear());
  made->setLineBreakMode(ui::LineBreakMode::TruncateTail);
  parent.addSubview(made);
  return made;
}

}  // namespace

// An equal value returns early, so repeated calls cost no layout pass. If the owner is already
// gone, the value is stored and nothing else happens.
void LayoutConstant::setConstant(double constant) {
  if (constant == constant_) return;
  constant_ = constant;
  if (auto owner = owner_.lock()) owner->setNeedsLayout();
}

// Has to run before the first layout pass, because layoutSubviews dereferences the labels, the
// grid and the constants without checking them.
void DetailsViewInterface::setUp() {
  setBackgroundColor(ui::Color::white());
  setAutoresizingMask(ui::Autoresize::FlexibleWidth);
  const ui::Font valueFont = ui::Font::system(14);
  title = label(*this, "", ui::Font::boldSystem(17), ui::Color::black());
  titlePT = label(*this, "", ui::Font::boldSystem(17), ui::Color::black());
  labelLeiXing = label(*this, "类型：", valueFont, kCaptionColor);
  categoryNames = label(*this, "", valueFont, kValueColor);
  labelDaoyan = label(*this, "导演：", valueFont, kCaptionColor);
  labeldaoyanName = label(*this, "", valueFont, kValueColor);
  labelZhuYan = label(*this, "主演：", valueFont, kCaptionColor);
  casts = label(*this, "", valueFont, kValueColor);
  labelShangYin = label(*this, "上映：", valueFont, kCaptionColor);
  releasyears = label(*this, "", valueFont, kValueColor);
  labelShiChang = label(*this, "时长：", valueFont, kCaptionColor);
  length = label(*this, "", valueFont, kValueColor);
  lengthPT = label(*this, "", valueFont, kValueColor);
  for (std::size_t i = 0; i < badges.size(); ++i) {
    badges[i] = label(*this, kBadgeTexts[i], ui::Font::system(11), ui::Color::white());
    badges[i]->setTextAlignment(ui::TextAlignment::Center);
    badges[i]->setBackgroundColor(kBadgeColors[i]);
  }
  toggle = ui::make<ui::Button>();
  toggle->setTitle("简介 ▾");
  toggle->setTitleColor(ui::Color::rgba(0.2, 0.45, 0.8));
  toggle->titleLabel()->setFont(ui::Font::system(13));
  addSubview(toggle);
  descriptions = label(*this, "", ui::Font::system(13), kValueColor);
  descriptions->setNumberOfLines(0);
  descriptions->setLineBreakMode(ui::LineBreakMode::WordWrap);
  descriptionPT = label(*this, "", ui::Font::system(13), kValueColor);
  descriptionPT->setNumberOfLines(0);
  // These lie on the same frames as title, descriptions and length, so showing one means hiding
  // its counterpart, or the two texts overlap.
  for (auto* alternative : {&titlePT, &descriptionPT, &lengthPT}) (*alternative)->setHidden(true);

  auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
  collectView = ui::make<ui::CollectionView>(ui::Rect{}, layout);
  addSubview(collectView);

  // The view owns the constants and they point back at it; a weak pointer avoids a cycle that
  // would keep the view alive. It is taken here because weak_from_this needs a shared owner, which
  // does not exist yet in the constructor.
  std::weak_ptr<View> self = weak_from_this();
  heightDaoyan = std::make_shared<LayoutConstant>(kRowHeight, self);
  heightZhuYan = std::make_shared<LayoutConstant>(kRowHeight, self);
  heightShangYin = std::make_shared<LayoutConstant>(kRowHeight, self);
  viewHeight = std::make_shared<LayoutConstant>(kSynopsisHeight, self);
  labelBottom = std::make_shared<LayoutConstant>(kSynopsisBottom, self);
}

// With the starting constants the five rows run from y 38 to 158, the badges stand at 164, the
// synopsis at 190 and the grid at 190 + 146 + 10 = 346, which leaves it 274 of 620 points.
void DetailsViewInterface::layoutSubviews() {
  const double w = bounds().size.width;
  const double valueX = kMargin + kCaptionWidth;
  double y = 8;
  title->setFrame({kMargin, y, w - 2 * kMargin, 26});
  titlePT->setFrame(title->frame());
  y += 30;
  // A row of a caption and its value, as high as its constant.
  auto row = [&](const std::shared_ptr<ui::Label>& caption, const std::shared_ptr<ui::Label>& value,
                 double height) {
    caption->setFrame({kMargin, y, kCaptionWidth, height});
    value->setFrame({valueX, y, w - valueX - kMargin, height});
    y += height;
  };
  row(labelLeiXing, categoryNames, kRowHeight);
  // A constant of 0 closes its row, and everything below moves up by the 24 points it took.
  row(labelDaoyan, labeldaoyanName, heightDaoyan->constant());
  row(labelZhuYan, casts, heightZhuYan->constant());
  row(labelShangYin, releasyears, heightShangYin->constant());
  row(labelShiChang, length, kRowHeight);
  lengthPT->setFrame(length->frame());
  y += 6;
  // A step of 50 leaves 10 points between badges 40 wide: they start at 10, 60, 110 and 160.
  for (std::size_t i = 0; i < badges.size(); ++i) badges[i]->setFrame({kMargin + 50.0 * i, y, 40, 18});
  toggle->setFrame({w - kMargin - 64, y - 4, 64, 26});
  y += 26;
  // The synopsis from the top of its area, never taller than the area.
  const double area = viewHeight->constant();
  const double textHeight = descriptions->sizeThatFits({w - 2 * kMargin, 0}).height;
  descriptions->setFrame({kMargin, y, w - 2 * kMargin, std::min(area, textHeight)});
  descriptionPT->setFrame(descriptions->frame());
  // Moves on by the whole area, not by the text height, so a short synopsis does not pull the grid
  // up. Raising viewHeight shows more text and pushes the grid down.
  y += area + labelBottom->constant();
  // The floor of 0 keeps the grid's height from going negative when the view is shorter than the
  // content above it.
  collectView->setFrame({0, y, w, std::max(0.0, bounds().size.height - y)});
}
