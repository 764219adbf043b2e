/*
 * Spreads one section over the tiles of a row and, in the tabbed variant, over a strip of buttons
 * below them. Tiles are found by walking the content view, and each picks its item by the index
 * stored in its own location. Configuring hands the row's selectMediaCell to the tiles, so that
 * block must be set before the row is configured; tab taps read it only when they happen.
 */
#include "src/home/MasterTableCell.hpp"

#include "platform/ui/GraphicsContext.hpp"
#include "platform/ui/Image.hpp"
#include "src/model/MediaInfo.hpp"
#include "src/model/MediaSectionInfo.hpp"
#include "src/support/ReplyInteger.hpp"

void MasterTableCell::setUp() {
  TWCell::setUp();
  setOpaque(true);
  setClipsToBounds(true);
}

void MasterTableCell::configureCellWithCellDatas(const std::any& data) {
  if (auto section = sectionOf(data)) showItems(*section, true);
}

void MasterTableCell::draw(ui::GraphicsContext& context, const ui::Rect& rect) {
  TWCell::draw(context, rect);
  context.save();
  context.setStrokeColor(ui::Color::fromWhite(ruleGrey()));
  context.setLineWidth(0.5);
  // The rule runs the full height of the rect being drawn, at a fixed 18 from the left.
  context.strokeLine({18, rect.minY()}, {18, rect.maxY()});
  context.restore();
}

std::vector<std::shared_ptr<masterCell>> MasterTableCell::tiles() {
  std::vector<std::shared_ptr<masterCell>> out;
  // The content view may hold other views too, so the cast picks out the tiles.
  for (const auto& view : contentView()->subviews())
    if (auto tile = std::dynamic_pointer_cast<masterCell>(view)) out.push_back(tile);
  return out;
}

std::shared_ptr<MediaSectionInfo> MasterTableCell::sectionOf(const std::any& data) {
  // The pointer form of any_cast answers null for another type instead of throwing. The type must
  // match exactly: a shared_ptr to a derived class would not be recognised.
  const auto* section = std::any_cast<std::shared_ptr<MediaSectionInfo>>(&data);
  return section ? *section : nullptr;
}

void MasterTableCell::showItems(const MediaSectionInfo& section, bool sectionIndex) {
  const auto& items = section.mediaList();
  for (const auto& tile : tiles()) {
    // The tile's own index decides, not its place among the subviews, so tiles can be added in any
    // order.
    const auto index = tile->location()->tw_index;
    if (index >= items.size()) {
      // As a fresh tile: a reused row keeps nothing of the section it showed before.
      tile->selectMediaCell = nullptr;
      tile->configureCellViewWithData(nullptr);
      continue;
    }
    if (sectionIndex) tile->location()->tw_section = static_cast<std::uint32_t>(section.sectionIndex());
    tile->selectMediaCell = selectMediaCell;
    tile->configureCellViewWithData(items[index]);
  }
}

void MasterTableCell::setTilesSection(std::uint32_t section) {
  for (const auto& tile : tiles()) tile->location()->tw_section = section;
}

void TabStripCell::configureCellWithCellDatas(const std::any& data) {
  auto info = sectionOf(data);
  if (!info) return;
  section = info->sectionIndex();
  // The tiles' section numbers are left alone here; the section's index is kept in the row for the
  // tab taps.
  showItems(*info, false);
  // All the buttons are hidden first, so a reused row with fewer tabs shows none left from its
  // last section.
  for (int n = 0; n < kTabs; ++n)
    if (auto button = viewWithTag(kFirstTabTag + n)) button->setHidden(true);
  // Anything but an array becomes an empty one, which keeps the size checks and indexing below
  // valid.
  tagList = info->tabList().is_array() ? info->tabList() : fnd::Json::array();
  // The smallest limit wins: five tabs in a row whose shownTabs is 3 fill buttons 0 to 2, and two
  // tabs fill 0 and 1.
  for (int n = 0; n < kTabs && n < shownTabs() && static_cast<std::size_t>(n) < tagList.size(); ++n) {
    auto button = std::dynamic_pointer_cast<ui::Button>(viewWithTag(kFirstTabTag + n));
    if (!button) continue;
    button->setHidden(false);
    button->setTitle(tabText(tagList[static_cast<std::size_t>(n)], "title"));
  }
}

std::string TabStripCell::tabText(const fnd::Json& tab, const char* key) {
  if (!tab.is_object()) return {};
  const auto it = tab.find(key);
  return it != tab.end() && it->is_string() ? it->get<std::string>() : std::string();
}

void TabStripCell::clickDownTag(ui::Button& button) {
  button.setHighlighted(true);
}

void TabStripCell::clickTag(ui::Button& button) {
  // Tag 4446 stands for tab 2. A number without an entry in tagList is ignored.
  const int n = button.tag() - kFirstTabTag;
  if (n < 0 || static_cast<std::size_t>(n) >= tagList.size()) return;
  const auto& tab = tagList[static_cast<std::size_t>(n)];
  auto item = std::make_shared<MediaInfo>();
  item->setClickParam(tabText(tab, "clickParam"));
  item->setClickType(static_cast<long>(tab.is_object() ? ReplyInteger::orZero(tab.value("clickType", fnd::Json()))
                                                       : 0));
  item->setPosition(std::to_string(n));
  // Called after the common fields are set, so an override can add to them or replace them.
  fillTabItem(*item, tab);
  auto place = std::make_shared<TWPathIndex>();
  place->tw_section = static_cast<std::uint32_t>(section);
  place->tw_type = 1;
  place->tw_tag = tabTag(n, tab);
  if (selectMediaCell) selectMediaCell(place, item);
}

void TabStripCell::addTabButtons(ui::View& parent, double x0, double step, double y, double width) {
  // The blocks live in buttons that the row may own, so they hold it weakly; once the row is gone,
  // the cast of a null pointer stays null and the tap does nothing.
  std::weak_ptr<ui::View> weak = weak_from_this();
  for (int n = 0; n < kTabs; ++n) {
    // With x0 = 20 and step = 100 the buttons start at 20, 120, 220 and 320.
    auto button = ui::make<TWButton>(ui::Rect{n * step + x0, y, width, 40});
    button->setTag(kFirstTabTag + n);
    button->setBackgroundImage(ui::Image::named("btn_normal.png"));
    button->setBackgroundImage(ui::Image::named("master_btn_pressed.png"), ui::ControlState::Highlighted);
    button->titleLabel()->setFont(ui::Font::system(18));
    button->layer().borderColor = ui::Color::white();
    button->layer().borderWidth = 1;
    button->addTarget(ui::ControlEvent::TouchDown, [weak](ui::Control& c) {
      if (auto self = std::static_pointer_cast<TabStripCell>(weak.lock()))
        self->clickDownTag(static_cast<ui::Button&>(c));
    });
    button->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control& c) {
      if (auto self = std::static_pointer_cast<TabStripCell>(weak.lock())) self->clickTag(static_cast<ui::Button&>(c));
    });
    parent.addSubview(button);
  }
}

const std::vector<std::string>& rowCategoryNames() {
  // The order carries meaning: counted from 1, "资讯" is 1 and "影视" is 4, so inserting or moving a
  // name shifts the numbers after it.
  static const std::vector<std::string> names = {"资讯", "音乐", "原创", "影视", "娱乐", "纪实",
                                                 "体育", "法制", "综艺", "动漫", "游戏", "生活"};
  return names;
}
