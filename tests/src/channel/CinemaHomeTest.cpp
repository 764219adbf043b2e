// The cinema home over the stand-in: its page loader (index, then each section after the previous
// one answered, failures skipped, each load starting over and dropping what an earlier one still
// sends), the page in its area view, "more" and programme taps, the spinner and the retry at the
// next appearance, and the once-a-day hint on the manual clock; with a snapshot of the page.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Files.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "platform/ui/ClassRegistry.hpp"
#include "platform/ui/NavigationItem.hpp"
#include "platform/ui/ProgressHUD.hpp"
#include "src/channel/TheaterMasterModel.hpp"
#include "src/channel/TheaterMoreViewController.hpp"
#include "src/channel/TheaterViewController.hpp"
#include "src/channel/ZEVO_Theater_Title_View.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/home/DailyHintFlags.hpp"
#include "src/home/HomeScreens.hpp"
#include "src/model/MediaInfo.hpp"
#include "src/model/MediaSectionInfo.hpp"
#include "src/model/RecordValue.hpp"
#include "src/model/VCAirPortTicket.hpp"
#include "src/shell/AirPortScreens.hpp"
#include "tests/src/channel/ChannelFixture.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace {

constexpr const char* kPage = TheaterViewController::kPagePath;
// Section paths are this prefix, a short name and "/index.json"; unlike the filter path below,
// they have no leading slash.
constexpr const char* kSections = "iphone/kpcp/szyx/iphone/zkhdeq/sy/";
constexpr const char* kFilmFilters = "/clt4/4G/mx7roct/qt/sx/dy/index.json";

// 12:00 on 10 March 2026 in Beijing, the device's zone.
constexpr double kTenthNoon = 1773115200.0;
// Adding it lands on the same clock time of the next calendar day, since the zone of these tests
// has no clock changes in 2026.
constexpr double kDay = 86400.0;

class CinemaHomeTest : public ct::ChannelFixture {
 protected:
  // The area view's row cells, as the application registers them.
  void SetUp() override {
    ct::ChannelFixture::SetUp();
    registerHomeScreens();
  }
  void TearDown() override {
    // An alert still on screen is taken away without animation before the base fixture goes, so it
    // cannot carry over into the next test.
    ZEVOAlertView::hideAllHudViewWithAnimated(false);
    ct::ChannelFixture::TearDown();
  }

  // What one load of the model handed over.
  struct Load {
    std::vector<std::shared_ptr<MediaSectionInfo>> sections;
    std::vector<fnd::Json> settings;
    int failures = 0;
    // One entry for each load that ran to its end, holding the number of sections delivered, not
    // the number asked for. A load whose index failed adds no entry but counts in failures, so a
    // test must wait for the right one of the two.
    std::vector<unsigned long> ends;
    // At each delivery, how many section requests had reached the stand-in.
    std::vector<std::size_t> sectionCallsSeen;
  };

  // The blocks keep a reference to load, so load has to outlive the model and its pending replies;
  // declare it before the model.
  std::shared_ptr<TheaterMasterModel> model(Load& load, const std::string& path = kPage) {
    auto m = std::make_shared<TheaterMasterModel>();
    m->setRequestPath(path);
    m->setConfigBlock([&load](const fnd::Json& settings) { load.settings.push_back(settings); });
    m->loadEndBlock = [&load](unsigned long delivered) { load.ends.push_back(delivered); };
    return m;
  }
  // Can be called again on the same model. Results are appended to the same load, so after two
  // complete runs ends has two entries and sections holds what both delivered.
  void start(TheaterMasterModel& m, Load& load) {
    m.requestData(
        [this, &load](const std::any& result) {
          load.sectionCallsSeen.push_back(calls("getIndex").size());
          // The cast needs exactly this pointer type; a result of another type throws and fails
          // the test instead of being skipped.
          load.sections.push_back(std::any_cast<std::shared_ptr<MediaSectionInfo>>(result));
        },
        [&load](const std::optional<ServiceError>&) { ++load.failures; });
  }
  // A section without a name becomes "-", so it still takes its place and a comparison shows which
  // position is wrong.
  static std::vector<std::string> names(const std::vector<std::shared_ptr<MediaSectionInfo>>& sections) {
    std::vector<std::string> out;
    for (const auto& s : sections) out.push_back(s->sectionName().value_or("-"));
    return out;
  }
  std::vector<std::string> requestsSent() const {
    std::vector<std::string> out;
    for (const auto& entry : server->journal().entries())
      if (entry.ac == "index") out.push_back(entry.f + " " + entry.params.at("path"));
    return out;
  }
  static std::string section(const char* name) { return std::string("getIndex ") + kSections + name + "/index.json"; }

