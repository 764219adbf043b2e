#include <gtest/gtest.h>

#include <any>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/ProgressHUD.hpp"
#include "src/datacenter/ContentIndexRequest.hpp"
#include "src/kit/KitClasses.hpp"
#include "src/kit/MediaDataSource.hpp"
#include "src/kit/ZEVO_KV_Cell.hpp"
#include "src/model/MediaInfo.hpp"
#include "src/model/MediaSectionInfo.hpp"
#include "src/service/ZEVO_API.hpp"
#include "src/service/ZEVO_DataManager.hpp"
#include "src/shell/ZEVO_shouViewController.hpp"
#include "src/shell/rotateNaviViewController.hpp"
#include "tests/src/kit/KitFixtures.hpp"
#include "tests/src/shell/StartUpFixture.hpp"
#include "tests/support/ui/UiDriver.hpp"
#include "tools/standin/Replies.hpp"

namespace sht {
namespace {

// Page 1 gives 1 + 8 = 9 rows with the banner row, two pages give 17 and all three give 25.
constexpr int kPerPage = 8;
constexpr int kPages = 3;
const char* const kTitles[] = {"山海之间", "星河旅人", "江南小馆", "晨光列车", "云端之城", "竹林故事"};

// Joins the stored image prefix and the relative cover path, so the prefix has to end in a slash.
// Without a stored prefix the cover path stands alone. Banners carry no "aspect", so their
// subtitle is empty.
std::shared_ptr<MediaInfo> record(const fnd::Json& item) {
  auto m = std::make_shared<MediaInfo>();
  m->setTitle(item.value("title", std::string()));
  m->setSubtitle(item.value("aspect", std::string()));
  m->setPic_url(fnd::UserDefaults::standard().string("ZEVO4G_img").value_or("") + item.value("cover", ""));
  return m;
}

// A programme list that pages through the stand-in: the first row of the list is the banner
// of page 1's "banners", the other rows the pages' programmes.
class ProgrammePages : public ZEVO_RefreshViewController {
 public:
  void viewDidLoad() override {
    // The base has to load first: the table view and its delegate used below are taken from it.
    ZEVO_RefreshViewController::viewDidLoad();
    auto source = std::make_shared<MediaDataSource>(
        "programme", TableDataSource::cellClassOf<kt::ProgrammeCell>(),
        [](const std::shared_ptr<ui::TableViewCell>& cell, const std::any& item) {
          // A cell that is not a TWCell is left as it is.
          if (auto tw = std::dynamic_pointer_cast<TWCell>(cell)) tw->configureCellWithCellDatas(item);
        });
    // The source is set in two places: loadData() adds rows through the screen's
    // tableDataSource(), while the table reads them from its own data source. Both have to be the
    // same object.
    setTableDataSource(source);
    refreshTableView()->setDataSource(source);
    const double width = view()->bounds().size.width;
    // The width is copied when the view loads, so the banner height does not follow a later
    // resize. At 320 pt wide, row 0 is 320 * 23 / 48 + 4.5, about 157.8 pt high; the other rows
    // are 72 pt.
    tableDelegate()->cellHeight = [width](const ui::IndexPath& p) {
      return p.row == 0 ? static_cast<float>(width * 23 / 48 + 4.5) : 72.0f;
    };
    refreshTableView()->setBackgroundColor(ui::Color::fromWhite(0.95));
  }

