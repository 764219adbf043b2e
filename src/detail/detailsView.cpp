/*
 * Fills the details tab from a programme record and fits its rows to a plain, a collapsed or a
 * variety layout. setUp creates the interface view, which the other methods rely on, and notes its
 * plain captions and row heights for restorePlainLayout. The setData with a click parameter
 * settles the layout in type_ and then calls the setData that fills the labels; called alone, that
 * one keeps the layout in force. onclick folds and unfolds the synopsis, taking the text from the
 * record kept in detailsVCInfo_.
 */
#include "src/detail/detailsView.hpp"

#include <algorithm>

#include "platform/ui/ClassRegistry.hpp"
#include "src/detail/ClickParameter.hpp"
#include "src/model/RecordValue.hpp"
#include "src/model/VideoInfo.hpp"
#include "src/support/BPDateFormatter.hpp"
#include "src/support/ZEVO_Logic.hpp"

namespace {

// The position is the area code, counted from 1: code 7 gives "香港". Inserting or reordering names
// would shift the codes after them.
constexpr std::array<const char*, 20> kAreas{"中国内地", "港澳台", "欧美",   "日韩",   "其他", "美国",   "香港",
                                             "台湾",     "日本",   "韩国",   "法国",   "英国", "德国",   "泰国",
                                             "意大利",   "西班牙", "巴西",   "印度",   "俄罗斯", "加拿大"};
// The categories shown without the people and release rows.
constexpr std::array<const char*, 3> kCollapsedCategories{"新闻", "娱乐", "时事热点"};
constexpr const char* kVarietyCategory = "综艺";

std::string replaced(std::string text, char from, const std::string& to) {
  // The search goes on behind the inserted text, so a replacement that contains the sought
  // character cannot loop for ever. "a,b,c" with "/" becomes "a/b/c".
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, 1, to);
  return text;
}

}  // namespace

void detailsView::setUp() {
  TWView::setUp();
  interface_ = std::dynamic_pointer_cast<DetailsViewInterface>(ui::ClassRegistry::makeView(DetailsViewInterface::kName));
  // The cast gives null when the registry has no such view or one of another type; the plain class
  // then stands in.
  if (!interface_) interface_ = ui::make<DetailsViewInterface>();
  ui::Rect frame = interface_->frame();
  // Only the width follows this view; the interface keeps its own origin and height.
  frame.size.width = bounds().size.width;
  interface_->setFrame(frame);
  addSubview(interface_);

  // Noted before the first record arrives. Later, a variety record could have changed the captions
  // and a collapsed one set the heights to 0, and those would be restored as plain.
  for (std::size_t i = 0; i < plainCaptions_.size(); ++i) plainCaptions_[i] = captions()[i]->text();
  plainRowHeights_ = {interface_->heightDaoyan->constant(), interface_->heightZhuYan->constant(),
                      interface_->heightShangYin->constant()};

  auto grid = interface_->collectView;
  grid->registerClassNamed(kCellInterfaceName, kCellIdentifier);
  auto self = std::dynamic_pointer_cast<detailsView>(shared_from_this());
  grid->setDelegate(std::static_pointer_cast<ui::CollectionViewDelegate>(self));
  grid->setDataSource(std::static_pointer_cast<ui::CollectionViewDataSource>(self));
  grid->setBackgroundColor(ui::Color::white());
  // The button is held by this view through interface_, so its action must not hold the view
  // strongly.
  std::weak_ptr<detailsView> weak = self;
  interface_->toggle->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
    if (auto tab = weak.lock()) tab->onclick();
  });
  // The synopsis starts unfolded, so the first press folds it.
  zhankai_ = true;
}

std::array<std::shared_ptr<ui::Label>, 5> detailsView::captions() const {
  return {interface_->labelDaoyan, interface_->labelZhuYan, interface_->labelShangYin, interface_->labelLeiXing,
          interface_->labelShiChang};
}

bool detailsView::isEmpty(const Text& value) {
  return !value || value->empty();
}

