/*
 * Turns a page dictionary into tag buttons and table rows, and passes taps on to the owner's
 * blocks. setUp has to run before setData, because it makes the table and the data source and
 * delegate that setData fills. The first page also makes the tag buttons; later pages reuse them
 * and replace the titles and rows. selectTag_ links the parts: it picks the section whose channels
 * are shown and the button that is highlighted. A tap on another tag leaves it alone until the
 * owner runs the completion handed to ChangeTab.
 */
#include "src/live/LiveView.hpp"

#include "platform/ui/Application.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/Window.hpp"
#include "src/kit/TWPresets.hpp"
#include "src/live/LiveListViewCell.hpp"
#include "src/live/LiveViewModel.hpp"
#include "src/model/MediaInfo.hpp"
#include "src/model/MediaSectionInfo.hpp"

namespace {

// The tag buttons before the first page comes: their names until the tags' own replace them.
constexpr const char* kTagNames[] = {"卫视", "地方", "体育", "sth"};
// Matched to kTagNames by position; the fourth name has no picture, so its button stays plain.
constexpr const char* kTagImages[] = {"tag_lefts@2x.png", "tag_mid@2x.png", "tag_right@2x.png"};
constexpr unsigned kNamedButtons = 3;  // buttons with a picture and a white background

// Without a key window, the screen's width is used instead.
double keyWindowWidth() {
  auto window = ui::Application::shared().keyWindow();
  return window ? window->bounds().size.width : ui::Screen::bounds().size.width;
}

ui::Color highlightRed() { return ui::Color::rgba(0.988, 0, 0.114); }

}  // namespace

void LiveView::setUp() {
  TWView::setUp();
  const ui::Rect b = bounds();
  // shared_from_this needs a shared pointer that already owns the view, so this wiring cannot move
  // into a constructor.
  auto self = std::static_pointer_cast<LiveView>(shared_from_this());
  scroll_kv_ = ui::make<LoopBannerView>(ui::Rect{b.origin.x + 8, b.origin.y + 6, b.size.width - 16, kBannerHeight});
  scroll_kv_->setDataource(std::static_pointer_cast<LoopBannerViewDatasource>(self));
  scroll_kv_->setDelegate(std::static_pointer_cast<LoopBannerViewDelegate>(self));
  scroll_kv_->setCurrentPage(0);
  addSubview(scroll_kv_);
  scroll_kv_->setHidden(true);

  setBackgroundColor(ui::Color::rgba(0.94, 0.94, 0.94));
  const double width = keyWindowWidth();
  auto strip = ui::make<ui::ImageView>(ui::Image::named(kStripImage));
  strip->setFrame({0, 6, width, kTagHeight});
  addSubview(strip);
  strip->setHidden(true);

  // The top edge is the strip's offset plus its height, 6 + 45 = 51. The bottom edge falls 19
  // points above the view's, since 51 + (height - 70) = height - 19.
  liveTableView_ = ui::make<ui::TableView>(ui::Rect{0, 51, width, b.size.height - 70}, ui::TableViewStyle::Plain);
  liveTableView_->setBackgroundColor(ui::Color::white());
  liveTableView_->separatorStyle = ui::TableViewCellSeparatorStyle::None;
  tableDataSource_ = std::make_shared<liveViewDataSource>(
      kCellIdentifier, TableDataSource::cellClassOf<LiveListViewCell>(),
      [](const std::shared_ptr<ui::TableViewCell>& cell, const std::any& item) {
        if (auto row = std::dynamic_pointer_cast<LiveListViewCell>(cell)) row->configureCellWithCellDatas(item);
      });
  tableDelegate_ = std::make_shared<TableDelegate>();
  tableDelegate_->cellHeight = [](const ui::IndexPath&) { return static_cast<float>(kRowHeight); };
  // The view owns the delegate that stores this closure, so a strong capture would form a cycle
  // and keep both alive.
  std::weak_ptr<LiveView> weak = self;
  tableDelegate_->selectCell = [weak](const ui::IndexPath&, const std::any& item) {
    auto view = weak.lock();
    if (!view || !view->liveBlock) return;
    // any_cast matches the exact type: a row stored as a pointer to a derived class would be
    // ignored here. showChannels stores the elements of mediaList() as they are.
    if (const auto* media = std::any_cast<std::shared_ptr<MediaInfo>>(&item)) view->liveBlock(*media);
  };
  liveTableView_->setDataSource(tableDataSource_);
  liveTableView_->setDelegate(tableDelegate_);
  addSubview(liveTableView_);
}

