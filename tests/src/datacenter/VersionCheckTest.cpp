// The version check over the stand-in: which offers are shown for which installed version,
// what the two flags become, and what taking or declining an offer does.
#include <gtest/gtest.h>

#include "platform/foundation/PropertyList.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "platform/ui/AlertView.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "tests/src/datacenter/FunnelFixture.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace dct {
namespace {

namespace fs = std::filesystem;

// Which offer is on screen, as offerOnScreen() reads it: an optional one can be declined, a
// required one cannot.
enum class Offer { None, Optional, Required };

// What the blocks of one check received, as counts so that a second call would show. The blocks
// keep a reference and may run long after check() returned, when an offer is tapped, so it must
// outlive the offer.
struct CheckOutcome {
  int finished = 0;
  int failed = 0;
  fnd::Json reply;
  std::optional<ServiceError> error;
};

class VersionCheckTest : public FunnelFixture {
 protected:
  void SetUp() override {
    FunnelFixture::SetUp();
    server->state().with([](fnd::Json& store) { store.erase("update"); });
  }

  // A bundle like the built one whose program has the given version; a new data centre reads it.
  void install(const std::string& version) {
    fs::path dir = zt::makeTempDir("zevo-bundle");
    for (const char* name : {"config.plist", "resourcechanel.dat", "zevofull.sqlite"})
      fs::copy_file(zt::builtBundle() / name, dir / name);
    // The other files are copied unchanged; this one is written anew because the installed version
    // is read from it.
    fnd::Json info = {{"CFBundleIdentifier", "cn.zevo.phone"}, {"CFBundleVersion", version}};
    ASSERT_TRUE(fnd::plist::writeFile(dir / "Info.plist", info).ok());
    useBundle(dir);
    DataCenter::resetSharedDataCenter();
  }
  // Replaces the whole entry, so no member of an earlier offer is left in the next.
  void offer(const fnd::Json& members) {
    server->state().with([&](fnd::Json& store) { store["update"] = members; });
  }

  // Runs the check and waits until its reply was judged: that first hides the HUD shown
  // before, or ends in a block.
  void check(CheckOutcome& out) {
    ZEVOAlertView::showZVHudWithBody("正在检查...");
    // Held by pointer, so it can still be asked whether it is showing after it has left the
    // window.
    auto marker = ui::ProgressHUD::HUDForView(window());
    ASSERT_TRUE(marker && marker->isShowing());
    dc().checkUpdateByfinishBlock(
        [&out](const fnd::Json& reply) {
          ++out.finished;
          out.reply = reply;
        },
        [&out](const std::optional<ServiceError>& error) {
          ++out.failed;
          out.error = error;
        });
    // A check that ends in an offer or in silence calls no block, so the marker's going is the
    // sign to wait for; a failed check is seen by its count.
    ASSERT_TRUE(runUntil([&] { return !marker->isShowing() || out.failed > 0; }));
    settle();
  }