  // The screen is created by its class name, so it depends on the registration done in SetUp. A
  // failure is recorded with EXPECT and a null return, because the ASSERT macros can only be used
  // in functions that return void.
  std::shared_ptr<TheaterViewController> open() {
    auto screen = std::dynamic_pointer_cast<TheaterViewController>(
        ui::ClassRegistry::makeController(TheaterViewController::kClassName));
    EXPECT_TRUE(screen);
    if (!screen) return nullptr;
    showRoot(screen);
    return screen;
  }
  bool spinnerShown(TheaterViewController& screen) {
    return !ui::ProgressHUD::allHUDsForView(screen.view()).empty();
  }
  // The screen goes under another and comes back, as after a visit to a list.
  void visitAndReturn() {
    // Each transition is finished before the next begins, so the screen really disappears and
    // appears again. That second appearance is where it decides whether to load again.
    stack->pushViewController(ui::make<ZEVO_BaseViewController>(), false);
    EXPECT_TRUE(finishTransitions());
    stack->popViewController(false);
    EXPECT_TRUE(finishTransitions());
  }
  // The page of the stand-in that names no filter page.
  fnd::Json pageWithoutFilters() const {
    const auto bytes = fnd::readFile(server->state().dataDir() / "index/iphone/kpcp/szyx/iphone/zkhdeq/qt/index.json");
    EXPECT_TRUE(bytes);
    if (!bytes) return fnd::Json::object();
    auto page = fnd::json::parse(*bytes);
    EXPECT_TRUE(page);
    return page ? *page : fnd::Json::object();
  }
  // Taps the "more" caption of a title bar: the button reaches past the screen's right edge, its
  // caption sits at its left.
  bool tapMore(const std::shared_ptr<ZEVO_Theater_Title_View>& bar) {
    if (!bar || !bar->rightButton()) return false;
    const ui::Point point = bar->rightButton()->convertPoint({12, 13}, nullptr);
    // If another view covers the caption, the tap would go elsewhere and the test might go on with
    // a wrong result. The point is in window coordinates by now, as both the hit test and the tap
    // need it.
    if (window()->hitTest(point) != bar->rightButton()) return false;
    zt::tapAt(*window(), point);
    return true;
  }
  // The title bar of a section of the page in view.
  std::shared_ptr<ZEVO_Theater_Title_View> header(const TheaterViewController& screen, int section) {
    // A header exists only once its section has been laid out, hence the scrolling first. The page
    // stays scrolled there, which callers may also use just to bring a section's rows into view.
    // The result is null when the header is no title view.
    const auto& table = screen.theaterView()->myTableView;
    table->scrollToRowAtIndexPath({section, 0}, ui::TableViewScrollPosition::Top, false);
    window()->layoutIfNeeded();
    settle();
    return std::dynamic_pointer_cast<ZEVO_Theater_Title_View>(table->headerViewForSection(section));
  }
};

// --- The page loader ---------------------------------------------------------------------------

