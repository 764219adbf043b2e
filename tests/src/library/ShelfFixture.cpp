/*
 * Runs list screens under an application delegate that reports a network status, and reads or
 * drives them as a user would. Gestures and navigation settle before they return, so tests can
 * check rows, the top screen or pictures straight away. The download manager is reset on both
 * sides of a test, so its shared instance does not carry over.
 */
#include "tests/src/library/ShelfFixture.hpp"

#include <algorithm>

#include "platform/ui/Application.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/Label.hpp"
#include "src/download/DownLoadManager.hpp"
#include "src/shell/AirPortScreens.hpp"
#include "tests/support/ui/ScrollDriver.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace libt {

void ShelfFixture::SetUp() {
  SearchFixture::SetUp();
  DownLoadManager::resetSharedInstance();
  delegate = ZEVO_AppDelegate::make();
  delegate->setCurrentStatus(2);
  ui::Application::shared().setDelegate(delegate);
}

void ShelfFixture::TearDown() {
  SearchFixture::TearDown();
  ui::Application::shared().setDelegate(nullptr);
  delegate.reset();
  DownLoadManager::resetSharedInstance();
}

bool ShelfFixture::swipeDelete(const std::shared_ptr<ui::TableView>& table, int row) {
  table->layoutIfNeeded();
  auto cell = table->cellForRowAtIndexPath({0, row});
  if (!cell) return false;
  const ui::Rect frame = cell->frame();
  // The frame is in content coordinates, the drag in the table's visible area: a row at 300, 80
  // high, with the table scrolled by 100, is grabbed at 240.
  const double y = frame.y() - table->contentOffset().y + frame.height() / 2;
  zt::drag(table, {frame.width() - 20, y}, {frame.width() - 180, y}, 5, 0.1);
  settle();
  auto button = zt::findButton(cell, "删除");
  if (!button) return false;
  if (!zt::tap(button)) return false;
  settle();
  return true;
}

std::vector<std::string> ShelfFixture::rowTexts(const std::shared_ptr<ui::TableView>& table) {
  std::vector<std::string> rows;
  table->layoutIfNeeded();
  auto cells = table->visibleCells();
  // Sorted by position, so the result does not depend on the order in which the table hands out
  // its cells.
  std::sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) { return a->frame().y() < b->frame().y(); });
  for (const auto& cell : cells) {
    std::string text;
    for (const auto& label : zt::findAllOf<ui::Label>(cell)) {
      // Skipped labels leave no separator: "A", "" and "B" give "A|B". A row without shown text
      // still adds an empty string, which keeps indexes in step with the visible rows.
      if (!zt::isShown(*label) || label->text().empty()) continue;
      if (!text.empty()) text += "|";
      text += label->text();
    }
    rows.push_back(text);
  }
  return rows;
}

std::shared_ptr<VCAirPortTicket> ShelfFixture::openedTicket() {
  EXPECT_TRUE(finishTransitions());
  auto detail = std::dynamic_pointer_cast<AirPortPlayPlaceholderScreen>(stack->topViewController());
  return detail ? detail->ticket() : nullptr;
}

void ShelfFixture::back() {
  stack->popViewController(false);
  EXPECT_TRUE(finishTransitions());
  settle();
}

bool ShelfFixture::picturesLoaded(const ui::ViewRef& root, const char* placeholder) {
  return runUntil(
      [&] {
        // Searched anew on each poll, so image views added meanwhile count too; with no addressed
        // picture shown, the wait succeeds at once.
        for (const auto& v : zt::findAllOf<ui::ImageView>(root)) {
          if (v->imageURL().empty() || !zt::isShown(*v)) continue;
          if (!v->image() || v->image() == ui::Image::named(placeholder)) return false;
        }
        return true;
      },
      10);
}

}  // namespace libt
