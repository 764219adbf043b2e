// The client started as the host starts it, against the stand-in and the real media engine: a
// tap on an on-demand item of the home page opens the detail screen and its clip plays; the
// back button leaves it; a downloaded programme plays with the network off.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "platform/foundation/Files.hpp"
#include "platform/foundation/NotificationCenter.hpp"
#include "platform/foundation/PropertyList.hpp"
#include "platform/foundation/Reachability.hpp"
#include "platform/media/AudioSession.hpp"
#include "platform/media/Player.hpp"
#include "platform/render/Snapshot.hpp"
#include "platform/ui/AlertView.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/CollectionView.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/ProgressHUD.hpp"
#include "platform/ui/TabBarController.hpp"
#include "platform/ui/Window.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/detail/CommentView.hpp"
#include "src/detail/DetailScreens.hpp"
#include "src/detail/DetailSelectionView.hpp"
#include "src/detail/JSMessageInputView.hpp"
#include "src/detail/JSMessageTextView.hpp"
#include "src/detail/MoreCommentViewController.hpp"
#include "src/detail/detailsView.hpp"
#include "src/detail/recommendedView.hpp"
#include "src/kit/BPTabSegmentControl.hpp"
#include "src/detail/PlayDetailViewController.hpp"
#include "src/download/DownLoadManager.hpp"
#include "src/home/HomeScreens.hpp"
#include "src/home/MasterDataSource.hpp"
#include "src/home/MasterView.hpp"
#include "src/home/MasterViewController.hpp"
#include "src/model/DownLoadInfo.hpp"
#include "src/model/LiveMediaInfo.hpp"
#include "src/model/MediaInfo.hpp"
#include "src/model/MediaItem.hpp"
#include "src/model/VCAirPortTicket.hpp"
#include "src/model/VideoInfo.hpp"
#include "src/model/VideoPageInfo.hpp"
#include "src/service/ZEVO_API.hpp"
#include "src/service/ZEVO_DataManager.hpp"
#include "src/shell/AppDelegateFactory.hpp"
#include "src/shell/UIViewControllerNavigationSetup.hpp"
#include "src/shell/VCAirPort.hpp"
#include "src/shell/ZEVO_AppDelegate.hpp"
#include "tests/app/DetailHostFixture.hpp"
#include "tests/support/AppTest.hpp"
#include "tests/support/ui/UiDriver.hpp"
#include "tools/standin/StandinServer.hpp"

namespace {

namespace fs = std::filesystem;

class DetailPlayHostTest : public zt::DetailHostFixture {
 protected:
  void SetUp() override {
    DetailHostFixture::SetUp();
    startHost([] {
      registerHomeScreens();
      registerDetailScreens();
    });
  }