std::optional<std::string> detailsView::areaName(long code) {
  // Both ends are checked before the cast to an unsigned index: 0, negative codes and 21 give
  // nothing, 20 gives the last name.
  if (code < 1 || code > static_cast<long>(kAreas.size())) return std::nullopt;
  return kAreas[static_cast<std::size_t>(code - 1)];
}

// Undoes collapse and applyVarietyCaptions. Whatever else those two come to change must be put
// back here too, or it stays on for the next record.
void detailsView::restorePlainLayout() {
  const auto all = captions();
  for (std::size_t i = 0; i < all.size(); ++i) {
    all[i]->setHidden(false);
    all[i]->setText(plainCaptions_[i]);
  }
  interface_->heightDaoyan->setConstant(plainRowHeights_[0]);
  interface_->heightZhuYan->setConstant(plainRowHeights_[1]);
  interface_->heightShangYin->setConstant(plainRowHeights_[2]);
  for (auto* value : {&interface_->releasyears, &interface_->casts, &interface_->labeldaoyanName})
    (*value)->setHidden(false);
}

void detailsView::collapse() {
  interface_->heightDaoyan->setConstant(0);
  interface_->heightZhuYan->setConstant(0);
  interface_->heightShangYin->setConstant(0);
  for (auto* hidden : {&interface_->labelDaoyan, &interface_->labelZhuYan, &interface_->labelShangYin,
                       &interface_->releasyears, &interface_->casts, &interface_->labeldaoyanName})
    (*hidden)->setHidden(true);
  type_ = kCollapsed;
}

void detailsView::applyVarietyCaptions() {
  interface_->labelDaoyan->setText("主持人：");
  interface_->labelZhuYan->setText("嘉宾:");
  interface_->labelShiChang->setText("更新时间：");
  interface_->labelShangYin->setText("地区:");
  type_ = kVariety;
}

void detailsView::setData(const std::shared_ptr<VideoInfo>& info, const fnd::Json& clickParam) {
  // The view is reused from record to record, so the layout starts from plain each time.
  type_ = kPlain;
  detailsVCInfo_ = info;
  restorePlainLayout();
  const VideoInfo empty;
  const VideoInfo& record = info ? *info : empty;
  if (clickParam.is_null()) {
    const Text& category = record.categoryName();
    // One of the three fields being filled is enough to keep the rows here; the category below can
    // still collapse them.
    if (isEmpty(record.cast()) && isEmpty(record.releasyear()) && isEmpty(record.guests())) collapse();
    if (category && std::find(kCollapsedCategories.begin(), kCollapsedCategories.end(), *category) !=
                        kCollapsedCategories.end())
      collapse();
    if (category == kVarietyCategory) applyVarietyCaptions();
  } else {
    // With a click parameter the record's category is not consulted; a value other than kCollapsed
    // and kVariety leaves the plain layout.
    const long chosen = clickParameterValue(clickParam);
    if (chosen == static_cast<long>(kCollapsed))
      collapse();
    else if (chosen == static_cast<long>(kVariety))
      applyVarietyCaptions();
  }
  // Comes last because it reads type_ to choose between host and director, and between update time
  // and running time.
  setData(info);
}

void detailsView::setData(const std::any& data) {
  // any_cast matches the exact stored type, so a pointer to const or to a derived class is ignored
  // like other data.
  if (const auto* info = std::any_cast<std::shared_ptr<VideoInfo>>(&data)) setData(*info);
}

