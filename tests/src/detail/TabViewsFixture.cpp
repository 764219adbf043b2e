/*
 * Gives the tests of the detail tabs their data and their window handling. The fetching helpers
 * turn the models' callbacks into plain return values by running until either the success or the
 * failure block has been called, with a limit of 10. The view helpers put a view into the window,
 * wait until its pictures have replaced their placeholders and write it out as a PNG, and are
 * meant to be called in that order.
 */
#include "tests/src/detail/TabViewsFixture.hpp"

#include <cstdlib>

#include "platform/render/Snapshot.hpp"
#include "platform/ui/ImageView.hpp"
#include "src/detail/DetailTabViews.hpp"
#include "src/detail/recommendedModel.hpp"
#include "src/detail/recommendedView.hpp"
#include "src/model/MediaInfo.hpp"
#include "src/model/RecordValue.hpp"
#include "src/model/ReplyText.hpp"
#include "src/model/VideoInfo.hpp"
#include "src/player/VideoPlayModel.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace dt {

void TabViewsFixture::SetUp() {
  DetailFixture::SetUp();
  registerDetailTabViews();
}

// The blocks write to locals by reference, and the model is a local too, so both must outlive the
// request; the wait sees to that. The failure block also sets the flag, so a refusal ends the wait
// at once and is then reported by the check on the result, with the content id.
std::shared_ptr<VideoInfo> TabViewsFixture::details(const std::string& contentId) {
  std::shared_ptr<VideoInfo> got;
  bool done = false;
  VideoPlayModel model;
  model.fetchVODMediaInfo(
      contentId, true,
      [&](const std::shared_ptr<VideoInfo>& details) {
        got = details;
        done = true;
      },
      [&](const auto&) { done = true; });
  EXPECT_TRUE(runUntil([&] { return done; }, 10));
  EXPECT_TRUE(got) << contentId;
  return got;
}

// Unlike details(), this doesn't treat an empty result as a failure: a refused request and a
// series without episodes both return an empty list.
std::vector<std::shared_ptr<VideoInfo>> TabViewsFixture::episodes(const std::string& contentId) {
  std::vector<std::shared_ptr<VideoInfo>> got;
  bool done = false;
  VideoPlayModel model;
  model.fetchSeriesInfo(
      contentId,
      [&](const std::vector<std::shared_ptr<VideoInfo>>& list) {
        got = list;
        done = true;
      },
      [&](const auto&) { done = true; });
  EXPECT_TRUE(runUntil([&] { return done; }, 10));
  return got;
}

std::vector<std::shared_ptr<MediaInfo>> TabViewsFixture::related(const std::optional<std::string>& contentId,
                                                                 const std::optional<std::string>& productId) {
  std::vector<std::shared_ptr<MediaInfo>> got;
  bool done = false;
  recommendedModel model;
  model.setModelFinishBlock([&](const std::any& result) {
    // The pointer form of any_cast gives null for another type, where the value form would throw.
    // The list then stays empty, but the wait still ends.
    if (const auto* reply = std::any_cast<fnd::Json>(&result)) got = recommendedView::recordsOfReply(*reply);
    done = true;
  });
  model.setModelFailedBlock([&](const auto&) { done = true; });
  model.requestDataWithContentID(contentId, productId);
  EXPECT_TRUE(runUntil([&] { return done; }, 10));
  return got;
}

void TabViewsFixture::show(const ui::ViewRef& view) {
  window()->addSubview(view);
  window()->layoutIfNeeded();
  settle();
}

bool TabViewsFixture::waitForPictures(const ui::ViewRef& view) {
  return runUntil(
      [&] {
        // The cells a list lays out on its next pass ask for their pictures then.
        window()->layoutIfNeeded();
        for (const auto& picture : zt::findAllOf<ui::ImageView>(view))
          // A picture from a URL has no bundle name; the placeholder has one.
          if (!picture->imageURL().empty() && (!picture->image() || !picture->image()->name().empty()))
            return false;
        settle();
        return true;
      },
      10);
}

void TabViewsFixture::snapshot(ui::View& view, const std::string& name) {
  window()->layoutIfNeeded();
  settle();
  const char* dir = std::getenv("ZEVO_SNAPSHOT_DIR");
  const std::filesystem::path folder = dir ? std::filesystem::path(dir) : zt::makeTempDir("zevo-detail-tabs");
  std::filesystem::create_directories(folder);
  const auto picture = render::snapshotView(view, 2);
  ASSERT_FALSE(picture.isNull());
  ASSERT_TRUE(picture.writePng(folder / (name + ".png")));
}

}  // namespace dt