  // Leaves out HUDs that are still attached to the window but no longer showing.
  std::vector<std::string> shownHuds() const {
    std::vector<std::string> texts;
    for (const auto& hud : windowHuds())
      if (hud->isShowing()) texts.push_back(hud->labelText());
    return texts;
  }
  // Judged by the title and the number of buttons; an alert with another title counts as no offer.
  static Offer offerOnScreen() {
    auto alert = ui::AlertView::visibleAlert();
    if (!alert || alert->title() != "我们已经升级啦") return Offer::None;
    return alert->numberOfButtons() == 2 ? Offer::Optional : Offer::Required;
  }
  static bool flag(const char* key) { return fnd::UserDefaults::standard().boolForKey(key); }
};

fnd::Json listOf(fnd::Json entry) {
  return {{"list", fnd::Json::array({std::move(entry)})}};
}

TEST_F(VersionCheckTest, OffersByVersionAndFlags) {
  // The two "updates" members are the flag "Updates" before and after, the "asked" of the row
  // names. An asked check that finds nothing newer shows the up-to-date HUD and clears the flag;
  // one not asked stays silent. A null isupdate differs: it shows the HUD either way and leaves
  // the flag alone. "PTUpdates" goes off just in the rows that end in an optional offer.
  struct Case {
    const char* name;
    const char* installed;
    fnd::Json members;
    bool updatesBefore;
    bool upToDateShown;
    Offer offer;
    bool updatesAfter;
    bool ptUpdatesAfter;  // it is YES before
  };
  // A default-made Json is null, so these rows send the member with a null value rather than
  // leaving it out.
  const fnd::Json null;
  const Case cases[] = {
      {"newer, optional", "1.0.3.0", listOf({{"isupdate", 2}, {"version", "1.0.4.0"}}), false, false,
       Offer::Optional, false, false},
      {"equal, asked", "1.0.4.0", listOf({{"isupdate", 2}, {"version", "1.0.4.0"}}), true, true, Offer::None,
       false, true},
      {"equal, not asked", "1.0.4.0", listOf({{"isupdate", 2}, {"version", "1.0.4.0"}}), false, false,
       Offer::None, false, true},
      {"null isupdate, not asked", "1.0.3.0", listOf({{"isupdate", null}, {"version", "9.0.0.0"}}), false,
       true, Offer::None, false, true},
      {"null isupdate, asked", "1.0.3.0", listOf({{"isupdate", null}, {"version", "9.0.0.0"}}), true, true,
       Offer::None, true, true},
      {"null version, must", "2.0.0.1", listOf({{"isupdate", 1}, {"version", null}}), false, false,
       Offer::Required, false, true},
      {"older offered, asked", "2.0.0.1", listOf({{"isupdate", 2}, {"version", "1.9.0.0"}}), true, true,
       Offer::None, false, true},
      {"older offered, not asked", "2.0.0.1", listOf({{"isupdate", 1}, {"version", "1.9.0.0"}}), false, false,
       Offer::None, false, true},
      {"newer in the fourth part", "1.0.4.0", listOf({{"isupdate", 1}, {"version", "1.0.4.1"}}), false, false,
       Offer::Required, false, true},
      {"older in the third part, newer in the fourth", "1.0.5.0",
       listOf({{"isupdate", 2}, {"version", "1.0.4.9"}}), true, true, Offer::None, false, true},
      {"newer by a number, not by its text", "1.0.9.0", listOf({{"isupdate", 2}, {"version", "1.0.10.0"}}),
       false, false, Offer::Optional, false, false},
      {"empty list, asked", "1.0.3.0", {{"list", fnd::Json::array()}}, true, true, Offer::None, false, true},
      {"no list, not asked", "1.0.3.0", fnd::Json::object(), false, false, Offer::None, false, true},
      {"isupdate 0 as text, asked", "1.0.3.0", listOf({{"isupdate", "0"}, {"version", "3.0.0.0"}}), true,
       true, Offer::None, false, true},
      {"unknown isupdate", "1.0.3.0", listOf({{"isupdate", 3}, {"version", "3.0.0.0"}}), true, false,
       Offer::None, true, true},
      // Numbers beyond any integer are clamped, never converted blindly.
      {"isupdate out of range", "1.0.3.0", listOf({{"isupdate", 1e300}, {"version", "3.0.0.0"}}), true, false,
       Offer::None, true, true},
      {"version parts out of range", "1.0.3.0",
       listOf({{"isupdate", 2}, {"version", "99999999999999999999999.0.0.0"}}), false, false, Offer::Optional,
       false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the offer left by the row before, which would otherwise be taken for this row's.
    ui::AlertView::reset();
    install(c.installed);
    offer(c.members);
    // Both flags are set anew for each row, since the checks change them. "PTUpdates" starts on so
    // that its being turned off can be seen.
    fnd::UserDefaults::standard().setBool("Updates", c.updatesBefore);
    fnd::UserDefaults::standard().setBool("PTUpdates", true);

    CheckOutcome out;
    check(out);
    // Showing an offer or the up-to-date HUD calls neither block; with an offer, the finished
    // block waits for the tap.
    EXPECT_EQ(out.finished + out.failed, 0);
    // Comparing the whole list also makes sure that the "checking" HUD is gone and no other has
    // taken its place.
    EXPECT_EQ(shownHuds(),
              c.upToDateShown ? std::vector<std::string>{"已经是最新版本!"} : std::vector<std::string>{});
    EXPECT_EQ(offerOnScreen(), c.offer);
    EXPECT_EQ(flag("Updates"), c.updatesAfter);
    EXPECT_EQ(flag("PTUpdates"), c.ptUpdatesAfter);
    if (c.upToDateShown) {
      advance(1.0);
      EXPECT_TRUE(shownHuds().empty()) << "the up-to-date HUD goes after 1.0 s";
    }
  }
}

TEST_F(VersionCheckTest, TheRequestNamesTheProgramAndTheConfiguredIdentity) {
  install("1.0.3.0");
  CheckOutcome out;
  check(out);
  std::vector<standin::JournalEntry> calls;
  // Picks out the version check by its function, so other requests in the journal do not disturb
  // the count.
  for (const auto& entry : server->journal().entries())
    if (entry.f == "checkUpdate") calls.push_back(entry);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].group, "/Internet");
  EXPECT_EQ(calls[0].ac, "update");
  EXPECT_EQ(calls[0].refusal, 0);
  // The version and the name are the CFBundleVersion and CFBundleIdentifier that install() wrote.
  EXPECT_EQ(calls[0].params["ver"], "1.0.3.0");
  EXPECT_EQ(calls[0].params["appname"], "cn.zevo.phone");
  EXPECT_EQ(calls[0].params["imsiid"], fnd::json::string(*dc().configDic(), "updateimsiid").value_or("none"));
  // Also rules out the "none" used above for a missing setting, which has 4 characters.
  EXPECT_EQ(calls[0].params["imsiid"].size(), 15u);
}