  // Waits until the screen's clip plays and its time has moved on by more than a second.
  void expectPlaying(const PlayDetailViewController& screen) {
    auto player = screen.videoPlayerViewController();
    ASSERT_TRUE(runUntil([&] { return player->isPlaying(); }, 10));
    ASSERT_TRUE(runUntil([&] { return player->videoPlayer()->currentTime().toSeconds() > 0.2; }, 10));
    const double first = player->videoPlayer()->currentTime().toSeconds();
    EXPECT_TRUE(runUntil([&] { return player->videoPlayer()->currentTime().toSeconds() > first + 1.0; }, 10))
        << "the time moves";
  }
  // Taps the programme "zv1001" in the section of area code 0.
  void tapFirstItem(MasterViewController& home) { tapHomeItem(home, 0, "contentId", "zv1001"); }
  void tapBack() {
    // The back button takes a tap once the screen has slid in.
    ASSERT_TRUE(runUntil([] { return ui::NavigationController::runningTransitionCount() == 0; }, 5));
    auto button = zt::findTag(stack_->navigationBar(), UIViewControllerNavigationSetup::kBackButtonTag);
    ASSERT_TRUE(button);
    ASSERT_TRUE(zt::tap(button));
  }
};

TEST_F(DetailPlayHostTest, ATapOnAHomeItemPlaysItsClipAndBackLeaves) {
  auto home = loadedHome();
  ASSERT_TRUE(home);
  tapFirstItem(*home);
  ASSERT_TRUE(runUntil([&] { return detailOnTop() != nullptr; }, 5));
  auto screen = detailOnTop();
  EXPECT_EQ(screen->tempTicket()->playtype(), 1u);
  expectPlaying(*screen);
  EXPECT_EQ(calls("mobilePlayInfo"), 1);
  EXPECT_EQ(screen->videoTicket()->url(), screen->detailPageInfo()->contentId());
  EXPECT_EQ(screen->view()->window(), ui::Application::shared().keyWindow());

  // What a person sees: the player in its band under the bar, with the programme's picture.
  const char* dir = std::getenv("ZEVO_SNAPSHOT_DIR");
  const auto folder = dir ? fs::path(dir) : zt::makeTempDir("zevo-detail-snapshots");
  fs::create_directories(folder);
  const auto picture = render::snapshotScreen(2);
  ASSERT_TRUE(picture.writePng(folder / "detail_playing.png").ok());

  std::weak_ptr<PlayDetailViewController> weak = screen;
  auto player = screen->videoPlayerViewController();
  const std::string contentId = screen->detailPageInfo()->contentId().value_or("");
  const double shown = player->videoPlayer()->currentTime().toSeconds();
  screen.reset();
  tapBack();
  ASSERT_TRUE(runUntil([&] { return stack_->viewControllers().size() == 1; }, 5));
  EXPECT_FALSE(player->videoPlayer()) << "the player stopped";

  // Leaving recorded the play on the service, at the time it had reached.
  ASSERT_TRUE(runUntil([&] { return calls("addplayed_v2") == 1; }, 5));
  for (const auto& entry : server_->journal().entries()) {
    if (entry.f != "addplayed_v2") continue;
    EXPECT_EQ(entry.params.at("contentId"), contentId);
    EXPECT_EQ(entry.params.at("contentType"), "1");
    EXPECT_NEAR(std::stod(entry.params.at("playedtime")), shown, 2.0);
  }
  player.reset();
  runUntil([] { return false; }, 0.5);
  EXPECT_TRUE(weak.expired()) << "the screen is gone";
}

TEST_F(DetailPlayHostTest, ADownloadedProgrammePlaysWithTheNetworkOff) {
  auto home = loadedHome();
  ASSERT_TRUE(home);
  // The long clip, downloaded before.
  fs::create_directories(DownLoadManager::rootDirectory());
  const fs::path file = DownLoadManager::rootDirectory() / "zv1002.mp4";
  auto clip = fnd::readFile(std::string(ZEVO_STANDIN_MEDIA_DIR) + "/long.mp4");
  ASSERT_TRUE(clip);
  ASSERT_TRUE(fnd::writeFileAtomic(file, *clip));
  auto record = std::make_shared<DownLoadInfo>();
  record->setContentID("zv1002");
  record->setName("归途 第1集");
  record->setTitle("归途 第1集");
  record->setFilePath(file.string());
  record->setDownStatus(DownLoadInfo::kStatusFinished);
  ASSERT_TRUE(DataCenter::sharedDataCenter().addDownLoaderwithMedia(record, nullptr, nullptr));

  // The network goes.
  server_->stop();
  fnd::Reachability::setStatus(0);
  runUntil([] { return false; }, 0.2);
  server_->journal().clear();

  auto ticket = std::make_shared<VCAirPortTicket>();
  ticket->setClicktype(0);
  ticket->setPlaytype(3);
  ticket->setUrl(file.string());
  ticket->setTitle("归途 第1集");
  ticket->setMediaInfo(record);
  VCAirPort::make()->startFly(ticket, home);
  ASSERT_TRUE(runUntil([&] { return detailOnTop() != nullptr; }, 5));
  auto screen = detailOnTop();
  EXPECT_TRUE(screen->videoPlayerViewController()->fullScreenModeToggled);
  expectPlaying(*screen);
  {
    auto w = ui::Application::shared().keyWindow();
    EXPECT_GT(w->bounds().width(), w->bounds().height()) << "the window turned to landscape";
  }
  EXPECT_EQ(screen->videoPlayerViewController()->currentUrl(), "file://" + file.string());
  EXPECT_TRUE(server_->journal().entries().empty());
  const char* dir = std::getenv("ZEVO_SNAPSHOT_DIR");
  const auto folder = dir ? fs::path(dir) : zt::makeTempDir("zevo-detail-snapshots");
  fs::create_directories(folder);
  ASSERT_TRUE(render::snapshotScreen(2).writePng(folder / "detail_downloaded.png").ok());

  auto player = screen->videoPlayerViewController();
  screen->popDetailView();
  ASSERT_TRUE(runUntil([&] { return stack_->viewControllers().size() == 1; }, 5));
  EXPECT_FALSE(player->videoPlayer());
}

// Back before the programme's replies came: nothing plays and no history is recorded; the same
// programme opened again right after plays as the first time.
TEST_F(DetailPlayHostTest, BackBeforeTheRepliesPlaysNothingAndTheNextOpeningPlays) {
  auto home = loadedHome();
  ASSERT_TRUE(home);
  tapFirstItem(*home);
  ASSERT_TRUE(runUntil([&] { return detailOnTop() != nullptr; }, 5));
  std::weak_ptr<PlayDetailViewController> first = detailOnTop();
  auto player = detailOnTop()->videoPlayerViewController();
  tapBack();
  ASSERT_TRUE(runUntil([&] { return stack_->viewControllers().size() == 1; }, 5));
  const auto& manager = ZEVO_DataManager::sharedDataManager();
  EXPECT_TRUE(runUntil([&] { return manager.requestColection().empty(); }, 10));
  runUntil([] { return false; }, 0.5);
  EXPECT_FALSE(player->currentUrl());
  EXPECT_FALSE(player->videoPlayer());
  EXPECT_EQ(calls("addplayed_v2"), 0);
  player.reset();
  EXPECT_TRUE(first.expired());

  tapFirstItem(*home);
  ASSERT_TRUE(runUntil([&] { return detailOnTop() != nullptr; }, 5));
  auto screen = detailOnTop();
  expectPlaying(*screen);
  EXPECT_EQ(screen->videoTicket()->url(), screen->detailPageInfo()->contentId());
  screen.reset();
  tapBack();
  ASSERT_TRUE(runUntil([&] { return stack_->viewControllers().size() == 1; }, 5));
  EXPECT_TRUE(runUntil([&] { return calls("addplayed_v2") == 1; }, 5));
}

// What the home and the live pages show plays in the program's own player, one item of each
// kind: an advert, a film, a variety show, a documentary, a live programme with its times, a
// live channel, a channel of the live tab, and the recording of a channel's programme.
TEST_F(DetailPlayHostTest, AnItemOfEveryKindThePagesShowPlays) {
  auto home = loadedHome();
  ASSERT_TRUE(home);
  struct Kind {
    const char* what;
    const char* page;
    const char* field;
    const char* id;
  };
  for (const Kind& k : {Kind{"advert", "2015mx7r/sfdsy/index.json", "contentId", "zv2001"},
                        Kind{"film", "2015mx7r/sfdsy/index.json", "contentId", "zv3002"},
                        Kind{"variety", "2015mx7r/sfdsy/index.json", "contentId", "zv5001"},
                        Kind{"documentary", "mx7roct/fl/jlp/index.json", "contentId", "zv7003"},
                        Kind{"live programme", "2015mx7r/sfdsy/index.json", "liveId", "lv101"},
                        Kind{"channel", "2015mx7r/sfdsy/index.json", "liveId", "lv202"},
                        Kind{"live tab channel", "2015zbsy/dft/index.json", "liveId", "lv401"},
                        Kind{"recording", "2015zbsy/ws/index.json", "liveId", "lv203"}}) {
    SCOPED_TRACE(k.what);
    auto item = pageItem(k.page, k.field, k.id);
    ASSERT_TRUE(item);
    item->setClickType(0);
    if (std::string(k.what) == "recording") {
      auto ticket = std::make_shared<VCAirPortTicket>();
      ticket->setPlaytype(2);
      ticket->setUrl(std::string(k.id));
      ticket->setExtraUrl(std::string(k.id) + "-1");
      ticket->setClicktype(0);
      ticket->setMediaInfo(MediaInfo::infoWithMediaItem(item));
      VCAirPort::make()->startFly(ticket, home);
    } else {
      item->makeFlyFrom(home);
    }
    ASSERT_TRUE(runUntil([&] { return detailOnTop() != nullptr; }, 5));
    auto screen = detailOnTop();
    expectPlaying(*screen);
    EXPECT_NE(calls(k.field == std::string("liveId") ? "mobileLivePlayInfo" : "mobilePlayInfo"), 0);
    screen.reset();
    tapBack();
    ASSERT_TRUE(runUntil([&] { return stack_->viewControllers().size() == 1; }, 5));
  }
  EXPECT_EQ(calls("mobileScheduleInfo"), 1);
}

// A series from the home page, with the mouse: each tab shows the stand-in's content, an
// episode plays, a comment goes out, the more button opens the comments on a screen of their
// own and back returns, and a related programme plays on the same screen.
TEST_F(DetailPlayHostTest, ASeriesFromTheHomePageThroughItsTabs) {
  auto home = loadedHome();
  ASSERT_TRUE(home);
  tapFirstItem(*home);
  ASSERT_TRUE(runUntil([&] { return detailOnTop() != nullptr; }, 5));
  auto screen = detailOnTop();
  expectPlaying(*screen);
  ASSERT_TRUE(idle());
  ASSERT_TRUE(screen->hasSeries());
  ASSERT_TRUE(screen->segControl());
  EXPECT_EQ(screen->segControl()->titles(), (std::vector<std::string>{"选集", "详情", "说说", "相关"}));
  // A tab takes the tap once the loading HUD of the tab before has gone, as a person sees it.
  auto window = ui::Application::shared().keyWindow();
  auto tab = [&](int index) {
    ASSERT_TRUE(runUntil([&] { return zt::find<ui::ProgressHUD>(window) == nullptr; }, 10));
    ASSERT_TRUE(zt::tap(screen->segControl()->items()[static_cast<std::size_t>(index)]));
    EXPECT_TRUE(idle());
  };

  // Episode 3 plays.
  auto third = zt::findButton(screen->seriesView(), "3");
  ASSERT_TRUE(third);
  ASSERT_TRUE(zt::tap(third));
  ASSERT_TRUE(runUntil([&] { return screen->videoPlayerViewController()->videoPageInfo->title() == "山海之间 第3集"; }, 10));
  expectPlaying(*screen);
  snapshot("detail_tab_episodes.png", "zevo-detail-tabs");

  tab(1);
  ASSERT_TRUE(runUntil([&] { return screen->detailView() && screen->detailView()->detailsVCInfo(); }, 10));
  EXPECT_TRUE(zt::findText(screen->detailView(), "山海之间 Between Mountains and Sea"));
  snapshot("detail_tab_details.png", "zevo-detail-tabs");

  // A comment goes out from the comments tab.
  tab(2);
  auto list = screen->commentView();
  ASSERT_TRUE(list);
  ASSERT_EQ(list->commentArray.size(), 20u);
  const auto& field = list->inputToolBarView()->textView();
  ASSERT_TRUE(zt::tap(field));
  zt::paste(field, "风景真美");
  field->returnKey();
  ASSERT_TRUE(idle());
  int sent = 0;
  for (const auto& entry : server_->journal().entries()) {
    if (entry.f != "addComment_v2") continue;
    ++sent;
    EXPECT_EQ(entry.params.at("rid"), "zv1001");
    EXPECT_EQ(entry.params.at("comment"), "风景真美");
  }
  EXPECT_EQ(sent, 1);
  EXPECT_EQ(list->commentArray.front()->commentText(), "风景真美");
  screen->view()->endEditing(true);
  ASSERT_TRUE(runUntil([&] { return screen->view()->frame().y() == 64; }, 5));
  snapshot("detail_tab_comments.png", "zevo-detail-tabs");

  // "更多评论" and back.
  ASSERT_TRUE(list->inputToolBarView()->MoreButton());
  ASSERT_TRUE(runUntil([] { return !stillMoving(); }, 5));
  ASSERT_TRUE(zt::tap(list->inputToolBarView()->MoreButton()));
  ASSERT_TRUE(runUntil([&] { return !stillMoving(); }, 5));
  auto more = std::dynamic_pointer_cast<MoreCommentViewController>(stack_->topViewController());
  ASSERT_TRUE(more);
  ASSERT_TRUE(idle());
  ASSERT_TRUE(runUntil([&] { return more->commentView()->commentArray.size() == 20; }, 10));
  EXPECT_EQ(more->commentView()->commentArray.front()->commentText(), "风景真美");
  snapshot("detail_more_comments.png", "zevo-detail-tabs");
  ASSERT_TRUE(zt::tap(more->navigationItem()->leftBarButtonItem()->customView()));
  ASSERT_TRUE(runUntil([&] { return !stillMoving() && stack_->topViewController() == screen; }, 5));

  // A related programme plays on the same screen.
  tab(3);
  auto related = screen->recomView();
  ASSERT_TRUE(related);
  ASSERT_TRUE(runUntil([&] { return related->recommendedTB()->numberOfRowsInSection(0) == 5; }, 10));
  ASSERT_TRUE(picturesIn(related, recommendedView::kPlaceholder));
  snapshot("detail_tab_related.png", "zevo-detail-tabs");
  auto row = related->recommendedTB()->cellForRowAtIndexPath({0, 0});
  ASSERT_TRUE(row);
  ASSERT_TRUE(zt::tap(row));
  ASSERT_TRUE(idle());
  EXPECT_EQ(stack_->topViewController(), screen);
  EXPECT_EQ(screen->detailPageInfo()->mediaInfo(), related->recommendedList()[0]);
  ASSERT_TRUE(runUntil([&] { return screen->videoPlayerViewController()->videoPageInfo->title() == "江南小馆 第6集" ||
                                    screen->title().find("江南小馆") == 0; }, 10));
  expectPlaying(*screen);
  EXPECT_EQ(screen->seriesList().size(), 6u);
}

}  // namespace