TEST_F(CinemaHomeTest, TheIndexThenEachSectionAfterThePreviousAnswered) {
  // The first section is slow to answer: the second is still asked only after it.
  server->faults().add({.f = "getIndex", .times = 1, .delaySeconds = 0.3});
  Load load;
  auto m = model(load);
  start(*m, load);
  ASSERT_TRUE(runUntil([&] { return !load.ends.empty(); }, 10));
  waitForReplies();

  // The whole traffic of one load: a single index request, then one request per section in page
  // order, with nothing repeated.
  EXPECT_EQ(requestsSent(), (std::vector<std::string>{"getNewCPSIndex " + std::string(kPage), section("kv"),
                                                      section("rb"), section("jd")}));
  const auto index = calls("getNewCPSIndex").at(0).params;
  EXPECT_EQ(index.at("type"), "homeIndex");
  EXPECT_EQ(index.at("lan"), "1");
  EXPECT_EQ(calls("getIndex").at(2).params.at("type"), "omspath");
  // At the first delivery only one section request had been made, at the second two, at the third
  // three. A loader that asked for all sections at once would give 3 at each delivery, even if the
  // replies came in the right order.
  EXPECT_EQ(load.sectionCallsSeen, (std::vector<std::size_t>{1, 2, 3}));
  EXPECT_EQ(load.settings, (std::vector<fnd::Json>{{{"filterPath", kFilmFilters}}}));
  EXPECT_EQ(load.ends, (std::vector<unsigned long>{3}));
  EXPECT_EQ(load.failures, 0);
  ASSERT_EQ(names(load.sections), (std::vector<std::string>{"焦点影片", "热映大片", "经典好片"}));

  // What the index entry and the section reply give a section.
  struct Expect {
    // Counts from one, so the section at position 0 of the list expects 1.
    unsigned long index;
    long sectiontype;
    const char* areaCode;
    // An empty optional means the value must be absent, which is not the same as an empty string.
    // The first section has neither a more caption nor a query; only the third has a header image.
    std::optional<std::string> morename, moreQuery, headerImage;
    std::size_t programmes;
  };
  const Expect expected[] = {
      {1, 0, "1", std::nullopt, std::nullopt, std::nullopt, 3},
      {2, 1, "12", "更多", "categoryId=3&orderby=playcount", std::nullopt, 6},
      {3, 1, "16", "更多", "categoryId=3&orderby=createtime", kFilmFilters, 3},
  };
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const auto& s = *load.sections[i];
    EXPECT_EQ(s.sectionIndex(), expected[i].index);
    EXPECT_EQ(s.sectiontype(), expected[i].sectiontype);
    EXPECT_EQ(s.areaCode(), expected[i].areaCode);
    EXPECT_EQ(s.morename(), expected[i].morename);
    // The query is not a field of its own: it sits in the record of morePath under "clickParam"
    // and is what the list opened by "more" searches with.
    EXPECT_EQ(record::string(s.morePath(), "clickParam"), expected[i].moreQuery);
    EXPECT_EQ(s.headerImage(), expected[i].headerImage);
    EXPECT_EQ(s.mediaList().size(), expected[i].programmes);
    EXPECT_EQ(s.sectionPath(), std::string(kSections) + (i == 0 ? "kv" : i == 1 ? "rb" : "jd") + "/index.json");
  }
}

TEST_F(CinemaHomeTest, ProgrammesKeepFullCoverUrlsAndTheirMissingClickType) {
  Load load;
  auto m = model(load);
  start(*m, load);
  ASSERT_TRUE(runUntil([&] { return !load.ends.empty(); }, 10));
  // The section is picked by index below, so the test has to stop here if fewer arrived.
  ASSERT_EQ(load.sections.size(), 3u);
  const auto& films = load.sections[1]->mediaList();
  ASSERT_EQ(films.size(), 6u);
  // A relative cover gets the image base; one that is a full URL already stays as it is.
  EXPECT_EQ(films[0]->pic_url(), imageBase() + "images/poster1.png");
  EXPECT_EQ(films[1]->pic_url(), server->baseUrl() + "/images/poster2.png");
  EXPECT_EQ(films[0]->title(), "风起时");
  EXPECT_EQ(films[0]->contentID(), "zv6111");
  EXPECT_EQ(films[0]->clickParam(), "zv6111");
  EXPECT_EQ(films[0]->productID(), "113");
  EXPECT_EQ(films[0]->discription(), "边城往事");
  EXPECT_EQ(films[0]->aspect(), "16:9");
  EXPECT_EQ(films[0]->clickType(), 0);
  // A missing click type becomes -1 and not 0, because 0 is a real type that opens a programme. A
  // default of 0 would make this film open as well.
  EXPECT_EQ(films[4]->clickType(), -1);
}