TEST_F(VersionCheckTest, TakingOrDecliningTheOffer) {
  install("1.0.3.0");
  offer(listOf({{"isupdate", 2},
                {"version", "1.0.4.0"},
                {"description", "新版本修复了播放问题"},
                {"iosPath", "https://example.invalid/zevo"}}));

  // Declined: nothing more happens, and the home page may not ask again.
  fnd::UserDefaults::standard().setBool("PTUpdates", true);
  CheckOutcome declined;
  check(declined);
  auto alert = ui::AlertView::visibleAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->message(), "新版本修复了播放问题");
  ASSERT_EQ(alert->numberOfButtons(), 2);
  EXPECT_EQ(alert->buttonTitleAt(alert->cancelButtonIndex()), "下次再说");
  ASSERT_TRUE(zt::tapAlertButton("下次再说"));
  settle();
  EXPECT_EQ(declined.finished, 0);
  // Went off when the optional offer was shown, and declining does not turn it on again.
  EXPECT_FALSE(flag("PTUpdates"));

  // Taken: the finished block gets the whole reply with the download page.
  CheckOutcome taken;
  check(taken);
  auto offerAlert = ui::AlertView::visibleAlert();
  ASSERT_NE(offerAlert, nullptr);
  ZEVOAlertView::showZVHudWithBody("某个提示");  // in front of the alert, so the tap goes by index
  offerAlert->clickButton(offerAlert->firstOtherButtonIndex());
  settle();
  ASSERT_EQ(taken.finished, 1);
  EXPECT_EQ(taken.reply["list"][0]["iosPath"], "https://example.invalid/zevo");
  EXPECT_EQ(taken.reply["code"], 0);
  // The second offer had turned the flag off like the first; taking it is what sets it back on.
  EXPECT_TRUE(flag("PTUpdates"));
  EXPECT_TRUE(shownHuds().empty()) << "taking the offer hides the HUDs";
}

TEST_F(VersionCheckTest, AMustOfferWithoutTextHasOneButtonAndTheDefaultText) {
  install("1.0.3.0");
  // The description is present but empty, which must count as no text and bring the default one.
  offer(listOf({{"isupdate", 1}, {"version", "1.0.4.0"}, {"description", ""}}));
  CheckOutcome out;
  check(out);
  auto alert = ui::AlertView::visibleAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->message(), "为保证各位小伙伴的使用体验，请升级后使用");
  ASSERT_EQ(alert->numberOfButtons(), 1);
  EXPECT_EQ(alert->buttonTitleAt(0), "立即体验");
  ASSERT_TRUE(zt::tapAlertButton("立即体验"));
  settle();
  // The single button does what taking an optional offer does: the finished block is called once.
  EXPECT_EQ(out.finished, 1);
}

TEST_F(VersionCheckTest, AFailedCheckShowsTheErrorAndCallsTheFailedBlock) {
  install("1.0.3.0");
  // The fault replaces the reply's body, so the HTTP exchange itself succeeds and the failure lies
  // in the code alone.
  server->faults().add({.ac = "update", .f = "checkUpdate", .body = R"({"code":8,"msg":"检查失败"})"});
  CheckOutcome out;
  check(out);
  ASSERT_EQ(out.failed, 1);
  ASSERT_TRUE(out.error);
  EXPECT_EQ(out.error->code, 8);
  // The check shows the service's message itself, besides handing the error to the failed block.
  EXPECT_EQ(shownHuds(), std::vector<std::string>{"检查失败"});
  EXPECT_EQ(offerOnScreen(), Offer::None);
}

}  // namespace
}  // namespace dct
