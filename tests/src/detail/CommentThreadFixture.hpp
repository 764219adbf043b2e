#pragma once

#include <memory>
#include <string>
#include <vector>

#include "src/detail/JSMessagesView.hpp"
#include "tests/support/ui/UiTest.hpp"

namespace dt {

// A thread that is its own delegate and data source, with rows and policies a test sets, and
// the sends it was told of.
class TestThread : public JSMessagesView, public JSMessagesViewDelegate, public JSMessagesViewDataSource {
 public:
  struct Row {
    unsigned type = 0;
    std::string text;
    std::string time = "12:00:00";
    std::string name = "路人";
  };
  struct Send {
    bool fromButton;
    std::string text;
  };

  using JSMessagesView::JSMessagesView;
  void setUp() override;

  std::vector<Row> rows;
  unsigned policy = kTimestampEveryRow;
  std::optional<unsigned> avatars = kAvatarAll;
  std::vector<unsigned> customTimestampRows;
  std::vector<Send> sends;

  void sendPressed(ui::Button* sender, const std::string& text) override { sends.push_back({sender != nullptr, text}); }
  unsigned messageTypeForRowAtIndexPath(const ui::IndexPath& path) override { return rows.at(path.row).type; }
  unsigned messageStyleForRowAtIndexPath(const ui::IndexPath&) override { return 0; }
  unsigned timestampPolicy() override { return policy; }
  std::optional<unsigned> avatarPolicy() override { return avatars; }
  std::optional<unsigned> avatarStyle() override { return 1; }
  std::optional<bool> hasTimestampForRowAtIndexPath(const ui::IndexPath& path) override;
  std::string textForRowAtIndexPath(const ui::IndexPath& path) override { return rows.at(path.row).text; }
  std::string timestampForRowAtIndexPath(const ui::IndexPath& path) override { return rows.at(path.row).time; }
  std::string usernameForRowAtIndexPath(const ui::IndexPath& path) override { return rows.at(path.row).name; }
  int numberOfRowsInSection(ui::TableView&, int) override { return static_cast<int>(rows.size()); }
};

// A window with the screen's size and the manual clock.
class CommentThreadTest : public zt::UiTest {
 protected:
  void SetUp() override;
  // A thread over the whole window.
  std::shared_ptr<TestThread> makeThread();
};

// Writes the key window at scale 2 as `file` into ZEVO_SNAPSHOT_DIR when set, else into a
// temporary folder; answers the path, empty when nothing could be written.
std::string writeSnapshot(const std::string& file);

}  // namespace dt
