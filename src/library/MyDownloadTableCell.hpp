#pragma once

#include <any>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Button.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/Label.hpp"
#include "src/kit/CustomerProgressView.hpp"
#include "src/kit/TWCell.hpp"
#include "src/kit/TWPresets.hpp"

class DownLoadInfo;

// One download's row: the cover (with a dark overlay and the paused or downloading sign while
// the download is unfinished; a tap on it pauses or resumes), the name, a progress bar, the
// status and the sizes. A finished download shows its length instead.
class MyDownloadTableCell : public TWCell {
 public:
  static constexpr const char* kClassName = "MyDownloadTableCell";
  static constexpr const char* kIdentifier = "TableSampleIdentifier";
  static constexpr double kHeight = 80;
  static constexpr const char* kPausedIcon = "stop_icon@2x.png";
  static constexpr const char* kDownloadingIcon = "down_icon@2x.png";
  static constexpr const char* kPlaceholder = "picture_bg1";
  static constexpr const char* kPausedText = "暂停";
  static constexpr const char* kDownloadingText = "下载中";
  static constexpr const char* kDownloadedText = "已下载";
  static constexpr const char* kNoNetworkText = "无网络连接1";

  using TWCell::TWCell;
  void setUp() override;
  // A DownLoadInfo record.
  void configureCellWithCellDatas(const std::any& data) override;
  void setEditing(bool editing, bool animated) override;

  // The cover's action: pauses a download, resumes a paused one (not without a network), and
  // has the manager store the record's state.
  void pauseDownLoad();
  // Lays the row out for a status: 1 paused, 3 downloading, 2 finished; others leave it.
  void setUpButtonByDownLoadStatus(int status);

  // The size texts: the first four characters of a "%f" number, then the unit.
  static std::string percentText(float percent);
  static std::string downloadedText(float total, float percent);
  static std::string totalText(float total);
  // The file address a cover path is read from: only a file inside the covers' folder;
  // nothing for any other value.
  static std::optional<std::string> coverFileAddress(const std::string& path,
                                                     const std::filesystem::path& coverFolder);

  const std::shared_ptr<DownLoadInfo>& downloadInfo() const { return downloadInfo_; }
  const std::shared_ptr<TWImageView>& iv_image() const { return iv_image_; }
  const std::shared_ptr<ui::View>& imgView() const { return imgView_; }
  const std::shared_ptr<ui::ImageView>& imgs() const { return imgs_; }
  const std::shared_ptr<ui::Label>& lb_title() const { return lb_title_; }
  const std::shared_ptr<CustomerProgressView>& proView() const { return proView_; }
  const std::shared_ptr<ui::Label>& lab() const { return lab_; }
  const std::shared_ptr<ui::Label>& lb_percent() const { return lb_percent_; }
  const std::shared_ptr<ui::Label>& lb_total() const { return lb_total_; }
  const std::shared_ptr<ui::Button>& bt_pause() const { return bt_pause_; }

 private:
  void showCover();
  void setStatusViewsHidden(bool hidden);

  std::shared_ptr<DownLoadInfo> downloadInfo_;
  std::shared_ptr<TWImageView> iv_image_;
  std::shared_ptr<ui::View> imgView_;
  std::shared_ptr<ui::ImageView> imgs_;
  std::shared_ptr<ui::Label> lb_title_;
  std::shared_ptr<CustomerProgressView> proView_;
  std::shared_ptr<ui::Label> lab_;
  std::shared_ptr<ui::Label> lb_percent_;
  std::shared_ptr<ui::Label> lb_total_;
  std::shared_ptr<ui::Button> bt_pause_;
};
