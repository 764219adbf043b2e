#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Json.hpp"
#include "platform/ui/View.hpp"
#include "tests/src/detail/DetailFixture.hpp"

class MediaInfo;
class VideoInfo;

namespace dt {

// The detail screen's tab views in the test window, filled from the stand-in: the fixture of
// the detail screen with the tabs' named views registered, helpers that fetch what the tabs
// show, and snapshots for a look by eye.
class TabViewsFixture : public DetailFixture {
 protected:
  void SetUp() override;

  // A programme's details (portrait, as the detail screen asks for them) and its episodes.
  std::shared_ptr<VideoInfo> details(const std::string& contentId);
  std::vector<std::shared_ptr<VideoInfo>> episodes(const std::string& contentId);
  // The related programmes of a programme, as the related list shows them.
  std::vector<std::shared_ptr<MediaInfo>> related(const std::optional<std::string>& contentId,
                                                  const std::optional<std::string>& productId);

  // Adds the view to the window and lets it lay itself out.
  void show(const ui::ViewRef& view);
  // Turns the run loop until every picture loading from a URL under the view has arrived.
  bool waitForPictures(const ui::ViewRef& view);
  // The view alone at scale 2, as `name`.png in ZEVO_SNAPSHOT_DIR when set, else in a temporary
  // folder.
  void snapshot(ui::View& view, const std::string& name);
};

}  // namespace dt
