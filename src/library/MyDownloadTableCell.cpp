/*
 * Builds the subviews of one download row in setUp and refills them from a shared DownLoadInfo
 * record each time configureCellWithCellDatas runs. The row keeps that record, so its pause button
 * acts on the very object that was last shown. A refill sets the texts and the bar, then the
 * cover, and ends with the status layout, which decides what stays visible. setUp has to run
 * before the other instance methods, because they use the subviews without testing them.
 */
#include "src/library/MyDownloadTableCell.hpp"

#include <cstdio>

#include "platform/ui/Image.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/download/DownLoadManager.hpp"
#include "src/library/LibraryRowCell.hpp"
#include "src/model/DownLoadInfo.hpp"
#include "src/shell/ZEVO_AppDelegate.hpp"
#include "src/support/ZEVO_Logic.hpp"

namespace fs = std::filesystem;

namespace {

constexpr double kDownloadTextLeft = 130;
constexpr double kDownloadNarrowWidth = 150;
constexpr double kDownloadWideWidth = 180;
constexpr double kDownloadStatusTop = 50;
constexpr double kDownloadMegabyte = 1048576.0;

// Cuts the text instead of rounding it: 12.345678 gives "12.3", 5 gives "5.00" and 100 gives
// "100." with the point kept. A number too long for the buffer is shortened by snprintf, which
// doesn't matter as four characters are kept.
std::string firstFour(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%f", value);
  return std::string(text).substr(0, 4);
}

std::shared_ptr<ui::Label> smallLabel(const ui::Rect& frame) {
  auto label = ui::make<ui::Label>(frame);
  label->setFont(ui::Font::system(12));
  label->setTextColor(LibraryRowCell::descriptionColor());
  label->setBackgroundColor(ui::Color::clear());
  return label;
}

bool coverStartsWith(const std::string& text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  // The cast to unsigned char is needed because std::tolower is undefined for negative values,
  // which bytes outside ASCII can have as plain char.
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

// Without an application delegate the answer is 0, which pauseDownLoad treats as no network.
int downloadNetworkStatus() {
  auto app = ZEVO_AppDelegate::sharedDelegate();
  return app ? app->currentStatus() : 0;
}

}  // namespace

void MyDownloadTableCell::setUp() {
  TWCell::setUp();
  // A cell that has no width yet is laid out as if it were 320 points wide.
  const double w = bounds().width() > 0 ? bounds().width() : 320;
  setBackgroundColor(LibraryRowCell::groundColor());
  contentView()->setBackgroundColor(ui::Color::clear());

  iv_image_ = ui::make<TWImageView>(ui::Rect{10, 10, 98, 57});
  iv_image_->setContentMode(ui::ContentMode::ScaleAspectFill);
  iv_image_->setClipsToBounds(true);
  contentView()->addSubview(iv_image_);
  imgView_ = ui::make<ui::View>(ui::Rect{10, 10, 98, 57});
  imgView_->setBackgroundColor(ui::Color::black().withAlpha(0.5));
  // The overlay only darkens the cover; touches are taken by bt_pause_, which is added later.
  imgView_->setUserInteractionEnabled(false);
  contentView()->addSubview(imgView_);
  // A child of the overlay, so its frame is relative to the overlay and it is hidden together with
  // it.
  imgs_ = ui::make<ui::ImageView>(ui::Rect{36, 17, 25, 25});
  imgView_->addSubview(imgs_);

  lb_title_ = ui::make<ui::Label>(ui::Rect{kDownloadTextLeft, 10, kDownloadWideWidth, 30});
  lb_title_->setFont(ui::Font::system(14));
  lb_title_->setTextColor(ui::Color::black());
  lb_title_->setNumberOfLines(0);
  lb_title_->setBackgroundColor(ui::Color::clear());
  contentView()->addSubview(lb_title_);

  proView_ = ui::make<CustomerProgressView>(ui::Rect{kDownloadTextLeft, 42, 175, 3});
  proView_->setMyFrame({kDownloadTextLeft, 42, 175, 3});
  proView_->setProgressColor(ui::Color::orange());
  proView_->setTrackColor(ui::Color::fromWhite(0.8));
  contentView()->addSubview(proView_);

  lab_ = smallLabel({kDownloadTextLeft, kDownloadStatusTop, kDownloadWideWidth, 20});
  // A first text only; the status layout replaces it for the three statuses it knows.
  lab_->setText(kDownloadedText);
  contentView()->addSubview(lab_);
  lb_percent_ = smallLabel({225, kDownloadStatusTop, 50, 20});
  contentView()->addSubview(lb_percent_);
  lb_total_ = smallLabel({275, kDownloadStatusTop, 50, 20});
  contentView()->addSubview(lb_total_);

  // Clear and added after the cover, title and bar, so it lies over them while they show through.
  // It takes the left half of the row: at 320 points it spans 0 to 160, which includes the first
  // 30 points of the title.
  bt_pause_ = ui::make<ui::Button>(ui::Rect{0, 0, w / 2, kHeight});
  bt_pause_->setBackgroundColor(ui::Color::clear());
  // The cell owns the button and the button owns this block, so a strong reference here would keep
  // the cell alive for good.
  std::weak_ptr<ui::View> weak = weak_from_this();
  bt_pause_->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
    if (auto self = std::static_pointer_cast<MyDownloadTableCell>(weak.lock())) self->pauseDownLoad();
  });
  contentView()->addSubview(bt_pause_);

  // A hairline along the bottom edge, from 79.7 to 80, that stretches when the row gets wider.
  auto line = ui::make<ui::ImageView>(ui::Rect{133, kHeight - 0.3, w - 133, 0.3});
  line->setImage(ui::Image::named("line_gary"));
  line->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
  contentView()->addSubview(line);
}

