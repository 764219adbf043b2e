#pragma once

#include <any>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.hpp"
#include "platform/ui/ProgressHUD.hpp"
#include "platform/ui/Window.hpp"

namespace shopt {

// The store's notifications as they were posted, oldest first: the name, and the object as
// text ("-" for no object).
class StoreNotices {
 public:
  StoreNotices() {
    for (const char* name : {"startPurchase", "stopPurchase", "startDownload", "gotrecipt"})
      bag_.add(name, [this](const fnd::Notification& n) {
        const auto* text = std::any_cast<std::string>(&n.object);
        posted.push_back(n.name + (n.object.has_value() ? "=" + (text ? *text : std::string("?")) : "=-"));
      });
  }
  int count(const std::string& name) const {
    int n = 0;
    for (const auto& p : posted)
      if (p.rfind(name + "=", 0) == 0) ++n;
    return n;
  }
  std::vector<std::string> posted;

 private:
  fnd::ObserverBag bag_;
};

// The text of the window's newest HUD, or "".
inline std::string hudText(const std::shared_ptr<ui::Window>& window) {
  auto huds = ui::ProgressHUD::allHUDsForView(window);
  return huds.empty() ? "" : huds.back()->labelText();
}

}  // namespace shopt