TEST_F(CinemaHomeTest, AFailedSectionIsSkippedAndAFailedIndexReportsOnce) {
  // Three ways to fail: a proper reply with an error code, a connection cut after ten bytes, and a
  // body that ends in the middle of its JSON. The loader has to treat them alike.
  const standin::Fault sectionFaults[] = {
      {.f = "getIndex", .body = R"({"code":4041,"msg":"内容不存在"})"},
      {.f = "getIndex", .closeAfterBytes = 10},
      {.f = "getIndex", .body = "{\"code\":0,"},
  };
  for (const auto& fault : sectionFaults) {
    SCOPED_TRACE(fault.body.value_or("cut"));
    server->journal().clear();
    Load load;
    auto m = model(load);
    bool planted = false;
    m->requestData(
        [&](const std::any& result) {
          load.sections.push_back(std::any_cast<std::shared_ptr<MediaSectionInfo>>(result));
          // The first delivery happens before the second section is asked for, so a fault planted
          // here hits that second request. It is used up by it, and the third section is answered
          // normally.
          if (!planted) planted = true, server->faults().add(fault);
        },
        [&](const std::optional<ServiceError>&) { ++load.failures; });
    ASSERT_TRUE(runUntil([&] { return !load.ends.empty(); }, 10));
    EXPECT_EQ(names(load.sections), (std::vector<std::string>{"焦点影片", "经典好片"}));
    // Only delivered sections count: three were asked for, one failed, so the load ends with 2.
    // The skipped section is not reported as a failure either.
    EXPECT_EQ(load.ends, (std::vector<unsigned long>{2}));
    EXPECT_EQ(load.failures, 0);
    EXPECT_EQ(calls("getIndex").size(), 3u);
  }

  const standin::Fault indexFaults[] = {
      {.f = "getNewCPSIndex", .body = R"({"code":4041,"msg":"内容不存在"})"},
      {.f = "getNewCPSIndex", .closeAfterBytes = 10},
      {.f = "getNewCPSIndex", .status = 500, .body = ""},
  };
  for (const auto& fault : indexFaults) {
    SCOPED_TRACE(fault.body.value_or("cut"));
    server->journal().clear();
    server->faults().add(fault);
    Load load;
    auto m = model(load);
    start(*m, load);
    ASSERT_TRUE(runUntil([&] { return load.failures > 0; }, 10));
    // The first failure has already arrived. Waiting for the rest gives a second report or a stray
    // section request the chance to show up before the counts are checked.
    waitForReplies();
    EXPECT_EQ(load.failures, 1);
    EXPECT_TRUE(load.sections.empty());
    EXPECT_TRUE(load.settings.empty());
    // A failed index does not run the end block, while an index without sections ends normally
    // with 0. Code waiting for a load to finish has to listen to both blocks.
    EXPECT_TRUE(load.ends.empty());
    EXPECT_TRUE(calls("getIndex").empty());
  }
}

