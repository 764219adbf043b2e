#include "tests/app/DetailHostFixture.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/foundation/Files.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/CollectionView.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/ProgressHUD.hpp"
#include "platform/ui/TabBarController.hpp"
#include "platform/ui/Window.hpp"
#include "src/detail/PlayDetailViewController.hpp"
#include "src/home/MasterDataSource.hpp"
#include "src/home/MasterView.hpp"
#include "src/home/MasterViewController.hpp"
#include "src/model/MediaItem.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace zt {

namespace fs = std::filesystem;

namespace {

// Every field name other than "liveId" reads the content id.
const MediaItem::Text& detailHostField(const MediaItem& item, const std::string& field) {
  return field == "liveId" ? item.liveId() : item.contentId();
}

}  // namespace

std::shared_ptr<MasterViewController> DetailHostFixture::loadedHome() {
  auto root = std::dynamic_pointer_cast<ui::TabBarController>(
      ui::Application::shared().keyWindow()->rootViewController());
  // EXPECT and an early return, because gtest's ASSERT macros need a function that returns void. A
  // caller must check the result for null.
  EXPECT_TRUE(root);
  if (!root) return nullptr;
  stack_ = std::dynamic_pointer_cast<ui::NavigationController>(root->selectedViewController());
  EXPECT_TRUE(stack_);
  if (!stack_) return nullptr;
  auto home = std::dynamic_pointer_cast<MasterViewController>(stack_->viewControllers().front());
  EXPECT_TRUE(home);
  EXPECT_TRUE(runUntil([&] { return home && home->masterView()->areaItem() != nullptr; }, 10));
  EXPECT_TRUE(idle());
  auto window = ui::Application::shared().keyWindow();
  EXPECT_TRUE(runUntil([&] { return find<ui::ProgressHUD>(window) == nullptr; }, 10));
  return home;
}

std::shared_ptr<PlayDetailViewController> DetailHostFixture::detailOnTop() const {
  // Null before loadedHome has run, and also when another kind of screen is on top.
  return stack_ ? std::dynamic_pointer_cast<PlayDetailViewController>(stack_->topViewController()) : nullptr;
}

void DetailHostFixture::tapHomeItem(MasterViewController& home, long areaCode, const std::string& field,
                                    const std::string& id) {
  const auto& content = *home.masterView()->tableDataSource();
  auto collection = home.masterView()->collectionView();
  std::optional<ui::IndexPath> path;
  // Both loops stop at the first match, so an id shown twice under the same area code is tapped
  // where it comes first.
  for (int s = 0; s < content.numberOfSections() && !path; ++s)
    if (content.areaCodeAt(s) == areaCode)
      for (int r = 0; r < content.numberOfItems(s) && !path; ++r)
        if (auto item = std::dynamic_pointer_cast<MediaItem>(content.itemAt(s, r)))
          if (detailHostField(*item, field) == id) path = ui::IndexPath{s, r};
  ASSERT_TRUE(path) << "no section of area code " << areaCode << " shows an item with " << field << " " << id;
  collection->layoutIfNeeded();
  auto place = collection->collectionViewLayout()->layoutAttributesForItemAtIndexPath(*path);
  ASSERT_TRUE(place);
  // Places the item's top 80 points below the top of the view: an item at y 600 gives the offset
  // 520. The cell is asked for only after the layout at this offset.
  collection->setContentOffset({0, place->frame.origin.y - 80});
  collection->layoutIfNeeded();
  auto cell = collection->cellForItemAtIndexPath(*path);
  ASSERT_TRUE(cell);
  ASSERT_TRUE(tap(cell));
}

std::shared_ptr<MediaItem> DetailHostFixture::pageItem(const std::string& page, const std::string& field,
                                                       const std::string& id) {
  const auto text = fnd::readFile(fs::path(ZEVO_SOURCE_DIR) / "tools/standin/data/index/clt4/4G" / page);
  if (!text) return nullptr;
  const auto reply = fnd::json::parse(*text);
  if (!reply) return nullptr;
  // Searches depth first and tests a node before its children, so an outer object wins over one
  // nested in it. A missing field reads as "", so an empty id would match the first object without
  // the field.
  std::function<const fnd::Json*(const fnd::Json&)> find = [&](const fnd::Json& node) -> const fnd::Json* {
    if (node.is_object() && node.value(field, "") == id) return &node;
    if (node.is_structured())
      for (const auto& child : node)
        if (auto found = find(child)) return found;
    return nullptr;
  };
  // Points into `reply`, which has to live until the item is built.
  const fnd::Json* dictionary = find(*reply);
  return dictionary ? MediaItem::initWithDictionary(*dictionary) : nullptr;
}

int DetailHostFixture::calls(const std::string& f) const {
  int n = 0;
  for (const auto& entry : server_->journal().entries()) n += entry.f == f;
  return n;
}

}  // namespace zt