// Button tags are kFirstTagButton plus the index, so index 2 is looked up as 4446. A view of
// another class under that tag also gives null.
std::shared_ptr<ui::Button> LiveView::tagButton(unsigned index) {
  return std::dynamic_pointer_cast<ui::Button>(viewWithTag(kFirstTagButton + static_cast<int>(index)));
}

void LiveView::setData(const std::any& data) {
  const auto* page = std::any_cast<LiveViewModel::PageDictionary>(&data);
  // Data of another type leaves the banner, tags and rows as they were.
  if (!page) return;
  // Cleared first, so that a page without a banner section does not keep the previous one.
  kvSection_.reset();
  if (auto it = page->find(LiveViewModel::kBannerKey); it != page->end())
    if (const auto* banner = std::any_cast<std::shared_ptr<MediaSectionInfo>>(&it->second)) kvSection_ = *banner;
  scroll_kv_->reloadData();
  tagArray_.clear();
  if (auto it = page->find(LiveViewModel::kTagsKey); it != page->end())
    if (const auto* tags = std::any_cast<LiveViewModel::TagList>(&it->second)) tagArray_ = *tags;
  // Button 0 shows whether the buttons exist yet: rejustTabs does not remove it, because it
  // returns early when there are no tags.
  if (!tagButton(0)) {
    setupTags();
    setSelectButton(selectTag_);
  }
  // A selection past the new tags, such as index 2 with two tags, leaves the rows and button
  // titles unchanged.
  if (selectTag_ >= tagArray_.size()) return;
  showChannels(tagArray_[selectTag_]);
  scroll_kv_->reloadData();
  rejustTabs();
}

void LiveView::setTagList(const std::shared_ptr<MediaSectionInfo>& tag) { showChannels(tag); }

void LiveView::showChannels(const std::shared_ptr<MediaSectionInfo>& tag) {
  std::vector<std::any> rows;
  if (tag)
    for (const auto& media : tag->mediaList()) rows.emplace_back(media);
  // The data source and the delegate each hold their own copy of the rows. Both must get the same
  // list before the reload, or a tap could report a different item from the one drawn.
  tableDataSource_->tableItems = rows;
  tableDelegate_->tableItems = std::move(rows);
  liveTableView_->reloadData();
}

// Moves the selection and the highlight without asking the owner for channels or changing the
// rows.
void LiveView::setSelectTag(unsigned index) {
  selectTag_ = index;
  setSelectButton(index);
}

void LiveView::setSelectButton(unsigned index) {
  // Before any tags are known, the buttons with pictures are the ones to reset. Resetting them all
  // before highlighting one keeps two from looking selected.
  const std::size_t count = tagArray_.empty() ? kNamedButtons : tagArray_.size();
  for (unsigned i = 0; i < count; ++i) {
    auto button = tagButton(i);
    if (!button) continue;
    button->titleLabel()->setFont(ui::Font::system(14));
    button->setTitleColor(ui::Color::gray());
    button->setBackgroundImage(nullptr);
    if (i < kNamedButtons) button->setBackgroundColor(ui::Color::white());
  }
  auto chosen = tagButton(index);
  // The old highlight is already gone here, so an index without a button leaves none highlighted.
  if (!chosen) return;
  if (index < kNamedButtons) chosen->setBackgroundImage(ui::Image::named(kSelectedImage));
  chosen->titleLabel()->setFont(ui::Font::boldSystem(14));
  chosen->setTitleColor(highlightRed());
}

