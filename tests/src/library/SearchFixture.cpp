/*
 * Puts a tab root in a window and drives it through simulated taps and typing to the search and
 * results screens. openResults builds on openSearch, and both find their screens through the stack
 * that the root presents, so the calls only work between SetUp and TearDown. The remaining helpers
 * read back what a test compares: row texts, loaded pictures, a snapshot and the suggestion
 * requests the server logged.
 */
#include "tests/src/library/SearchFixture.hpp"

#include <algorithm>
#include <filesystem>

#include "platform/foundation/UserDefaults.hpp"
#include "platform/render/Snapshot.hpp"
#include "platform/ui/BarButtonItem.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/NavigationItem.hpp"
#include "src/channel/ChannelCell.hpp"
#include "src/library/LibraryScreens.hpp"
#include "src/library/SearchCell.hpp"
#include "src/shell/UIViewControllerNavigationSetup.hpp"
#include "src/shell/VCAirPort.hpp"
#include "src/shell/ZEVO_BaseViewController.hpp"
#include "src/shell/rotateNaviViewController.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace libt {

namespace fs = std::filesystem;

void SearchFixture::SetUp() {
  LibraryFixture::SetUp();
  fnd::UserDefaults::standard().setString("ZEVO4G_img", server->baseUrl() + "/");
  VCAirPort::install();
  registerLibraryScreens();
  root = ui::make<ZEVO_BaseViewController>();
  root->setTitle("首页");
  UIViewControllerNavigationSetup::setupBarItemsForRootViewController(*root);
  stack = ui::make<rotateNaviViewController>(root);
  window()->setRootViewController(stack);
  settle();
}

void SearchFixture::TearDown() {
  // The window lets go of the stack before the two members do, and settle() runs what that leaves
  // pending before the base fixture is torn down.
  window()->setRootViewController(nullptr);
  stack.reset();
  root.reset();
  settle();
  LibraryFixture::TearDown();
}

std::shared_ptr<ui::NavigationController> SearchFixture::searchStack() const {
  // Null when nothing is presented, or when what is presented is not a navigation controller.
  return std::dynamic_pointer_cast<ui::NavigationController>(root->presentedViewController());
}

std::shared_ptr<SearchViewController> SearchFixture::openSearch() {
  const auto& items = root->navigationItem()->rightBarButtonItems();
  std::shared_ptr<ui::BarButtonItem> search;
  for (const auto& item : items)
    if (item->image() == ui::Image::named("search")) search = item;
  EXPECT_TRUE(search) << "no search item on the tab root";
  // ASSERT_* needs a function returning void, so each EXPECT here is paired with a plain return of
  // null for the caller to check.
  if (!search) return nullptr;
  EXPECT_TRUE(zt::tap(search->view())) << "the search item cannot be tapped";
  EXPECT_TRUE(finishTransitions());
  auto presented = searchStack();
  EXPECT_TRUE(presented);
  if (!presented) return nullptr;
  auto screen = std::dynamic_pointer_cast<SearchViewController>(presented->viewControllers().front());
  EXPECT_TRUE(screen);
  if (!screen) return nullptr;
  waitUntilIdle();
  EXPECT_TRUE(finishTransitions());
  return screen;
}

std::shared_ptr<ResultViewController> SearchFixture::openResults(const std::string& keyword,
                                                                 std::optional<std::string> firstPage) {
  auto search = openSearch();
  if (!search) return nullptr;
  // The count is in characters, not bytes: "欢乐" is two characters but six bytes in UTF-8.
  EXPECT_EQ(zt::type(search->searchBar()->textField(), keyword), static_cast<int>(ui::utf8::length(keyword)));
  waitUntilIdle();
  // Typing already sends suggestion requests under this same name. Added before the wait above,
  // the prepared answer could go to one of them instead of the results page.
  if (firstPage) server->faults().add({.f = "keywordSearchPoint", .body = *firstPage});
  search->searchBar()->textField()->returnKey();
  EXPECT_TRUE(finishTransitions());
  waitUntilIdle();
  auto results = std::dynamic_pointer_cast<ResultViewController>(searchStack()->topViewController());
  EXPECT_TRUE(results);
  return results;
}

std::vector<std::string> SearchFixture::rowNames(const std::shared_ptr<ui::TableView>& list) {
  std::vector<std::string> names;
  if (!list) return names;
  list->layoutIfNeeded();
  auto cells = list->visibleCells();
  std::sort(cells.begin(), cells.end(),
            [](const auto& a, const auto& b) { return a->frame().y() < b->frame().y(); });
  // A cell of neither known class still adds an entry, so the names stay in step with the visible
  // rows.
  for (const auto& cell : cells) {
    if (auto search = std::dynamic_pointer_cast<SearchCell>(cell))
      names.push_back(search->lblName()->text());
    else if (auto channel = std::dynamic_pointer_cast<ChannelCell>(cell))
      names.push_back(channel->lblName()->text());
    else
      names.push_back("<no cell>");
  }
  return names;
}

bool SearchFixture::picturesArrived(const ui::ViewRef& in) {
  // Views without a URL and hidden ones are passed over, so a tree with no pictures succeeds at
  // once. The placeholder counts as not yet arrived.
  return runUntil(
      [&] {
        for (const auto& v : zt::findAllOf<ui::ImageView>(in)) {
          if (v->imageURL().empty() || !zt::isShown(*v)) continue;
          if (!v->image() || v->image() == ui::Image::named(ChannelCell::kPlaceholder)) return false;
        }
        return true;
      },
      10);
}

void SearchFixture::snapshot(const std::string& name) {
  const char* dir = std::getenv("ZEVO_SNAPSHOT_DIR");
  const fs::path folder = dir ? fs::path(dir) : zt::makeTempDir("zevo-search-snapshots");
  fs::create_directories(folder);
  settle();
  // A failed ASSERT leaves only this function; the calling test goes on.
  ASSERT_TRUE(render::snapshotScreen(2).writePng(folder / name));
}

std::vector<std::string> SearchFixture::suggestionKeywords() const {
  std::vector<std::string> keywords;
  // The page size tells the two uses of this request apart: suggestions ask for 10, results pages
  // for 20.
  for (const auto& call : calls("keywordSearchPoint"))
    if (call.params.count("psize") && call.params.at("psize") == "10")
      keywords.push_back(call.params.at("keyword"));
  return keywords;
}

}  // namespace libt
