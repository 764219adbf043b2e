#pragma once

#include <memory>
#include <string>

#include "tests/app/HostFixture.hpp"

class MasterViewController;
class MediaItem;
class PlayDetailViewController;
namespace ui {
class NavigationController;
}

namespace zt {

// The host started on its home page, from which a test opens programme detail screens.
class DetailHostFixture : public HostFixture {
 protected:
  // The home screen of the selected tab once its page is shown, every load the start asked
  // for has come in and the network hint over the page has gone; `stack_` is the tab's
  // navigation stack.
  std::shared_ptr<MasterViewController> loadedHome();
  // The detail screen on top of the stack, if that is what is on top.
  std::shared_ptr<PlayDetailViewController> detailOnTop() const;
  // Scrolls the home page to the item of a section of that area code whose `field`
  // ("contentId" or "liveId") is `id` and taps its cell, as a person would.
  void tapHomeItem(MasterViewController& home, long areaCode, const std::string& field, const std::string& id);
  // The item of a stand-in content page (a path under the content index's "clt4/4G") whose
  // `field` is `id`, as the page's reply would make it; null when the page has none.
  static std::shared_ptr<MediaItem> pageItem(const std::string& page, const std::string& field,
                                             const std::string& id);
  // How many requests of the service function the stand-in has heard.
  int calls(const std::string& f) const;

  std::shared_ptr<ui::NavigationController> stack_;
};

}  // namespace zt
