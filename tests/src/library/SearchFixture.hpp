#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/NavigationController.hpp"
#include "src/library/ResultViewController.hpp"
#include "src/library/SearchViewController.hpp"
#include "tests/src/library/LibraryFixture.hpp"

namespace libt {

// The library fixture with the image base on the stand-in, the router and its placeholder
// screens installed, the search screen registered, and a tab root (a plain screen with the
// tab roots' bar items) in a navigation stack in the window.
class SearchFixture : public LibraryFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Taps the root's search item as a person would and waits until the search screen stands
  // presented with its hot words.
  std::shared_ptr<SearchViewController> openSearch();
  // The results screen for a keyword typed and searched, pushed on the search screen's stack,
  // its first page in; `firstPage` answers that page in place of the stand-in's catalogue.
  std::shared_ptr<ResultViewController> openResults(const std::string& keyword,
                                                    std::optional<std::string> firstPage = std::nullopt);
  // The navigation stack the search screen is presented in.
  std::shared_ptr<ui::NavigationController> searchStack() const;
  // The texts the list's rows show, top to bottom.
  static std::vector<std::string> rowNames(const std::shared_ptr<ui::TableView>& list);
  // Waits until every picture shown under `root` has arrived.
  bool picturesArrived(const ui::ViewRef& root);
  // Writes the window's snapshot as `name` into $ZEVO_SNAPSHOT_DIR (or a temporary folder).
  void snapshot(const std::string& name);
  // The keywords of the stand-in's suggestion calls, oldest first.
  std::vector<std::string> suggestionKeywords() const;

  std::shared_ptr<ui::ViewController> root;
  std::shared_ptr<ui::NavigationController> stack;
};

}  // namespace libt
