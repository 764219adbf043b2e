#pragma once

#include <optional>
#include <string>

#include "src/shell/AirPortScreens.hpp"

// The cinema list of a filter or a "more" link: until the list itself is built, a page that
// shows its title and keeps what its opener gave it.
class TheaterMoreViewController : public AirPortPlaceholderScreen {
 public:
  static constexpr const char* kClassName = "TheaterMoreViewController";

  TheaterMoreViewController() : AirPortPlaceholderScreen(kClassName) {}
  void viewDidLoad() override;

  // The search query, a preset filter query, the filter-category path, the navigation title
  // and the chosen filter titles.
  std::optional<std::string> searchURL;
  std::optional<std::string> searchsxs;
  std::optional<std::string> screen;
  std::optional<std::string> titles;
  std::optional<std::string> titlename;
};
