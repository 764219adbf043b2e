#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/Switch.hpp"
#include "platform/ui/TableViewController.hpp"

// The settings: the room the caches take and their clearing, the choice of the network-type
// hint the home page gives at start, and the ways to feedback, the help centre, the update
// check and the about screen. Four groups of fixed rows (1, 3, 4 and 5).
class NewSystemSettingViewController : public ui::TableViewController {
 public:
  static constexpr const char* kClassName = "NewSystemSettingViewController";
  static constexpr const char* kStoryboard = "MyOrder";
  static constexpr const char* kNetWorkAlertKey = "NetWorkAlert";
  static constexpr const char* kUpdatesKey = "Updates";
  static constexpr const char* kPTUpdatesKey = "PTUpdates";
  static constexpr const char* kUpdateNotification = "updatef5";
  static constexpr const char* kSelectedImage = "select_on";
  static constexpr const char* kCacheFormat = "清除缓存(%0.2fM)";
  static constexpr const char* kConfirmText = "确认清除";
  static constexpr const char* kClearingText = "正在清除";
  static constexpr const char* kClearedText = "清除成功";
  static constexpr const char* kClearFailedText = "清除失败";
  static constexpr double kHeaderHeight = 10;
  // Tags of the three switches that only log.
  static constexpr int kTopicSwitchTag = 1500;
  static constexpr int kTrafficSwitchTag = 1501;
  static constexpr int kUpdateHintSwitchTag = 1502;

  NewSystemSettingViewController() : ui::TableViewController(ui::TableViewStyle::Grouped) {}

  void viewDidLoad() override;

  // The caches, in bytes: the image loader's disk cache and the partial downloads.
  static std::uint64_t imageCacheBytes();
  static std::uint64_t getDownCacheSize();
  static std::string cacheSizeText(std::uint64_t imageBytes, std::uint64_t downloadBytes);
  // Empties the image cache; false when an item stayed.
  static bool clearImageCache();

  void webAlert(ui::Button& button);
  void changeWebAlert();
  void valueChange(ui::Switch& sender);
  void clearCache();
  void checkUpdate();

  const std::shared_ptr<ui::Label>& cacheSizeLabel() const { return cacheSizeLabel_; }
  const std::shared_ptr<ui::Button>& startAlertButton() const { return startAlertButton_; }
  const std::shared_ptr<ui::Button>& connectNewWorkButton() const { return connectNewWorkButton_; }
  // The line the last switch change wrote.
  const std::string& lastLogLine() const { return lastLogLine_; }

  int numberOfSectionsInTableView(ui::TableView&) override { return 4; }
  int numberOfRowsInSection(ui::TableView&, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table,
                                                           const ui::IndexPath& path) override;
  double heightForHeaderInSection(ui::TableView&, int) override { return kHeaderHeight; }
  void didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;

 private:
  void buildCells();
  void clearConfirmed();
  std::shared_ptr<ui::Button> makeOptionButton();
  std::shared_ptr<ui::Switch> makeSwitch(int tag);

  std::vector<std::vector<std::shared_ptr<ui::TableViewCell>>> cells_;
  std::shared_ptr<ui::Label> cacheSizeLabel_;
  std::shared_ptr<ui::Button> startAlertButton_;
  std::shared_ptr<ui::Button> connectNewWorkButton_;
  std::string lastLogLine_;
};