// A load that got no section leaves nothing behind: the next one asks for every section of its
// page again. A load started while another runs replaces it: the earlier one's page and
// sections are dropped, the later one's arrive once each.
TEST_F(CinemaHomeTest, EachLoadStartsOverAndReplacesTheOneBefore) {
  // No entry, no "data", a string instead of a list, and a list of things that are no entries
  // together with a filter path that is a number. Each is a page with nothing to show, not a
  // failure: the load ends with 0 and the settings are still handed over once.
  const fnd::Json emptyPages[] = {{{"code", 0}, {"data", fnd::Json::array()}},
                                  {{"code", 0}},
                                  {{"code", 0}, {"data", "kv"}},
                                  {{"code", 0}, {"data", {"x", 5}}, {"filterPath", 7}}};
  for (const auto& empty : emptyPages) {
    SCOPED_TRACE(empty.dump());
    Load load;
    auto m = model(load);
    // Replaces one index reply only, so the second start below gets the ordinary page from the
    // same model.
    answerOnce("getNewCPSIndex", empty);
    start(*m, load);
    ASSERT_TRUE(runUntil([&] { return !load.ends.empty(); }, 10));
    EXPECT_EQ(load.ends, (std::vector<unsigned long>{0}));
    ASSERT_EQ(load.settings.size(), 1u);
    EXPECT_TRUE(load.sections.empty());

    start(*m, load);
    ASSERT_TRUE(runUntil([&] { return load.ends.size() == 2; }, 10));
    EXPECT_EQ(names(load.sections), (std::vector<std::string>{"焦点影片", "热映大片", "经典好片"}));
    // The model keeps the three sections of the latest load and nothing from the empty one before;
    // leftovers would show as a larger count or as sections that are never asked for.
    EXPECT_EQ(m->sectionArray().size(), 3u);
    EXPECT_EQ(m->currentLoadSections(), 3u);
  }

  // Every section failing: the next load still asks for all three.
  {
    server->journal().clear();
    Load load;
    auto m = model(load);
    // With times at 0 the fault keeps answering until it is removed by the number returned here,
    // so all three sections of the first load are refused.
    const int refuse = server->faults().add({.f = "getIndex", .times = 0, .body = R"({"code":4041,"msg":"无"})"});
    start(*m, load);
    ASSERT_TRUE(runUntil([&] { return !load.ends.empty(); }, 10));
    server->faults().remove(refuse);
    EXPECT_EQ(load.ends, (std::vector<unsigned long>{0}));
    start(*m, load);
    ASSERT_TRUE(runUntil([&] { return load.ends.size() == 2; }, 10));
    EXPECT_EQ(load.sections.size(), 3u);
    // Three refused requests and three answered ones. A loader that remembered the refused
    // sections as done would send fewer the second time.
    EXPECT_EQ(calls("getIndex").size(), 6u);
  }

  // A second load while the first waits for its second section.
  {
    server->journal().clear();
    Load load;
    auto m = model(load);
    int delivered = 0;
    m->requestData([&](const std::any&) { ++delivered; }, {});
    // One delivery means that the first load now waits for its second section, the moment at which
    // the next start has to replace it.
    ASSERT_TRUE(runUntil([&] { return delivered == 1; }, 10));
    start(*m, load);
    ASSERT_TRUE(runUntil([&] { return !load.ends.empty(); }, 10));
    // Gives a late reply to the replaced load time to arrive. If it were not dropped, delivered
    // would rise to 2 or the section list would hold duplicates. The end block belongs to the
    // model and is shared by both loads, so the single entry in ends also shows that the first one
    // never reported an end.
    waitForReplies();
    EXPECT_EQ(delivered, 1);
    EXPECT_EQ(names(load.sections), (std::vector<std::string>{"焦点影片", "热映大片", "经典好片"}));
    EXPECT_EQ(load.ends, (std::vector<unsigned long>{3}));
    EXPECT_EQ(m->sectionArray().size(), 3u);
  }
}

// --- The screen --------------------------------------------------------------------------------

TEST_F(CinemaHomeTest, ThePageFillsFromTheTopAsTheSectionsArrive) {
  useManualClock(kTenthNoon);
  // Stalls section replies before their first byte, so the page can be examined while the index is
  // in and no section is. Without it the spinner and the empty page could be gone before they are
  // checked.
  const int hold = server->faults().add({.f = "getIndex", .times = 0, .stallAfterBytes = 0, .stallSeconds = 30});
  auto screen = open();
  ASSERT_TRUE(screen);
  EXPECT_TRUE(screen->needReloadData());
  EXPECT_TRUE(spinnerShown(*screen));
  ASSERT_TRUE(runUntil([&] { return calls("getIndex").size() == 1; }, 10));
  EXPECT_TRUE(screen->theaterView()->sectionArray.empty());
  // The fault goes before the stalled reply is let through. The other way round, the request for
  // the next section could run into the same stall.
  server->faults().remove(hold);
  server->releaseStalls();
  ASSERT_TRUE(runUntil([&] { return screen->theaterView()->sectionArray.size() == 3; }, 10));
  waitForReplies();
  EXPECT_FALSE(spinnerShown(*screen));
  EXPECT_FALSE(screen->needReloadData());
  EXPECT_EQ(names(screen->theaterView()->sectionArray), (std::vector<std::string>{"焦点影片", "热映大片", "经典好片"}));
  EXPECT_EQ(screen->theaterView()->myTableView->numberOfSections(), 3);
  EXPECT_EQ(screen->fliterPath(), kFilmFilters);
  EXPECT_EQ(screen->theaterView()->frame().size.height, screen->view()->bounds().size.height);
  waitForPictures();
  snapshot("cinema-home-first");
  // Coming back asks for nothing again.
  visitAndReturn();
  waitForReplies();
  // Still the one request from the first appearance: a page that has shown sections clears
  // needReloadData, and returning to it loads nothing.
  EXPECT_EQ(calls("getNewCPSIndex").size(), 1u);
  waitForPictures();
  snapshot("cinema-home");
}

