#pragma once

#include <array>
#include <memory>

#include "platform/ui/Switch.hpp"
#include "src/kit/TableDataSource.hpp"
#include "src/library/SystemThreeGTableCell.hpp"

// The seven rows of the playback settings: five switches, each bound to its user default by
// its tag, then the two picture-quality rows, made once and kept.
class SystemSettingTableDataSource : public TableDataSource {
 public:
  struct SwitchRow {
    const char* text;
    int tag;
    const char* key;
  };
  static constexpr std::array<SwitchRow, 5> kSwitchRows = {{
      {"切换到3G网络后提醒我", 100, "NOTIFY_CHANGE_TO_3G"},
      {"推送消息", 101, "PUSH_SWITCH"},
      {"自动播放下一集", 102, "AUTO_PLAY_NEXT"},
      {"直播提醒", 103, "NOTIFY_LIVE"},
      {"缓存视频时禁止自动锁屏", 104, "LockScreen"},
  }};
  static constexpr const char* kThreeGText = "2/3G网络默认播放清晰度";
  static constexpr const char* kWIFIText = "WIFI网络下默认播放清晰度";
  static constexpr const char* kThreeGKey = "SystemThreeG";
  static constexpr const char* kWIFIKey = "SystemWIFI";
  static constexpr const char* kThreeGDefault = "流畅270P";
  static constexpr const char* kWIFIDefault = "原画1080P";
  static constexpr const char* kCellIdentifier = "TableSampleIdentifier";

  using TableDataSource::TableDataSource;

  int numberOfSectionsInTableView(ui::TableView&) override { return 1; }
  int numberOfRowsInSection(ui::TableView&, int) override { return 7; }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table,
                                                           const ui::IndexPath& path) override;

  // Stores the switch's state under the key of its tag; other tags change nothing.
  static void switchIsChanged(ui::Switch& sender);

  const std::shared_ptr<SystemThreeGTableCell>& cellThreeG() const { return cellThreeG_; }
  const std::shared_ptr<SystemThreeGTableCell>& cellWIFI() const { return cellWIFI_; }

 private:
  std::shared_ptr<SystemThreeGTableCell> qualityCell(std::shared_ptr<SystemThreeGTableCell>& kept,
                                                     const char* text, const char* key, const char* fallback);

  std::shared_ptr<SystemThreeGTableCell> cellThreeG_;
  std::shared_ptr<SystemThreeGTableCell> cellWIFI_;
};
