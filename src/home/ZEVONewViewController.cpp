/*
 * Fills a grouped table from constant arrays and opens the tapped row's page through a router.
 * kSections joins the arrays, and the counts, texts and taps are all read from it, so a row added
 * to an array appears in all three. Positions outside the table are caught before indexing and
 * give no rows, an empty text or a mere deselection.
 */
#include "src/home/ZEVONewViewController.hpp"

#include <array>
#include <span>

#include "platform/ui/TabBarItem.hpp"
#include "platform/ui/TableView.hpp"
#include "src/shell/UIViewControllerNavigationSetup.hpp"
#include "src/shell/VCAirPort.hpp"

namespace {

using Row = ZEVONewViewController::Row;

// The array sizes must match their rows: a missing entry would become a row with tag 0 and null
// text, which didSelectRowAtIndexPath would take for one with a page.
constexpr std::array<Row, 6> kFirstSection = {{
    {-1, "", "每日签到"},
    {17, "/clt4/4G/mx7roct/2015xz/phb/sy.json", "热门排行"},
    {17, "/clt4/4G/2015zbsy/sydh/xdh/index.json", "专题"},
    {-1, "", "摇一摇"},
    {17, "/clt4/4G/2015mx7r/fx/cnxhzhy/index.json", "猜你喜欢"},
    {-1, "", "积分商城"},
}};
constexpr std::array<Row, 1> kSecondSection = {{{17, "/clt4/4G/mx7R/hd/4gviphdsc/index.json", "VIP活动"}}};
constexpr std::array<Row, 2> kThirdSection = {{
    {17, "/clt4/4G/2015mx7r/fx/yytjzhy/index.json", "音乐"},
    {17, "/clt4/4G/2015mx7r/fx/yxzxzhy/index.json", "游戏"},
}};
// The spans own nothing; they point into the arrays above, which live as long as the program.
const std::array<std::span<const Row>, 3> kSections = {kFirstSection, kSecondSection, kThirdSection};

constexpr const char* kDiscoverCellIdentifier = "NewsCell";
const ui::Color kDiscoverBackground = ui::Color::fromWhite(225.0 / 255);

}  // namespace

std::optional<ZEVONewViewController::Row> ZEVONewViewController::rowAt(int section, int row) {
  // Negative values are refused before the cast, which would turn them into huge indexes. rowAt(1,
  // 1) is empty because section 1 has one row, while rowAt(2, 1) is "游戏".
  if (section < 0 || section >= static_cast<int>(kSections.size())) return std::nullopt;
  const auto rows = kSections[static_cast<std::size_t>(section)];
  if (row < 0 || row >= static_cast<int>(rows.size())) return std::nullopt;
  return rows[static_cast<std::size_t>(row)];
}

ZEVONewViewController::ZEVONewViewController() : TableViewController(ui::TableViewStyle::Grouped) {
  setTabBarItem(std::make_shared<ui::TabBarItem>(kTabTitle, ui::Image::named("mune_icon03_up"),
                                                 ui::Image::named("mune_icon03_down")));
}

void ZEVONewViewController::viewDidLoad() {
  TableViewController::viewDidLoad();
  view()->setBackgroundColor(kDiscoverBackground);
  UIViewControllerNavigationSetup::setupBarItemsForRootViewController(*this);
}

int ZEVONewViewController::numberOfSectionsInTableView(ui::TableView&) {
  return static_cast<int>(kSections.size());
}

int ZEVONewViewController::numberOfRowsInSection(ui::TableView&, int section) {
  if (section < 0 || section >= static_cast<int>(kSections.size())) return 0;
  return static_cast<int>(kSections[static_cast<std::size_t>(section)].size());
}

std::shared_ptr<ui::TableViewCell> ZEVONewViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                              const ui::IndexPath& path) {
  auto cell = table.dequeueReusableCellWithIdentifier(kDiscoverCellIdentifier);
  if (!cell) cell = ui::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, kDiscoverCellIdentifier);
  const auto row = rowAt(path.section, path.row);
  // Set on each call, since a reused cell still shows its former row's text.
  cell->textLabel()->setText(row ? row->text : "");
  cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
  return cell;
}

void ZEVONewViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) {
  const auto row = rowAt(path.section, path.row);
  // The tag decides, not the empty path. Deselecting at once is what makes the row flash; a row
  // with a page keeps its selection here.
  if (!row || row->tag < 0) {
    table.deselectRowAtIndexPath(path, true);
    return;
  }
  auto router = VCAirPort::make();
  // shared_from_this needs this controller to be owned by a shared_ptr already. Sender, path and
  // title are all set before the push, which comes last.
  router->setPasVC(shared_from_this());
  router->setPathStr(std::string(row->path));
  auto cell = table.cellForRowAtIndexPath(path);
  // The table has no cell for a row that is off screen, so the fixed text stands in.
  router->ticket()->setTitle(cell ? cell->textLabel()->text() : std::string(row->text));
  router->pushVCWithTag(row->tag);
}