// Takes a fraction, not a percentage: 0.4567 becomes 45.67 and is shown as "45.6%".
std::string MyDownloadTableCell::percentText(float percent) {
  return firstFour(static_cast<double>(percent) * 100) + "%";
}

// The total is in bytes and the percent is a fraction: 52428800 bytes at 0.25 give 12.5 and the
// text "12.5MB/". The slash leads over to the label beside it, which shows "50.0MB" from
// totalText.
std::string MyDownloadTableCell::downloadedText(float total, float percent) {
  return firstFour(total / kDownloadMegabyte * static_cast<double>(percent)) + "MB/";
}

std::string MyDownloadTableCell::totalText(float total) {
  return firstFour(total / kDownloadMegabyte) + "MB";
}

std::optional<std::string> MyDownloadTableCell::coverFileAddress(const std::string& path,
                                                                 const fs::path& coverFolder) {
  // A '%' would be read back as an escape by the image loader.
  if (path.empty() || path.find('%') != std::string::npos) return std::nullopt;
  // Normalizing comes before the folder comparison so that ".." steps are resolved first:
  // "/covers/../a.jpg" turns into "/a.jpg", whose parent is no longer "/covers".
  const fs::path place = fs::path(path).lexically_normal();
  if (!place.is_absolute() || !place.has_filename() || place.filename() == "." || place.filename() == "..")
    return std::nullopt;
  // A folder written with a closing slash has an empty file name after normalizing; taking its
  // parent drops the slash, so "/covers/" and "/covers" compare equal.
  fs::path folder = coverFolder.lexically_normal();
  if (!folder.has_filename()) folder = folder.parent_path();
  // The parent must be the folder itself, so a file in one of its subfolders is refused too.
  if (place.parent_path() != folder) return std::nullopt;
  std::error_code ec;
  // symlink_status looks at the link and not at its target, so a symbolic link in the folder
  // doesn't count as a regular file. A missing file or a failed query is refused the same way,
  // without an exception.
  if (!fs::is_regular_file(fs::symlink_status(place, ec))) return std::nullopt;
  return "file://" + place.string();
}

void MyDownloadTableCell::configureCellWithCellDatas(const std::any& data) {
  // The pointer form of any_cast gives null for another type instead of throwing. In that case,
  // and for a null record, the row keeps what it showed before.
  const auto* record = std::any_cast<std::shared_ptr<DownLoadInfo>>(&data);
  if (!record || !*record) return;
  downloadInfo_ = *record;
  const auto& info = *downloadInfo_;
  lb_title_->setText(info.name().value_or(""));
  // Without a known total there are no sizes to show, so the second label carries the percentage
  // alone, such as "50.0%". Otherwise the two labels read as one text, "12.5MB/" and "50.0MB".
  if (info.total() == 0) {
    lb_percent_->setText("");
    lb_total_->setText(percentText(info.percent()));
  } else {
    lb_percent_->setText(downloadedText(info.total(), info.percent()));
    lb_total_->setText(totalText(info.total()));
  }
  proView_->setProgress(info.percent());
  showCover();
  setUpButtonByDownLoadStatus(info.downStatus());
}

