// The audio route helper over the platform's audio session: headset detection, where sound
// goes, the notifications a route change turns into, the recording pair, and the listener
// going away with the helper.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.hpp"
#include "platform/media/AudioSession.hpp"
#include "src/player/MediaHelper.hpp"
#include "tests/src/player/PlayerKitTest.hpp"
#include "tests/support/ui/UiTest.hpp"

namespace {

using media::AudioSession;
using media::RouteOverride;

// Feeds route changes into the shared audio session and checks how a MediaHelper answers: the
// category and output override it sets, the log lines it writes and the notifications it posts.
// The fixture listens for the names in this list and collects them in order, so a test can compare
// the whole outcome, including that nothing was posted. Route changes reach the helper on the run
// loop, so settle has to run between injecting one and reading the result. The session is shared,
// so it is reset before and after each test.
const char* const kHelperNotifications[] = {kUnunpluggingHeadsetNotification, "pluggInMicrophoneNotification",
                                            "lostMicroPhoneNotification"};

class MediaHelperTest : public zt::UiTest {
 protected:
  void SetUp() override {
    zt::UiTest::SetUp();
    AudioSession::shared().reset();
    // One handler serves all the names and records only which one came, so order and duplicates
    // show up in the tests' comparisons.
    for (const char* name : kHelperNotifications)
      observers.add(name, [this](const fnd::Notification& n) { posted.push_back(n.name); });
  }
  void TearDown() override {
    // The handlers capture this and write to posted, so they are removed before anything else is
    // torn down.
    observers.clear();
    AudioSession::shared().reset();
    zt::UiTest::TearDown();
  }

  // A helper started on the given route.
  std::unique_ptr<MediaHelper> startedOn(const std::string& route, bool input = true) {
    // The route is set and its change delivered before the helper exists, so the helper starts on
    // that route without having heard a change to it.
    AudioSession::shared().changeRoute(route, input, media::RouteChangeReason::Unknown);
    settle();
    auto helper = std::make_unique<MediaHelper>();
    helper->initSession();
    return helper;
  }