void LiveView::setupTags() {
  const double width = bounds().size.width;
  std::weak_ptr<LiveView> weak = std::static_pointer_cast<LiveView>(shared_from_this());
  for (unsigned i = 0; i < std::size(kTagNames); ++i) {
    // With a width of 300 the buttons start at 0, 101 and 202, one point apart, and the fourth at
    // 303, beyond the right edge.
    auto button = ui::make<TWButton>(ui::Rect{i * (width / 3 + 1), 0, width / 3, kTagHeight});
    button->setTitle(kTagNames[i]);
    button->setTitleColor(ui::Color::gray());
    button->titleLabel()->setFont(ui::Font::system(14));
    button->setBackgroundColor(ui::Color::clear());
    if (i < std::size(kTagImages)) button->setBackgroundImage(ui::Image::named(kTagImages[i]));
    button->setTag(kFirstTagButton + static_cast<int>(i));
    button->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control& control) {
      if (auto view = weak.lock()) view->switchToOtherTag(static_cast<ui::Button&>(control));
    });
    button->setHidden(i == std::size(kTagNames) - 1);
    addSubview(button);
  }
}

void LiveView::rejustTabs() {
  if (tagArray_.empty()) return;
  // With two tags, button 2 is taken away. The loop stops at the buttons with pictures and does
  // not touch the hidden fourth.
  for (unsigned i = static_cast<unsigned>(tagArray_.size()); i < kNamedButtons; ++i)
    if (auto button = tagButton(i)) button->removeFromSuperview();
  for (unsigned j = 0; j < tagArray_.size(); ++j)
    if (auto button = tagButton(j)) button->setTitle(tagArray_[j]->sectionName().value_or(""));
}

void LiveView::switchToOtherTag(ui::Button& button) {
  const int tag = button.tag();
  if (tag == static_cast<int>(selectTag_) + kFirstTagButton) return;
  const unsigned index = static_cast<unsigned>(tag - kFirstTagButton);
  // Without an owner's block nobody can load the new channels, so the selection stays where it is.
  if (!ChangeTab) return;
  std::weak_ptr<LiveView> weak = std::static_pointer_cast<LiveView>(shared_from_this());
  // The owner may run the completion after a request, when the view could be gone, hence the weak
  // pointer.
  ChangeTab(
      [weak, index] {
        auto view = weak.lock();
        if (!view) return;
        view->setSelectButton(index);
        view->selectTag_ = index;
      },
      index);
}

void LiveView::showTBLineView() {
  if (showTBLine) showTBLine();
}

// ---- the banner

std::shared_ptr<MediaInfo> LiveView::bannerItem(long index) const {
  // The sign is checked before the cast to an unsigned type. A null result makes pageAtIndex
  // return a page without a picture and didClickPage do nothing.
  if (!kvSection_ || index < 0 || static_cast<std::size_t>(index) >= kvSection_->mediaList().size()) return nullptr;
  return kvSection_->mediaList()[static_cast<std::size_t>(index)];
}

long LiveView::numberOfPages() { return kvSection_ ? static_cast<long>(kvSection_->mediaList().size()) : 0; }

ui::ViewRef LiveView::pageAtIndex(long index) {
  // The same width as the carousel's frame in setUp, which is inset by 8 on both sides.
  const ui::Rect frame{0, 0, bounds().size.width - 16, kBannerHeight};
  auto page = ui::make<ui::View>(frame);
  auto picture = ui::make<ui::ImageView>(frame);
  page->addSubview(picture);
  if (auto item = bannerItem(index))
    picture->setImageWithURL(item->pic_url().value_or(""), ui::Image::named(kBannerPlaceholder));
  return page;
}

std::optional<std::string> LiveView::titleAtIndex(long index) {
  auto item = bannerItem(index);
  // No item gives no title at all, while an item without a title gives an empty one.
  if (!item) return std::nullopt;
  return item->title().value_or("");
}

void LiveView::didClickPage(LoopBannerView&, long index) {
  auto item = bannerItem(index);
  if (item && liveBlock) liveBlock(item);
}