// Needs downloadInfo_ to be set; configureCellWithCellDatas does that before calling. A stored
// file is tried first, then a web address, and anything else, including an empty text, gets the
// placeholder.
void MyDownloadTableCell::showCover() {
  const std::string address = downloadInfo_->pic_url().value_or("");
  auto placeholder = ui::Image::named(kPlaceholder);
  // Only a stored cover is read from the disk; a record's text reaches no other local file.
  if (auto file = coverFileAddress(address, DownLoadManager::downPicDirectory())) {
    // The screen's timer refills visible rows every 0.4 s, so an address that is already set is
    // not requested again.
    if (iv_image_->imageURL() != *file) iv_image_->setImageWithURL(*file, placeholder);
  } else if (coverStartsWith(address, "http://") || coverStartsWith(address, "https://")) {
    if (iv_image_->imageURL() != address) iv_image_->setImageWithURL(address, placeholder);
  } else {
    // The load is cancelled first, so that a picture still on its way for an earlier record does
    // not replace the placeholder.
    iv_image_->cancelImageLoad();
    iv_image_->setImage(placeholder);
  }
}

// lab_ is left out on purpose: it shows the status while these views are visible and the length
// when they are hidden.
void MyDownloadTableCell::setStatusViewsHidden(bool hidden) {
  imgView_->setHidden(hidden);
  bt_pause_->setHidden(hidden);
  proView_->setHidden(hidden);
  lb_percent_->setHidden(hidden);
  lb_total_->setHidden(hidden);
}

void MyDownloadTableCell::setUpButtonByDownLoadStatus(int status) {
  switch (status) {
    case DownLoadInfo::kStatusPaused:
      imgs_->setImage(ui::Image::named(kPausedIcon));
      imgs_->setFrame({36, 17, 25, 25});
      lab_->setText(kPausedText);
      setStatusViewsHidden(false);
      break;
    case DownLoadInfo::kStatusDownloading:
      imgs_->setImage(ui::Image::named(kDownloadingIcon));
      imgs_->setFrame({40, 17, 15, 25});
      lab_->setText(kDownloadingText);
      setStatusViewsHidden(false);
      break;
    case DownLoadInfo::kStatusFinished: {
      setStatusViewsHidden(true);
      unsigned long seconds = 0;
      try {
        // std::stoul throws for text that doesn't begin with a number and for one too large; both
        // end as 0 seconds. A missing duration counts as "0".
        seconds = std::stoul(downloadInfo_ ? downloadInfo_->duration().value_or("0") : "0");
      } catch (const std::exception&) {
        seconds = 0;
      }
      lab_->setText(ZEVO_Logic::timeBaseLineLableSC(seconds));
      break;
    }
    default:
      break;
  }
}

void MyDownloadTableCell::pauseDownLoad() {
  // Tested before anything else, so without a network a running download isn't paused either.
  if (downloadNetworkStatus() == 0) {
    ZEVOAlertView::showZVHudWithBody(kNoNetworkText, 5, 1.5);
    return;
  }
  if (!downloadInfo_) return;
  if (downloadInfo_->downStatus() == DownLoadInfo::kStatusDownloading)
    downloadInfo_->pauseDownLoad();
  else if (downloadInfo_->downStatus() == DownLoadInfo::kStatusPaused)
    downloadInfo_->startDownload();
  // The status is read again because the calls above may have changed it, and the row should show
  // what the record says now.
  setUpButtonByDownLoadStatus(downloadInfo_->downStatus());
  DownLoadManager::sharedInstance()->updatesingleDownLoadItem(downloadInfo_, [] {});
}

void MyDownloadTableCell::setEditing(bool editing, bool animated) {
  TWCell::setEditing(editing, animated);
  // Editing takes 30 points from the title and status texts: they end at 280 instead of 310.
  // Leaving edit mode gives them back.
  const double width = editing ? kDownloadNarrowWidth : kDownloadWideWidth;
  lb_title_->setFrame({kDownloadTextLeft, 10, width, 30});
  lab_->setFrame({kDownloadTextLeft, kDownloadStatusTop, width, 20});
}