TEST_F(CinemaHomeTest, AFailedSecondSectionStillShowsTheOthers) {
  // This fault changes nothing in the reply; it only takes up the first section request, so that
  // the refusal added after it falls on the second.
  server->faults().add({.f = "getIndex", .times = 1});
  server->faults().add({.f = "getIndex", .body = R"({"code":4041,"msg":"内容不存在"})"});
  auto screen = open();
  // The third request goes out only after the second was refused, so seeing three shows that the
  // loader went on. Its reply may still be under way, hence the wait that follows.
  ASSERT_TRUE(runUntil([&] { return calls("getIndex").size() == 3; }, 10));
  waitForReplies();
  EXPECT_EQ(names(screen->theaterView()->sectionArray), (std::vector<std::string>{"焦点影片", "经典好片"}));
  EXPECT_FALSE(spinnerShown(*screen));
}

// An empty page, a page whose every section fails and a failed index all leave the spinner off
// and the page empty, and the next appearance asks again and fills it.
TEST_F(CinemaHomeTest, APageThatShowedNothingIsAskedForAgainAtTheNextAppearance) {
  struct Case {
    const char* name;
    std::vector<standin::Fault> faults;
  };
  // Each fault lasts for exactly one load, so the next appearance meets a healthy server. For the
  // refused sections that takes three uses, one per section; with fewer, a section would get
  // through and the page would not be empty.
  const Case cases[] = {
      {"no sections", {{.f = "getNewCPSIndex", .handler = [](const standin::ServiceCall&, standin::ServerState&) {
                          return fnd::Json{{"code", 0}, {"data", fnd::Json::array()}};
                        }}}},
      {"every section refused", {{.f = "getIndex", .times = 3, .body = R"({"code":4041,"msg":"无"})"}}},
      {"the index cut", {{.f = "getNewCPSIndex", .closeAfterBytes = 10}}},
      {"the index refused", {{.f = "getNewCPSIndex", .body = R"({"code":4041,"msg":"内容不存在"})"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server->journal().clear();
    for (const auto& fault : c.faults) server->faults().add(fault);
    auto screen = open();
    ASSERT_TRUE(runUntil([&] { return !spinnerShown(*screen); }, 10));
    waitForReplies();
    EXPECT_TRUE(screen->theaterView()->sectionArray.empty());
    // This flag is what makes the next appearance load again. It has to stay set in all four
    // cases, whether the load failed or merely ended without a section.
    EXPECT_TRUE(screen->needReloadData());

    visitAndReturn();
    ASSERT_TRUE(runUntil([&] { return screen->theaterView()->sectionArray.size() == 3; }, 10));
    waitForReplies();
    EXPECT_FALSE(spinnerShown(*screen));
    EXPECT_FALSE(screen->needReloadData());
    // One index request per appearance: the empty page does not retry by itself while it is in
    // view.
    EXPECT_EQ(calls("getNewCPSIndex").size(), 2u);
    // Lets go of this case's screen before the next one opens, so two screens never load side by
    // side.
    window()->setRootViewController(nullptr);
  }
}

TEST_F(CinemaHomeTest, MoreOpensTheCinemaListOfTheSection) {
  struct Case {
    const char* name;
    bool filters;
  };
  for (const Case c : {Case{"the cinema page", true}, Case{"a page without filters", false}}) {
    SCOPED_TRACE(c.name);
    // This page has two sections and no filter path. The films come first on it, which is why the
    // expected count and the section index depend on the case.
    if (!c.filters) answerOnce("getNewCPSIndex", pageWithoutFilters());
    auto screen = open();
    ASSERT_TRUE(runUntil([&] { return screen->theaterView()->sectionArray.size() == (c.filters ? 3u : 2u); }, 10));
    waitForReplies();
    // The films section: the second of the page, the first of the other.
    const int films = c.filters ? 1 : 0;
    auto bar = header(*screen, films);
    ASSERT_TRUE(tapMore(bar));
    EXPECT_TRUE(finishTransitions());
    auto list = std::dynamic_pointer_cast<TheaterMoreViewController>(stack->topViewController());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->searchURL, "categoryId=3&orderby=playcount");
    EXPECT_EQ(list->titles, "热映大片");
    EXPECT_EQ(list->titlename, "热映大片");
    // Without filters the list receives an empty string, not a missing value, and has no button at
    // the right of its bar.
    EXPECT_EQ(list->screen, c.filters ? std::optional<std::string>(kFilmFilters) : std::optional<std::string>(""));
    EXPECT_EQ(list->navigationItem()->rightBarButtonItem() != nullptr, c.filters);
    waitForReplies();
    // The section's query has been split into parameters by the time it is sent:
    // "categoryId=3&orderby=playcount" arrives with orderby as "playcount".
    EXPECT_EQ(calls("programSearch").back().params.at("orderby"), "playcount");
    window()->setRootViewController(nullptr);
  }
}

TEST_F(CinemaHomeTest, AProgrammeOpensThroughTheRouterByItsClickType) {
  auto screen = open();
  ASSERT_TRUE(runUntil([&] { return screen->theaterView()->sectionArray.size() == 3; }, 10));
  waitForReplies();
  // Called for its scrolling alone: the films have to be in view before their captions can be
  // found and tapped.
  header(*screen, 1);
  const auto& films = screen->theaterView()->sectionArray[1]->mediaList();

  // "远方的家" has no click type: nothing opens.
  ASSERT_TRUE(zt::tap(zt::findText(screen->theaterView(), "远方的家")));
  EXPECT_TRUE(finishTransitions());
  EXPECT_EQ(stack->topViewController(), screen);

  ASSERT_TRUE(zt::tap(zt::findText(screen->theaterView(), "追光者")));
  EXPECT_TRUE(finishTransitions());
  auto detail = std::dynamic_pointer_cast<AirPortPlaceholderScreen>(stack->topViewController());
  ASSERT_TRUE(detail);
  const auto& ticket = detail->ticket();
  ASSERT_TRUE(ticket);
  // The ticket carries the very record the page shows, not a copy. The second film's click
  // parameter "zv6112" is expected both as clickProgram and as url.
  EXPECT_EQ(ticket->mediaInfo(), films[1]);
  EXPECT_EQ(ticket->title(), "追光者");
  EXPECT_EQ(ticket->clicktype(), 0);
  EXPECT_EQ(ticket->clickProgram(), "zv6112");
  EXPECT_EQ(ticket->url(), "zv6112");
  EXPECT_EQ(ticket->picPath(), server->baseUrl() + "/images/poster2.png");
  EXPECT_EQ(ticket->playtype(), 1u);
}

// --- The once-a-day hint -----------------------------------------------------------------------

TEST_F(CinemaHomeTest, TheHintShowsOnTheFirstVisitOfEachCalendarDay) {
  auto& defaults = fnd::UserDefaults::standard();
  // The screen is never shown; the decision is called directly. Screen and stored defaults are
  // shared by all visits, so each one starts from what the one before left and the order of the
  // table matters.
  auto screen = std::make_shared<TheaterViewController>();
  // 12:00 on 5 January and on 5 February 2026 in Beijing.
  constexpr double kFifthOfJanuary = 1767585600.0;
  // Exactly 31 days later, so the day of the month is 5 both times. A check that compared only
  // that number would take it for the same day and show nothing.
  constexpr double kFifthOfFebruary = kFifthOfJanuary + 31 * kDay;
  struct Visit {
    const char* when;
    double at;
    std::optional<fnd::Json> storedFlags;  // written before the visit
    std::optional<double> storedDay;
    bool shows;
  };
  // Thirteen flags with only the last one, at index 12, set: that is the cinema's place. The other
  // places must stay 0 after every visit.
  const fnd::Json cinemaSet = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
  // The stored values are written only where given; otherwise the previous visit's remain. With
  // the clock three days on, a flag stored on the tenth counts as old and the hint shows, while
  // the same flag stored 60 seconds before the visit suppresses it. The step to 5 January goes
  // back in time, and that is a different day too.
  const Visit visits[] = {
      {"first visit", kTenthNoon, std::nullopt, std::nullopt, true},
      {"same day", kTenthNoon + 3600, std::nullopt, std::nullopt, false},
      {"next day", kTenthNoon + kDay, std::nullopt, std::nullopt, true},
      {"a stored 1 of another day", kTenthNoon + 3 * kDay, cinemaSet, kTenthNoon, true},
      {"a stored 1 of this day", kTenthNoon + 3 * kDay, cinemaSet, kTenthNoon + 3 * kDay - 60, false},
      {"5 January", kFifthOfJanuary, std::nullopt, std::nullopt, true},
      {"5 February after 5 January", kFifthOfFebruary, std::nullopt, std::nullopt, true},
  };
  for (const auto& v : visits) {
    SCOPED_TRACE(v.when);
    useManualClock(v.at);
    if (v.storedFlags) defaults.setObject(DailyHintFlags::kButtonStatusKey, *v.storedFlags);
    if (v.storedDay) defaults.setDouble(DailyHintFlags::kOldDayTimeKey, *v.storedDay);
    screen->readAndUpdateConfigurtion();
    EXPECT_EQ(screen->shouldShow(), v.shows);
    EXPECT_EQ(defaults.object(DailyHintFlags::kButtonStatusKey), cinemaSet);
    // The time is stored on every visit, also on one that shows nothing: after the second visit it
    // is noon plus 3600 seconds, not the noon at which the hint was shown.
    EXPECT_EQ(defaults.number(DailyHintFlags::kOldDayTimeKey), v.at);
  }
}

TEST_F(CinemaHomeTest, TheHintShowsOnTheFirstAppearanceOfTheDayAndGoesBackFromAList) {
  // The clock has to be set before the screen opens, because the hint is decided at its first
  // appearance.
  useManualClock(kTenthNoon);
  auto screen = open();
  ASSERT_EQ(screen->hintImages().size(), 1u);
  EXPECT_TRUE(screen->shouldShow());
  EXPECT_FALSE(screen->hintImages()[0]->isHidden());
  ASSERT_TRUE(runUntil([&] { return screen->theaterView()->sectionArray.size() == 3; }, 10));
  waitForReplies();

  // The list opened from the page hides it on the way back; the page's own decision agrees.
  ASSERT_TRUE(tapMore(header(*screen, 1)));
  EXPECT_TRUE(finishTransitions());
  auto list = std::dynamic_pointer_cast<TheaterMoreViewController>(stack->topViewController());
  ASSERT_TRUE(list);
  // Going back this way makes the page appear for the second time on the same day, so its own
  // decision is no as well and the image stays hidden.
  list->leftBarAction();
  EXPECT_TRUE(finishTransitions());
  EXPECT_EQ(stack->topViewController(), screen);
  EXPECT_FALSE(screen->shouldShow());
  EXPECT_TRUE(screen->hintImages()[0]->isHidden());

  // The next day it shows again.
  advance(kDay);
  // Needs a new appearance: moving the clock alone does not bring the hint back while the page
  // stays in view.
  visitAndReturn();
  EXPECT_FALSE(screen->hintImages()[0]->isHidden());
}

}  // namespace
