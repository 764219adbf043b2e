#include "src/live/ProgramListViewCell.hpp"

#include "platform/foundation/Dates.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "platform/ui/Image.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/datacenter/LiveScheduleEntry.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/live/ProgramView.hpp"
#include "src/model/LiveMediaInfo.hpp"

namespace {

constexpr int kRemindHudMode = 5;
constexpr double kRemindNotStoredSeconds = 2;
constexpr double kProgramButtonRightMargin = 15;
constexpr double kProgramButtonSpan = 60;
constexpr double kProgramButtonWidth = 61;
constexpr double kProgramButtonHeight = 30;
constexpr double kProgramTextX = 20;

std::shared_ptr<LiveMediaInfo> programmeOfItem(const std::any& data) {
  if (const auto* live = std::any_cast<std::shared_ptr<LiveMediaInfo>>(&data)) return *live;
  if (const auto* media = std::any_cast<std::shared_ptr<MediaInfo>>(&data))
    return std::dynamic_pointer_cast<LiveMediaInfo>(*media);
  return nullptr;
}

}  // namespace

void ProgramListViewCell::setUp() {
  LiveListViewCell::setUp();
  const ui::Rect b = bounds();
  playTypeButton_ = ui::make<TWButton>(ui::Rect{b.size.width - kProgramButtonRightMargin - kProgramButtonSpan,
                                                b.size.height / 2 - kProgramButtonHeight / 2, kProgramButtonWidth, kProgramButtonHeight});
  playTypeButton_->setBackgroundColor(ui::Color::clear());
  // It stays at the right edge and in the middle of the row whatever height the table gives it.
  playTypeButton_->setAutoresizingMask(ui::Autoresize::FlexibleLeftMargin | ui::Autoresize::FlexibleTopMargin |
                                       ui::Autoresize::FlexibleBottomMargin);
  playTypeButton_->titleLabel()->setFont(ui::Font::system(14));
  playTypeButton_->setTitleColor(ui::Color::black());
  std::weak_ptr<ProgramListViewCell> weak = std::static_pointer_cast<ProgramListViewCell>(shared_from_this());
  playTypeButton_->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
    if (auto cell = weak.lock()) cell->playDetaiVideo();
  });
  contentView()->addSubview(playTypeButton_);

  const double textWidth = playTypeButton_->frame().origin.x - 2 * kProgramTextX;
  for (const auto& label : {lb_title(), lb_time()}) {
    ui::Rect f = label->frame();
    label->setFrame({kProgramTextX, f.origin.y, textWidth, f.size.height});
  }
  iv_distribute()->setHidden(true);
}

void ProgramListViewCell::configureCellWithCellDatas(const std::any& data) {
  auto programme = programmeOfItem(data);
  if (!programme) return;
  // The programme already shown keeps its texts and picture, but its button is dressed again:
  // a row taken back from the reuse pool may have been reminded meanwhile through another row
  // showing the same programme, and would otherwise offer 提醒 a second time.
  if (programme == mediaInfo_) {
    dressButton(*programme);
    return;
  }
  LiveListViewCell::configureCellWithCellDatas(data);
  mediaInfo_ = programme;
  dressButton(*programme);
  lb_title()->setText(programme->title().value_or(""));
}

void ProgramListViewCell::dressButton(const LiveMediaInfo& programme) {
  const bool marked = programme.isRecord() || programme.isFutrue() || programme.isPlay();
  if (programme.isRecord())
    setProtype(0);
  else if (programme.isFutrue())
    setProtype(2);
  else if (programme.isPlay())
    setProtype(1);
  // A programme the marking could not place offers nothing, whatever the row showed before.
  playTypeButton_->setHidden(!marked);
}

void ProgramListViewCell::setProtype(std::int32_t protype) {
  protype_ = protype;
  const char* title = nullptr;
  ui::Color color = ui::Color::black();
  const char* image = kButtonImage;
  bool enabled = true;
  switch (protype) {
    case 0:
      title = kCatchUpTitle;
      break;
    case 1:
      title = kLiveTitle;
      color = ui::Color::white();
      image = kLiveButtonImage;
      break;
    case 2:
      enabled = !isItemInLiveScheduleList();
      title = enabled ? kRemindTitle : kRemindedTitle;
      break;
    default:
      return;
  }
  playTypeButton_->setTitle(title);
  playTypeButton_->setTitleColor(color);
  playTypeButton_->setBackgroundImage(ui::Image::named(image));
  playTypeButton_->setEnabled(enabled);
}

void ProgramListViewCell::playDetaiVideo() {
  // A start that cannot be read gets no notification from the owner, who says so: the row
  // neither stores the reminder nor shows it set.
  const bool startReadable =
      mediaInfo_ && fnd::DateFormat::parse(mediaInfo_->startTime().value_or(""), ProgramView::kTimePattern);
  if (protype_ == 2 && startReadable && fnd::UserDefaults::standard().boolForKey(kNotifyLiveKey) &&
      !isItemInLiveScheduleList()) {
    if (!DataCenter::sharedDataCenter().addLiveScheduleInfo(formatLiveScheduleString())) {
      // Not stored (a full disk): no reminder is set, the row still offers one.
      ZEVOAlertView::showZVHudWithBody(kRemindNotStoredText, kRemindHudMode, kRemindNotStoredSeconds);
      return;
    }
    // Reminded at once, as the row is dressed from now on: a second tap would only ask the
    // owner for a second notification of the same programme.
    playTypeButton_->setTitle(kRemindedTitle);
    playTypeButton_->setEnabled(false);
  }
  if (clickPlayTypeButton) clickPlayTypeButton(mediaInfo_, protype_);
}

std::string ProgramListViewCell::formatLiveScheduleString() const {
  const auto value = [](const std::optional<std::string>& text) { return text.value_or(kMissingValue); };
  if (!mediaInfo_) return LiveScheduleEntry::make(kMissingValue, kMissingValue, kMissingValue, kMissingValue, kMissingValue);
  return LiveScheduleEntry::make(value(mediaInfo_->liveId()), value(mediaInfo_->productID()),
                                 value(mediaInfo_->startTime()), value(mediaInfo_->endTime()),
                                 value(mediaInfo_->title()));
}

bool ProgramListViewCell::isItemInLiveScheduleList() const {
  return DataCenter::sharedDataCenter().isInLiveScheduleList(formatLiveScheduleString());
}
