/*
 * Builds the settings rows once, in viewDidLoad, and then only looks them up for the table.
 * Section and row numbers tie kRowCounts, buildCells and didSelectRowAtIndexPath together, so a
 * row that is moved or added must be changed in all three. The two round buttons are one choice,
 * stored as a single flag in the user defaults. The cache row shows the pictures and the download
 * folder as one sum, which is measured again after a successful clearing.
 */
#include "src/library/NewSystemSettingViewController.hpp"

#include <cstdio>
#include <filesystem>
#include <iostream>

#include "platform/foundation/NotificationCenter.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "platform/ui/AlertView.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/ImageLoader.hpp"
#include "platform/ui/NavigationController.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/download/DownLoadManager.hpp"
#include "src/library/AboutUsUIViewController.hpp"
#include "src/library/AdviseViewController.hpp"
#include "src/library/HelpCenterViewController.hpp"
#include "src/library/SettingAddresses.hpp"
#include "src/service/ZEVO_GetAppInfo.hpp"

namespace fs = std::filesystem;

namespace {

// Must match the cells that buildCells puts into each section; with a higher count the table would
// ask for a row that cellForRowAtIndexPath answers with null.
constexpr int kRowCounts[4] = {1, 3, 4, 5};
constexpr double kMegabyte = 1024.0 * 1024.0;
const ui::Color kRowTextColor = ui::Color::fromWhite(0.2);

std::shared_ptr<ui::TableViewCell> makeRow(const std::string& text, const std::string& detail = "") {
  auto cell = ui::make<ui::TableViewCell>(ui::TableViewCellStyle::Value1, "SettingRow");
  cell->textLabel()->setText(text);
  cell->textLabel()->setFont(ui::Font::system(15));
  cell->textLabel()->setTextColor(kRowTextColor);
  if (!detail.empty()) cell->detailTextLabel()->setText(detail);
  return cell;
}

}  // namespace

std::uint64_t NewSystemSettingViewController::imageCacheBytes() {
  return ui::ImageLoader::shared().diskCacheSize();
}

// Adds up the regular files below the download folder, using error codes so that nothing is thrown
// for a file system error. A missing folder gives 0, and an error during the walk ends it with the
// sum so far.
std::uint64_t NewSystemSettingViewController::getDownCacheSize() {
  std::uint64_t total = 0;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(DownLoadManager::rootCacheDirectory(), ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    std::error_code sizeError;
    if (!it->is_regular_file(sizeError)) continue;
    const std::uint64_t size = it->file_size(sizeError);
    // On failure file_size returns the largest possible value, which would spoil the sum, so it is
    // added only after the error has been tested.
    if (!sizeError) total += size;
  }
  return total;
}

// Both sizes are turned into megabytes as doubles, which keeps the fraction: 1572864 and 524288
// bytes give 1.5 + 0.5 = 2 for the format.
std::string NewSystemSettingViewController::cacheSizeText(std::uint64_t imageBytes, std::uint64_t downloadBytes) {
  char text[64];
  std::snprintf(text, sizeof text, kCacheFormat,
                static_cast<double>(imageBytes) / kMegabyte + static_cast<double>(downloadBytes) / kMegabyte);
  return text;
}

bool NewSystemSettingViewController::clearImageCache() {
  auto status = ui::ImageLoader::shared().clearDisk();
  if (!status.ok()) std::cerr << "清除图片缓存失败: " << status.error().message << "\n";
  return status.ok();
}

void NewSystemSettingViewController::viewDidLoad() {
  ui::TableViewController::viewDidLoad();
  // Must come first: it creates the buttons and the label that are set below.
  buildCells();
  // One stored flag sets both buttons, so exactly one of them is selected from the start.
  const bool hint = fnd::UserDefaults::standard().boolForKey(kNetWorkAlertKey);
  startAlertButton_->setSelected(hint);
  connectNewWorkButton_->setSelected(!hint);
  cacheSizeLabel_->setText(cacheSizeText(imageCacheBytes(), getDownCacheSize()));
}