  void loadData() override {
    // Noted before the request goes out, so pages that fail or whose answer is dropped are listed
    // too.
    asked.push_back(currentPage());
    // The callbacks hold the screen weakly. A reply that comes after the screen is gone finds
    // nothing to lock and is ignored.
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    ContentIndexRequest::send(
        ContentIndexRequest::sectionParams("/programmes/page" + std::to_string(currentPage()) + ".json"),
        [weak](const fnd::Json& reply) {
          auto self = std::dynamic_pointer_cast<ProgrammePages>(weak.lock());
          if (!self) return;
          // Has to come before the rows are added. The code below only appends, yet after a reload
          // the list must hold page 1 alone.
          self->uploadPageInit();
          if (reply.contains("banners")) {
            auto banner = std::make_shared<MediaSectionInfo>();
            std::vector<std::shared_ptr<MediaInfo>> list;
            for (const auto& b : reply["banners"]) list.push_back(record(b));
            banner->setMediaList(list);
            // All banners of the reply become one item, and so one row. Only page 1 has them,
            // which keeps that row at the top.
            self->tableDataSource()->tableItems.emplace_back(banner);
          }
          for (const auto& item : reply.value("data", fnd::Json::array()))
            self->tableDataSource()->tableItems.emplace_back(record(item));
          // The delegate has its own item list, so it is brought level with the data source once
          // all rows are in and before the load is reported as finished.
          self->tableDelegate()->tableItems = self->tableDataSource()->tableItems;
          self->finishBlock()();
        },
        [weak](const std::optional<ServiceError>&) {
          // A failure adds and removes no rows; what happens to the flags and the counter is left
          // to the base's failedBlock().
          if (auto self = std::dynamic_pointer_cast<ProgrammePages>(weak.lock())) self->failedBlock()();
        });
  }

  int rows() { return refreshTableView()->numberOfRowsInSection(0); }
  std::string titleAt(int row) {
    const auto item = tableDataSource()->itemAtIndexPath({0, row});
    // The pointer form of any_cast gives null instead of throwing when the item has another type.
    // Row 0 holds a MediaSectionInfo, so its title comes back empty.
    const auto* m = std::any_cast<std::shared_ptr<MediaInfo>>(&item);
    return m && *m ? (*m)->title().value_or("") : std::string();
  }
  // Pulls the list up past its footer and lets go.
  void pullUp() {
    // With 900 pt of content in a 500 pt table the end is at 400, and the list is pulled to 410
    // plus kTrigger. A list shorter than the table counts its end as 0. The offset first returns
    // to the top, so each pull starts from the same place, and the end of the drag is then
    // reported by hand.
    auto& table = *refreshTableView();
    const double end = table.contentSize().height - table.bounds().size.height;
    table.setContentOffset({0, 0});
    table.setContentOffset({0, std::max(end, 0.0) + PullTableView::kTrigger + 10});
    table.pullTableViewDidEndDragging(table);
  }