void detailsView::setData(const std::shared_ptr<VideoInfo>& info) {
  detailsVCInfo_ = info;
  // A null record is read as an empty one, so the labels are cleared and do not keep the previous
  // programme's text.
  const VideoInfo empty;
  const VideoInfo& record = info ? *info : empty;
  const bool variety = type_ == kVariety;
  reUpdateDetailInfoView(false);
  interface_->title->setText(record.title().value_or(""));

  // Category "A" with subcategories "B,C" gives "A/B/C"; without a category the path starts at
  // "B", with no leading slash.
  std::string path = record.categoryName().value_or("");
  if (!isEmpty(record.subcategoryName()))
    path += (path.empty() ? "" : "/") + replaced(*record.subcategoryName(), ',', "/");
  interface_->categoryNames->setText(path);

  // Guests, when there are any, take the cast's place.
  if (!isEmpty(record.guests()))
    interface_->casts->setText(*record.guests());
  else
    interface_->casts->setText(replaced(record.cast().value_or(""), ',', "  "));

  interface_->labeldaoyanName->setText((variety ? record.host() : record.director()).value_or(""));
  interface_->descriptions->setText("简介：" + record.description().value_or(""));

  if (variety) {
    const auto updated = BPDateFormatter::dateFromString(record.updatetime().value_or(""), 0);
    interface_->length->setText(updated ? BPDateFormatter::stringFromDate(*updated, 2) : std::string());
    const Text& country = record.originalcountry();
    interface_->releasyears->setText(
        (country ? areaName(record::integerValue(*country)) : std::nullopt).value_or(""));
  } else {
    const Text& lengths = record.lengths();
    // -1 stands for a missing length. The test below leaves the label empty for it, and keeps a
    // negative number from becoming a huge one in the unsigned cast.
    const long seconds = isEmpty(lengths) ? -1 : record::integerValue(*lengths);
    interface_->length->setText(
        seconds >= 0 ? ZEVO_Logic::timeBaseLineLableXQ(static_cast<unsigned long>(seconds)) : std::string());
    interface_->releasyears->setText(isEmpty(record.releasyear()) ? std::string() : *record.releasyear() + "年");
  }
  for (const auto& badge : interface_->badges) {
    badge->setClipsToBounds(true);
    badge->layer().cornerRadius = 8;
  }
  interface_->setNeedsLayout();
}

// Swaps two sets of labels for title, synopsis and length: true shows the alternative set, false
// the regular one that setData fills.
void detailsView::reUpdateDetailInfoView(bool alternative) {
  for (auto* shown : {&interface_->titlePT, &interface_->descriptionPT, &interface_->lengthPT})
    (*shown)->setHidden(!alternative);
  // The regular labels that the alternative ones stand in for.
  for (auto* regular : {&interface_->title, &interface_->descriptions, &interface_->length})
    (*regular)->setHidden(alternative);
}

// Folding empties the label as well as setting its constraints to 0, so unfolding has to fetch the
// synopsis from the record again; without a record only the heading appears.
void detailsView::onclick() {
  if (zhankai_) {
    zhankai_ = false;
    interface_->viewHeight->setConstant(0);
    interface_->descriptions->setText("");
    interface_->labelBottom->setConstant(0);
  } else {
    zhankai_ = true;
    interface_->viewHeight->setConstant(kExpandedSynopsisHeight);
    const Text description = detailsVCInfo_ ? detailsVCInfo_->description() : std::nullopt;
    interface_->descriptions->setText("简介:" + description.value_or(""));
    interface_->labelBottom->setConstant(kExpandedSynopsisBottom);
  }
  interface_->setNeedsLayout();
}

int detailsView::numberOfItemsInSection(ui::CollectionView&, int section) {
  // Only section 1 has cells; other sections are empty.
  return section == 1 ? 4 : 0;
}

std::shared_ptr<ui::CollectionViewCell> detailsView::cellForItemAtIndexPath(ui::CollectionView& grid,
                                                                            const ui::IndexPath& path) {
  return grid.dequeueReusableCellWithReuseIdentifier(kCellIdentifier, path);
}

ui::Size detailsView::sizeForItemAtIndexPath(ui::CollectionView& grid, ui::CollectionViewFlowLayout& layout,
                                             const ui::IndexPath& path) {
  if (path.section != 1) return layout.itemSize;
  // A grid 320 wide gives squares of (320 - 24) / 2 = 148, so two fit side by side with 24 points
  // left over.
  const double side = (grid.bounds().size.width - 24) / 2;
  return {side, side};
}

ui::EdgeInsets detailsView::insetForSectionAtIndex(ui::CollectionView&, ui::CollectionViewFlowLayout&, int section) {
  // In the order top, left, bottom, right: section 0 gets 5 points below, the others 8 below and 8
  // on the right.
  return section == 0 ? ui::EdgeInsets{0, 0, 5, 0} : ui::EdgeInsets{0, 0, 8, 8};
}