std::shared_ptr<ui::Button> NewSystemSettingViewController::makeOptionButton() {
  auto button = std::make_shared<ui::Button>(ui::Rect{0, 0, 22, 22});
  button->setBackgroundImage(ui::Image::named(kSelectedImage), ui::ControlState::Selected);
  button->layer().borderWidth = 1;
  button->layer().borderColor = ui::Color::fromWhite(0.75);
  // Half of the 22-point side, which makes the button a circle.
  button->layer().cornerRadius = 11;
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  button->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control& control) {
    auto self = std::static_pointer_cast<NewSystemSettingViewController>(weak.lock());
    // The cast holds because this block is only ever attached to the button made here.
    if (self) self->webAlert(static_cast<ui::Button&>(control));
  });
  return button;
}

std::shared_ptr<ui::Switch> NewSystemSettingViewController::makeSwitch(int tag) {
  auto control = std::make_shared<ui::Switch>();
  // The three switches share one handler, and the tag is how valueChange tells them apart.
  control->setTag(tag);
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  control->addTarget(ui::ControlEvent::ValueChanged, [weak](ui::Control& sender) {
    auto self = std::static_pointer_cast<NewSystemSettingViewController>(weak.lock());
    if (self) self->valueChange(static_cast<ui::Switch&>(sender));
  });
  return control;
}

void NewSystemSettingViewController::buildCells() {
  // Starts from four empty sections, so building again would replace the rows and not add to them.
  cells_.assign(4, {});
  auto cacheRow = makeRow("");
  // Kept because the text is set later, in viewDidLoad and after clearing.
  cacheSizeLabel_ = cacheRow->textLabel();
  cells_[0] = {cacheRow};

  startAlertButton_ = makeOptionButton();
  connectNewWorkButton_ = makeOptionButton();
  auto hintRow = makeRow("启动时提示网络类型");
  hintRow->setAccessoryView(startAlertButton_);
  auto quietRow = makeRow("启动时不提示，直接连接");
  quietRow->setAccessoryView(connectNewWorkButton_);
  cells_[1] = {hintRow, quietRow, makeRow("当前版本", ZEVO_GetAppInfo::getAppVersion())};

  cells_[2] = {makeRow("专题联播"), makeRow("流量提示"), makeRow("7天内不提示升级"),
               makeRow("客服邮箱", SettingAddresses::feedbackMailbox())};
  // In the order of the first three rows above; the mailbox row, the fourth, gets no switch.
  const int tags[3] = {kTopicSwitchTag, kTrafficSwitchTag, kUpdateHintSwitchTag};
  for (int i = 0; i < 3; ++i) cells_[2][i]->setAccessoryView(makeSwitch(tags[i]));

  cells_[3] = {makeRow("产品代码", SettingAddresses::productCode()), makeRow("意见反馈"), makeRow("帮助中心"),
               makeRow("检查更新"), makeRow("关于我们")};
  // Starts at 1 because the product code in row 0 leads nowhere.
  for (int row = 1; row < 5; ++row)
    cells_[3][row]->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
  // Rows without a switch, button or arrow do nothing when tapped, so they get no highlight: the
  // version, the mailbox and the product code. The cache row looks the same to this test but
  // reacts to a tap, so it is excluded by name.
  for (auto& section : cells_)
    for (auto& cell : section)
      if (!cell->accessoryView() && cell->accessoryType() == ui::TableViewCellAccessoryType::None &&
          cell != cacheRow)
        cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
}

int NewSystemSettingViewController::numberOfRowsInSection(ui::TableView&, int section) {
  return section >= 0 && section < 4 ? kRowCounts[section] : 0;
}

std::shared_ptr<ui::TableViewCell> NewSystemSettingViewController::cellForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& path) {
  // A path outside the built rows gives null instead of reading past the vectors.
  if (path.section < 0 || path.section >= static_cast<int>(cells_.size())) return nullptr;
  const auto& section = cells_[path.section];
  if (path.row < 0 || path.row >= static_cast<int>(section.size())) return nullptr;
  return section[path.row];
}

void NewSystemSettingViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) {
  // Can be null when the screen is not inside a navigation controller; the rows that push a screen
  // then only lose their highlight.
  auto navigation = navigationController();
  if (path.section == 0 && path.row == 0) {
    clearCache();
  } else if (path.section == 3 && path.row == 1) {
    auto advise = ui::make<AdviseViewController>();
    advise->setTitle("意见反馈");
    if (navigation) navigation->pushViewController(advise, true);
  } else if (path.section == 3 && path.row == 2) {
    auto help = ui::make<HelpCenterViewController>();
    help->setTitle("帮助中心");
    if (navigation) navigation->pushViewController(help, true);
  } else if (path.section == 3 && path.row == 3) {
    checkUpdate();
  } else if (path.section == 3 && path.row == 4) {
    if (navigation) navigation->pushViewController(ui::make<AboutUsUIViewController>(), true);
  }
  table.deselectRowAtIndexPath(path, true);
}

void NewSystemSettingViewController::webAlert(ui::Button& button) {
  // A tap on the option already chosen is ignored; changeWebAlert flips the pair, so it would
  // otherwise select the other one.
  if (button.isSelected()) return;
  changeWebAlert();
}

void NewSystemSettingViewController::changeWebAlert() {
  connectNewWorkButton_->setSelected(!connectNewWorkButton_->isSelected());
  // Derived from the new state of the first button, so the two are opposite after each change. If
  // the quiet option was selected, it is now off, the hint option is on and the key is stored as
  // true.
  startAlertButton_->setSelected(!connectNewWorkButton_->isSelected());
  auto& defaults = fnd::UserDefaults::standard();
  defaults.setBool(kNetWorkAlertKey, startAlertButton_->isSelected());
  defaults.synchronize();
}

void NewSystemSettingViewController::valueChange(ui::Switch& sender) {
  switch (sender.tag()) {
    case kTopicSwitchTag:
      lastLogLine_ = "专题联播";
      break;
    case kTrafficSwitchTag:
      lastLogLine_ = "流量提示";
      break;
    case kUpdateHintSwitchTag:
      lastLogLine_ = "7天内不提示升级";
      break;
    default:
      return;
  }
  std::clog << lastLogLine_ << "\n";
}

void NewSystemSettingViewController::checkUpdate() {
  auto& defaults = fnd::UserDefaults::standard();
  // Both flags are stored before the notification is posted, so an observer that reads them finds
  // them set.
  defaults.setBool(kUpdatesKey, true);
  defaults.setBool(kPTUpdatesKey, true);
  fnd::NotificationCenter::defaultCenter().post(kUpdateNotification);
}

void NewSystemSettingViewController::clearCache() {
  auto alert = ui::AlertView::make("", kConfirmText, "否", {"是"});
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  // The alert owns this block, so it is captured weakly; a strong reference would make the alert
  // keep itself alive. The cancel button's index ends the block without clearing anything.
  alert->onClickedButton = [weak, alert = std::weak_ptr<ui::AlertView>(alert)](int index) {
    auto self = std::static_pointer_cast<NewSystemSettingViewController>(weak.lock());
    auto shown = alert.lock();
    if (!self || !shown || index == shown->cancelButtonIndex()) return;
    self->clearConfirmed();
  };
  alert->show();
}

void NewSystemSettingViewController::clearConfirmed() {
  ZEVOAlertView::showZVHudWithBody(kClearingText, view());
  // Partial downloads go only once the pictures went; a running transfer keeps its file.
  const bool cleared = clearImageCache() && DownLoadManager::sharedInstance()->removeIdleMediaCache();
  // Reached with false if either step failed; when the pictures could not be cleared, the media
  // cache was not touched at all.
  if (!cleared) {
    ZEVOAlertView::showZVHudWithBody(kClearFailedText, view(), 5, 2.0);
    return;
  }
  ZEVOAlertView::showZVHudWithBody(kClearedText, view(), 5, 2.0);
  // What stays (the files of running transfers) is what the label shows now.
  cacheSizeLabel_->setText(cacheSizeText(imageCacheBytes(), getDownCacheSize()));
}