  std::vector<int> asked;
};

// Pages of programmes at the stand-in: 3 pages of 8, page 1 with three banners.
fnd::Json programmePage(const standin::ServiceCall& call, standin::ServerState&) {
  const std::string path = call.param("path");
  const auto at = path.find("page");
  // For "/programmes/page2.json" the number starts four characters after the match, and atoi stops
  // at the dot, giving 2. A path without "page" gives 0.
  const int page = at == std::string::npos ? 0 : std::atoi(path.c_str() + at + 4);
  fnd::Json data = fnd::Json::array();
  // A page outside 1 to 3 skips the loop, so it is answered with an empty list and not with an
  // error.
  for (int i = 0; page >= 1 && page <= kPages && i < kPerPage; ++i) {
    // Numbers run on across pages: the first entry of page 2 has n = 8, which gives title 8 % 6 =
    // 2, "江南小馆", shown with the number 9.
    const int n = (page - 1) * kPerPage + i;
    data.push_back({{"title", std::string(kTitles[n % 6]) + " " + std::to_string(n + 1)},
                    {"aspect", "第" + std::to_string(page) + "页 · 第" + std::to_string(i + 1) + "部"},
                    {"cover", "images/poster" + std::to_string(n % 6 + 1) + ".png"}});
  }
  fnd::Json reply = {{"data", data}};
  if (page == 1)
    reply["banners"] = fnd::Json::array({{{"title", "新春特别节目"}, {"cover", "images/banner1.png"}},
                                         {{"title", "周末电影院"}, {"cover", "images/banner2.png"}},
                                         {{"title", "纪录片季"}, {"cover", "images/banner3.png"}}});
  return standin::okReply(reply);
}

class PagedListTest : public StartUpFixture {
 protected:
  void SetUp() override {
    StartUpFixture::SetUp();
    window()->makeKeyAndVisible();  // the fresh application has no key window
    registerKitClasses();
    auto settings = standin::Settings::load(zt::builtBundle() / "config.plist");
    ASSERT_TRUE(settings.ok());
    ZEVO_API::setTestDomain(netserver());
    ZEVO_API::initAPI(settings->appId, "paged-device", settings->appSecret, "4", "1", "ch-1", "zevo",
                      "token-1");
    fnd::UserDefaults::standard().setString("ZEVO4G", netserver() + "/cpms");
    // Ends in a slash because record() puts the relative cover path straight behind it.
    fnd::UserDefaults::standard().setString("ZEVO4G_img", netserver() + "/");
    answerPages();
  }
  // The stand-in answers every page from now on.
  void answerPages() { server->faults().add({.ac = "index", .times = 0, .handler = programmePage}); }
  // The next page request fails with a refusal of the service.
  void failNextPage() {
    // The standing answer is removed first, so that the refusal is added ahead of it. After one
    // request has met the refusal, the pages are answered again.
    server->faults().clear();
    server->faults().add({.ac = "index", .body = R"({"code":5001,"msg":"busy"})"});
    answerPages();
  }
  // Only shows the screen. No page is asked for until the test starts the load itself.
  std::shared_ptr<ProgrammePages> open() {
    auto screen = ui::make<ProgrammePages>();
    screen->setTitle("节目单");
    auto nav = ui::make<rotateNaviViewController>(screen);
    window()->setRootViewController(nav);
    settle();
    return screen;
  }
  // Waits until no load runs.
  bool loaded(const std::shared_ptr<ProgrammePages>& screen) {
    // The result is false if the load did not end in time. It is kept from before the final
    // settle, which lets the table catch up with the new rows.
    const bool done = runUntil([&] { return !screen->reloading() && !screen->nextloading(); });
    settle();
    return done;
  }
};

TEST_F(PagedListTest, AFailedPageIsAskedForAgainAndPullsWaitForThePage) {
  auto screen = open();
  screen->reloadTableViewDataSource();
  auto hud = ui::ProgressHUD::HUDForView(screen->view());
  ASSERT_TRUE(hud);
  EXPECT_EQ(hud->labelText(), "正在加载中..");
  screen->loadData();
  ASSERT_TRUE(loaded(screen));
  EXPECT_EQ(screen->currentPage(), 1);
  EXPECT_EQ(screen->rows(), 1 + kPerPage);
  EXPECT_EQ(screen->titleAt(1), "山海之间 1");
  // The progress display may outlast the load, so it gets a wait of its own.
  runUntil([&] { return !ui::ProgressHUD::HUDForView(screen->view()); });
  EXPECT_FALSE(ui::ProgressHUD::HUDForView(screen->view()));

  // Page 2 fails; a second pull while it loads asks for nothing.
  failNextPage();
  screen->pullUp();
  EXPECT_TRUE(screen->nextloading());
  EXPECT_EQ(screen->refreshTableView()->footerView()->state(), 0) << "the footer stops at once";
  screen->pullUp();
  ASSERT_TRUE(loaded(screen));
  EXPECT_EQ(screen->asked, (std::vector<int>{1, 2}));
  EXPECT_EQ(screen->currentPage(), 1) << "the counter goes back to the last page in";
  EXPECT_EQ(screen->rows(), 1 + kPerPage);

  // The next pull asks for page 2 again, which now arrives and extends the list; a pull-down
  // meanwhile is ignored.
  screen->pullUp();
  screen->dropViewDidBeginRefreshing(*screen->refreshControl());
  ASSERT_TRUE(loaded(screen));
  EXPECT_EQ(screen->asked, (std::vector<int>{1, 2, 2}));
  EXPECT_EQ(screen->currentPage(), 2);
  EXPECT_EQ(screen->rows(), 1 + 2 * kPerPage);
  // Row 0 is the banner and rows 1 to 8 are page 1, so row 9 is the first of page 2.
  EXPECT_EQ(screen->titleAt(1 + kPerPage), "江南小馆 9");

  // A failed reload keeps the list and the counter: the next pull-up asks for page 3.
  failNextPage();
  // Unlike reloadTableViewDataSource(), the control's event also sends the request, so loadData()
  // is not called here.
  screen->refreshControl()->sendActionsForControlEvents(ui::ControlEvent::ValueChanged);
  EXPECT_TRUE(screen->reloading());
  screen->pullUp();  // ignored while the reload runs
  ASSERT_TRUE(loaded(screen));
  EXPECT_EQ(screen->asked, (std::vector<int>{1, 2, 2, 1}));
  // The reload had asked for page 1, but its failure restores the counter to 2. Left at 1, the
  // next pull would ask for page 2 again and add its rows twice.
  EXPECT_EQ(screen->currentPage(), 2);
  EXPECT_EQ(screen->rows(), 1 + 2 * kPerPage);
  screen->pullUp();
  ASSERT_TRUE(loaded(screen));
  EXPECT_EQ(screen->asked, (std::vector<int>{1, 2, 2, 1, 3}));
  EXPECT_EQ(screen->rows(), 1 + 3 * kPerPage);

  // A pull-down that arrives replaces the list with page 1, footer back in place.
  screen->refreshTableView()->footerView()->setHidden(true);
  screen->dropViewDidBeginRefreshing(*screen->refreshControl());
  ASSERT_TRUE(loaded(screen));
  EXPECT_EQ(screen->currentPage(), 1);
  EXPECT_EQ(screen->rows(), 1 + kPerPage);
  EXPECT_EQ(screen->refreshTableView()->refreshType(), 1);
  EXPECT_FALSE(screen->refreshTableView()->footerView()->isHidden());
  EXPECT_FALSE(screen->refreshControl()->isRefreshing());
}

// A reload while a next page loads drops that page's answer: the list ends as page 1 alone.
TEST_F(PagedListTest, AReloadDropsTheAnswerOfAPageStillLoading) {
  auto screen = open();
  screen->reloadTableViewDataSource();
  screen->loadData();
  ASSERT_TRUE(loaded(screen));
  screen->pullUp();
  // Page 2 has to be still on its way here, otherwise the reload would not overlap with it and the
  // test would prove nothing.
  ASSERT_TRUE(screen->nextloading());
  screen->reloadTableViewDataSource();
  screen->loadData();
  EXPECT_EQ(screen->currentPage(), 1);
  auto& requests = ZEVO_DataManager::sharedDataManager();
  // The loading flags are not enough to wait for: they may clear when page 1 arrives while the old
  // request is still open. Waiting for both request lists to empty makes sure that a late answer
  // had its chance to add rows.
  ASSERT_TRUE(runUntil([&] {
    return requests.requestColection().empty() && requests.cacheRequests().empty() && !screen->reloading() &&
           !screen->nextloading();
  }));
  settle();
  // Page 2 was asked for, so it is its answer that was dropped. The row count below shows that
  // nothing of it stayed.
  EXPECT_EQ(screen->asked, (std::vector<int>{1, 2, 1}));
  EXPECT_EQ(screen->currentPage(), 1);
  ASSERT_EQ(screen->rows(), 1 + kPerPage);
  EXPECT_EQ(screen->titleAt(1), "山海之间 1");
  EXPECT_EQ(screen->titleAt(kPerPage), "星河旅人 8");
  // The list goes on from page 1.
  screen->pullUp();
  ASSERT_TRUE(loaded(screen));
  EXPECT_EQ(screen->asked.back(), 2);
  EXPECT_EQ(screen->rows(), 1 + 2 * kPerPage);
}

// Reloaded again while the opening page still loads (the screen's content changed meanwhile):
// the list ends as page 1 once.
TEST_F(PagedListTest, AReloadWhileTheOpeningPageLoadsGivesPageOneOnce) {
  auto screen = open();
  screen->reloadTableViewDataSource();
  screen->loadData();
  ASSERT_TRUE(screen->reloading());
  screen->reloadTableViewDataSource();
  screen->loadData();
  auto& requests = ZEVO_DataManager::sharedDataManager();
  ASSERT_TRUE(runUntil([&] {
    return requests.requestColection().empty() && requests.cacheRequests().empty() && !screen->reloading();
  }));
  settle();
  EXPECT_EQ(screen->currentPage(), 1);
  // If both answers were added there would be 2 * 9 = 18 rows, with the banner in twice.
  ASSERT_EQ(screen->rows(), 1 + kPerPage);
  EXPECT_EQ(screen->titleAt(kPerPage), "星河旅人 8");
  screen->pullUp();
  ASSERT_TRUE(loaded(screen));
  EXPECT_EQ(screen->asked.back(), 2);
  EXPECT_EQ(screen->rows(), 1 + 2 * kPerPage);
}

TEST_F(PagedListTest, TheSamplePageBuildsAnEmptyMediaListAndAsksForNothing) {
  auto screen = ui::make<ZEVO_shouViewController>();
  window()->setRootViewController(screen);
  settle();
  EXPECT_FALSE(screen->pageEnable());
  EXPECT_EQ(screen->currentPage(), 0);
  const auto& table = screen->refreshTableView();
  ASSERT_TRUE(table);
  EXPECT_EQ(table->superview(), screen->baseView());
  EXPECT_EQ(table->frame().size.height, screen->baseView()->bounds().size.height - 20);
  EXPECT_EQ(table->refreshType(), 1);
  EXPECT_TRUE(table->footerView());
  EXPECT_EQ(table->separatorStyle, ui::TableViewCellSeparatorStyle::None);
  EXPECT_EQ(screen->refreshControl()->superview(), table);
  auto source = std::dynamic_pointer_cast<MediaDataSource>(screen->tableDataSource());
  ASSERT_TRUE(source);
  EXPECT_EQ(source->cellIdentifier, "heha");
  EXPECT_EQ(table->dataSource(), source);

  // Emptied here so that the check below sees only requests caused by the loads of this test.
  server->journal().clear();
  screen->reloadTableViewDataSource();
  screen->loadData();
  screen->loadNextPage();  // ignored: the opening load still runs
  EXPECT_EQ(screen->currentPage(), 1);
  // No request runs that could end this load, so the test ends it by hand.
  screen->doneLoadingTableViewData();
  settle();
  EXPECT_FALSE(screen->reloading());
  EXPECT_EQ(table->numberOfRowsInSection(0), 0);
  EXPECT_TRUE(server->journal().entries().empty());

  // The base's own loader loads nothing either; a failure without a load changes no page.
  auto base = ui::make<ZEVO_RefreshViewController>();
  base->view();
  // A failed page normally sets the counter back. Starting from 4 shows that failedBlock() leaves
  // it alone when no next page was loading.
  base->setCurrentPage(4);
  base->loadData();
  base->failedBlock()();
  EXPECT_EQ(base->currentPage(), 4);
  EXPECT_TRUE(server->journal().entries().empty());
}

// The paged list with its banner header, loaded from the stand-in. Written to
// ZEVO_SNAPSHOT_DIR when set, else to a temporary folder.
TEST_F(PagedListTest, SnapshotOfAPagedListWithABannerHeader) {
  auto screen = open();
  screen->reloadTableViewDataSource();
  screen->loadData();
  ASSERT_TRUE(loaded(screen));
  // The banner cell is looked up among the table's subviews, so the rows are laid out first.
  screen->refreshTableView()->layoutIfNeeded();
  auto kv = zt::find<ZEVO_KV_Cell>(screen->refreshTableView());
  ASSERT_TRUE(kv);
  EXPECT_EQ(kv->scroll->titleLabel()->text(), "新春特别节目");
  // True once each image view with an address shows a picture other than the banner background and
  // the progress display is gone. Without this wait the snapshot could catch half-loaded images.
  const auto pictures = [&] {
    for (const auto& v : zt::findAllOf<ui::ImageView>(screen->view()))
      if (!v->imageURL().empty() && (!v->image() || v->image() == ui::Image::named("banner_bg1.png")))
        return false;
    return !ui::ProgressHUD::HUDForView(screen->view());
  };
  ASSERT_TRUE(runUntil(pictures, 10));
  settle();

  ASSERT_TRUE(kt::writeScreenSnapshot("shell-paged-list.png"));
}

}  // namespace
}  // namespace sht
