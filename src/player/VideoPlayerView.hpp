#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/media/PlayerView.hpp"
#include "platform/media/VolumeView.hpp"
#include "platform/ui/ActivityIndicatorView.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/Slider.hpp"
#include "src/kit/CustomerProgressView.hpp"
#include "src/kit/ZEVO_Slider.hpp"
#include "src/player/ProGramSelectView.hpp"

class DetailSelectionView;
class VideoInfo;

// What the player view asks of its controller.
class VideoPlayer {
 public:
  virtual ~VideoPlayer() = default;
  virtual bool isPlaying() const = 0;
};

// The player's view: the video fills it, and over it stand every control of the player,
// arranged either as the small player embedded in a screen (180 points high) or full screen.
// The controller wires the controls to its actions, writes the times and fades the bars; the
// view builds, styles and places them for the mode and the play type (0 live channel,
// 1 on-demand, 2 live programme, 3 downloaded file, 4 download information), and owns its
// three pop-ups: the small player's menu, the episode grid and the quality list.
class VideoPlayerView : public media::PlayerView {
 public:
  using VideoInfoRef = std::shared_ptr<VideoInfo>;

  VideoPlayerView(const ui::Rect& frame, long type);
  ~VideoPlayerView() override;
  static std::shared_ptr<VideoPlayerView> initWithFrame(const ui::Rect& frame, long type);
  void setUp() override;
  void layoutSubviews() override;

  // The controller; not owned.
  std::weak_ptr<VideoPlayer> delegate;

  long ptype() const { return ptype_; }
  // Enables, greys and hides the controls for the play type, then asks for a layout.
  void setPtype(long type);
  bool isFullscreen() const { return fullscreen_; }
  void setFullscreen(bool fullscreen);
  const std::string& title() const { return title_; }
  void setTitle(const std::string& title);

  double padding = 0;
  ui::EdgeInsets controlsEdgeInsets;
  bool lockScreen = false;
  bool lockingBL = false;
  bool oldPlayStatus = false;

  const std::vector<VideoInfoRef>& seriesList() const { return seriesList_; }
  void setSeriesList(std::vector<VideoInfoRef> list) { seriesList_ = std::move(list); }
  const std::vector<VideoInfoRef>& qualityList() const { return qualityList_; }
  // A quality list already shown is built again for the new streams.
  void setQualityList(std::vector<VideoInfoRef> list);
  // The playing episode and stream, numbered from 1.
  unsigned long initSeriesNum = 1;
  unsigned long initQulityNum = 1;
  std::function<void(long)> selectSerialIndex;
  std::function<void(long)> selectQualityBlock;
  std::weak_ptr<DetailSelectionView> DetailView;

  // The pop-ups, made on first use.
  const std::shared_ptr<ProGramSelectView>& selectView() const { return selectView_; }
  const std::shared_ptr<ProGramSelectView>& qualityView() const { return qualityView_; }
  const std::shared_ptr<ui::View>& shareView() const { return shareView_; }

  // Shows or hides the episode grid; the quality list goes.
  void selectSeries();
  // Shows or hides the quality list; the episode grid goes.
  void selectQuality();
  // Shows or hides the small player's menu.
  void share();
  void deleteShare();
  void lockingBLView(bool on) { lockingBL = on; }
  static std::string getQualitystrByQid(long qualityId);
  // The height the view needs at a width: the 16:9 video and two lines of title.
  double heightForWidth(double width) const;
  // YES shows, NO hides the seek row, the menu button, the times and the seek bar.
  void hiddenLiveView(bool show);
  // YES shows the small player's bar and hides the full-screen bars and the lock.
  void adjustSomeViewInDetailView(bool small);
  void download() {}
  void favorate() {}
  void lock() {}

  // Containers.
  std::shared_ptr<ui::View> titleVC, playerControlBar, playerVC, detailControlView, timeVC, actionControlBar;
  // Controls.
  std::shared_ptr<ui::Button> playPauseButton, backButton, pushBT, shareButton, bt_favorate, bt_download,
      bt_lock, bt_series, bt_quality, shareBT, fullScreenBT, fullScreenButton, last, next;
  std::shared_ptr<ui::ImageView> backArrow, iv_lock, iv_voice, fullimgs, timeimgs;
  std::shared_ptr<ui::Label> titleLabel, currentPositionLabel, timeLeftLabel, underline, LeftLabels,
      rightLabels;
  std::shared_ptr<ui::ActivityIndicatorView> activityIndicator;
  std::shared_ptr<media::VolumeView> volumeView;
  std::shared_ptr<ui::Button> airplayButton;
  std::shared_ptr<ui::Slider> voiceslider;
  std::shared_ptr<CustomerProgressView> progressView;
  std::shared_ptr<ZEVO_Slider> videoScrubber;
  // Kept for the controller; never filled.
  std::shared_ptr<ui::Button> lockButton, bt_favorateSP, bt_downloadSP;
  std::shared_ptr<ui::Label> titleLB;
  std::shared_ptr<ui::ImageView> imgsy, imgdl;
  std::vector<std::string> selectAR;

  static constexpr double kSmallHeight = 180;

 private:
  void buildContainers();
  void buildControls();
  void buildTimeControls();
  void layoutFullscreen(const ui::Rect& b, const ui::Rect& r, ui::Size t, double a, double w);
  void layoutSmall(const ui::Rect& b, const ui::Rect& r, ui::Size t, double w);
  void placeSmallPlayerControls();
  void placeLock();
  void buildQualityView();
  std::vector<std::string> qualityNames() const;
  ui::Font titleFont() const;

  long ptype_ = 0;
  bool fullscreen_ = false;
  std::string title_;
  std::vector<VideoInfoRef> seriesList_;
  std::vector<VideoInfoRef> qualityList_;
  std::shared_ptr<ProGramSelectView> selectView_, qualityView_;
  std::shared_ptr<ui::View> shareView_;
  media::ObserverToken routeAlpha_;
};