  fnd::ObserverBag observers;
  std::vector<std::string> posted;
};

// The match is on part of the name and depends on case: LineOutHeadphone counts as a headset,
// headphone does not. An empty route counts as no headset and sends the sound to the speaker.
TEST_F(MediaHelperTest, HeadphoneAndHeadsetRoutesKeepTheSoundElseItGoesToTheLoudspeaker) {
  struct Case {
    std::string route;
    bool headset;
  };
  const Case cases[] = {
      {"Headphone", true},        {"Headset", true},
      {"HeadsetInOut", true},     {"HeadphonesAndMicrophone", true},
      {"LineOutHeadphone", true}, {"Speaker", false},
      {"Receiver", false},        {"ReceiverAndMicrophone", false},
      {"headphone", false},       {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("route \"" + c.route + "\"");
    auto helper = startedOn(c.route);
    // Only hasHeadset runs while the output is captured, so the text must be exactly its one line,
    // without those from starting the helper.
    testing::internal::CaptureStderr();
    EXPECT_EQ(helper->hasHeadset(), c.headset);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log, c.route.empty() ? "AudioRoute: SILENT, do nothing!\n" : "AudioRoute: " + c.route + "\n");
    EXPECT_EQ(AudioSession::shared().outputOverride(),
              c.headset ? RouteOverride::None : RouteOverride::Speaker);
    EXPECT_EQ(AudioSession::shared().category(), AudioSession::kCategoryPlayback);
    EXPECT_TRUE(AudioSession::shared().isActive());
    EXPECT_FALSE(helper->recording());
  }
}

// The reason code, the new route and whether there is an input decide the outcome together. Losing
// HeadsetInOut to Headphone posts nothing, as a headset remains; plugging in posts only when no
// input is available.
TEST_F(MediaHelperTest, RouteChangesTurnIntoTheirNotifications) {
  struct Case {
    const char* what;
    std::string from;
    int reason;
    std::string to;
    bool input;
    std::optional<std::string> notification;
    RouteOverride override;
  };
  const Case cases[] = {
      {"headset unplugged", "Headphone", 2, "Speaker", true, kUnunpluggingHeadsetNotification,
       RouteOverride::Speaker},
      {"unplugged, silent", "Headset", 2, "", true, kUnunpluggingHeadsetNotification, RouteOverride::Speaker},
      {"one of two headsets unplugged", "HeadsetInOut", 2, "Headphone", true, std::nullopt,
       RouteOverride::None},
      {"plugged, no input", "Speaker", 1, "Headphone", false, "pluggInMicrophoneNotification",
       RouteOverride::None},
      {"plugged with a microphone", "Speaker", 1, "Headset", true, std::nullopt, RouteOverride::None},
      {"no route for the category", "Headset", 7, "Speaker", true, "lostMicroPhoneNotification",
       RouteOverride::Speaker},
      {"category change", "Speaker", 3, "Speaker", false, std::nullopt, RouteOverride::Speaker},
      {"override", "Speaker", 4, "Headphone", false, std::nullopt, RouteOverride::Speaker},
      {"unknown code", "Headphone", 99, "Speaker", false, std::nullopt, RouteOverride::None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto helper = startedOn(c.from);
    // Drops whatever starting the helper may have posted, so that only the injected change is
    // judged.
    posted.clear();
    // The input is set before the change is injected, because the answer to a plugged-in headset
    // depends on it.
    AudioSession::shared().setInputAvailable(c.input);
    AudioSession::shared().injectRouteChange(c.reason, c.to);
    EXPECT_TRUE(posted.empty()) << "delivered on the run loop, not in the call";
    settle();
    EXPECT_EQ(posted,
              c.notification ? std::vector<std::string>{*c.notification} : std::vector<std::string>{});
    // For codes not acted on, the override stays as the starting route left it: after code 99 the
    // route is Speaker but the override is still None from Headphone.
    EXPECT_EQ(AudioSession::shared().outputOverride(), c.override) << "settings reset for the codes acted on";
  }
}

TEST_F(MediaHelperTest, RecordingKeepsPlayAndRecordUntilItEnds) {
  auto helper = startedOn("Headset");
  testing::internal::CaptureStderr();
  EXPECT_TRUE(helper->checkAndPrepareCategoryForRecording());
  EXPECT_NE(
      testing::internal::GetCapturedStderr().find("Will Set category for recording! hasMicophone = YES"),
      std::string::npos);
  EXPECT_TRUE(helper->recording());
  EXPECT_EQ(AudioSession::shared().category(), AudioSession::kCategoryPlayAndRecord);

  // Neither a direct reset nor a newly plugged headset may put the category back to playback while
  // recording is on; either would cut the recording off.
  helper->resetSettings();
  AudioSession::shared().injectRouteChange(1, "Headphone");
  settle();
  EXPECT_EQ(AudioSession::shared().category(), AudioSession::kCategoryPlayAndRecord);

  testing::internal::CaptureStderr();
  helper->cleanUpForEndRecording();
  EXPECT_NE(testing::internal::GetCapturedStderr().find(
                "Will Set category to static value = udioSessionCategoryPlayback!"),
            std::string::npos);
  EXPECT_FALSE(helper->recording());
  EXPECT_EQ(AudioSession::shared().category(), AudioSession::kCategoryPlayback);

  // Without a microphone the category stays, but the session still counts as recording.
  AudioSession::shared().setInputAvailable(false);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(helper->checkAndPrepareCategoryForRecording());
  EXPECT_NE(testing::internal::GetCapturedStderr().find("hasMicophone = NO"), std::string::npos);
  // The false result tells only that there is no microphone. The flag is set all the same, so a
  // caller still has to end the recording.
  EXPECT_TRUE(helper->recording());
  EXPECT_EQ(AudioSession::shared().category(), AudioSession::kCategoryPlayback);
}

TEST_F(MediaHelperTest, AFailedActivationIsLogged) {
  auto helper = startedOn("Speaker");
  // Set after the helper has started, so the failure falls on the reset alone and the captured log
  // belongs to it.
  AudioSession::shared().setActivationFails(true);
  testing::internal::CaptureStderr();
  helper->resetSettings();
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Reset audio session settings failed!"),
            std::string::npos);
}

TEST_F(MediaHelperTest, NoRouteChangeReachesAHelperThatWentAway) {
  auto& session = AudioSession::shared();
  auto helper = startedOn("Headphone");
  auto second = std::make_unique<MediaHelper>();
  second->initSession();
  // The second start of the same helper is deliberate: two helpers and three starts must give two
  // listeners, not three.
  second->initSession();
  EXPECT_EQ(session.propertyListenerCount(media::SessionProperty::AudioRouteChange), 2u)
      << "one listener for each helper however often it starts";

  helper.reset();
  second.reset();
  // Each helper removes its own listener on destruction, so the count falls from 2 to 0.
  EXPECT_EQ(session.propertyListenerCount(media::SessionProperty::AudioRouteChange), 0u);
  session.injectRouteChange(2, "Speaker");
  settle();
  EXPECT_TRUE(posted.empty());

  // Gone between the change and its delivery.
  helper = startedOn("Headphone");
  // The change is queued but not yet delivered when the helper is destroyed on the next line, so
  // the pending delivery must notice that its helper is gone.
  session.injectRouteChange(2, "Speaker");
  helper.reset();
  settle();
  EXPECT_TRUE(posted.empty());
}

TEST_F(MediaHelperTest, ThePlayerStartsOneHelperWhenItsViewLoadsAndItGoesWithThePlayer) {
  auto player = player_kit_test::placedPlayer(window(), player_kit_test::page(1));
  ASSERT_TRUE(player->mediaHelper);
  EXPECT_TRUE(player->mediaHelper->isListening());
  EXPECT_EQ(AudioSession::shared().category(), AudioSession::kCategoryPlayback);
  EXPECT_EQ(AudioSession::shared().propertyListenerCount(media::SessionProperty::AudioRouteChange), 1u);

  AudioSession::shared().injectRouteChange(2, "Speaker");
  settle();
  // Exactly one entry: a second helper started by the same player would have posted the
  // notification twice.
  EXPECT_EQ(posted, std::vector<std::string>{kUnunpluggingHeadsetNotification});

  // The view leaves the window before the last reference held here is dropped; the listener count
  // then shows that the helper was destroyed along with the player.
  player->view()->removeFromSuperview();
  player.reset();
  EXPECT_EQ(AudioSession::shared().propertyListenerCount(media::SessionProperty::AudioRouteChange), 0u);
}

}  // namespace
