/*
 * Builds the player's controls and arranges them for a small player or for full screen. setUp
 * makes the containers, fills them and applies the stream type; after that layoutSubviews sets the
 * frames common to both arrangements and hands over to one of the two layouts. The seek bar,
 * times, play button and favourite button exist once and move between containers when the
 * arrangement changes. Changing the type, the title or full screen stores the value and asks for a
 * layout pass, which does the moving. The share menu, episode grid and quality list are built on
 * first use, then hidden and shown.
 */
#include "src/player/VideoPlayerView.hpp"

#include <cmath>
#include <cstdlib>
#include <iterator>

#include "platform/foundation/Device.hpp"
#include "platform/media/AudioSession.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/TextMeasure.hpp"
#include "platform/ui/Window.hpp"
#include "src/model/VideoInfo.hpp"
#include "src/support/ReplyInteger.hpp"

namespace {

const char* const kTitleFontName = "Forza-Medium";
const char* const kTimeFontName = "DINRoundCompPro";
constexpr double kStatusBarHeight = 20;
// Used when the platform cannot tell the route button's size.
constexpr double kRouteWidth = 24, kRouteHeight = 18;
// The title colour of a button that is switched off.
const ui::Color kDimmed = ui::Color::fromWhite(0.333);
// The small player's menu is this much wider to the left, for the download button.
constexpr double kMenuExtra = 55;

std::shared_ptr<ui::View> container(const char* picture, double alpha) {
  auto view = std::make_shared<ui::View>();
  view->setBackgroundColor(ui::Color::clear());
  // A null picture gives a plain transparent container.
  if (picture) view->layer().contents = ui::Image::named(picture);
  view->setAlpha(alpha);
  return view;
}

std::shared_ptr<ui::Label> timeLabel(double size) {
  auto label = std::make_shared<ui::Label>();
  label->setTextColor(ui::Color::white());
  label->setBackgroundColor(ui::Color::clear());
  label->setTextAlignment(ui::TextAlignment::Center);
  label->setFont(ui::Font::named(kTimeFontName, size));
  return label;
}

std::shared_ptr<ui::Button> titledButton(const std::string& title, double fontSize, const ui::Color& colour) {
  auto button = std::make_shared<ui::Button>();
  button->setTitle(title);
  button->setTitleColor(colour);
  button->titleLabel()->setFont(ui::Font::system(fontSize));
  return button;
}

// Puts the view into the container unless it is there already.
void moveInto(const std::shared_ptr<ui::View>& container, const std::shared_ptr<ui::View>& view) {
  // Layout comes through here on each full-screen pass; the check keeps a view that is already in
  // place from being added again.
  if (view->superview() != container) container->addSubview(view);
}

// The screen's area below the status bar, in the orientation the interface has.
ui::Rect applicationFrame() {
  auto window = ui::Application::shared().keyWindow();
  // Without a key window the screen's own bounds stand in. With the status bar showing, an area of
  // 320 by 480 becomes 320 by 460, starting at y 20.
  ui::Rect frame = window ? window->bounds() : ui::Screen::bounds();
  if (!ui::Application::shared().isStatusBarHidden()) {
    frame.origin.y += kStatusBarHeight;
    frame.size.height -= kStatusBarHeight;
  }
  return frame;
}

double keyWindowWidth() {
  auto window = ui::Application::shared().keyWindow();
  return window ? window->bounds().width() : ui::Screen::bounds().width();
}

bool systemSevenOrLater() {
  // Reads the leading number and compares it as a number: "6.1.3" gives 6.1 and "10.2" gives 10.2,
  // which a comparison of texts would place before 7. A version that cannot be read gives 0 and
  // counts as older.
  return std::strtod(fnd::Device::systemVersion().c_str(), nullptr) >= 7.0;
}

// A buffered-range bar follows a new frame with its fill kept at the same fraction.
void placeProgress(CustomerProgressView& bar, const ui::Rect& frame) {
  const double progress = bar.progress();
  bar.setMyFrame(frame);
  bar.setProgress(progress);
}

}  // namespace

// Makes no controls: their handlers need shared_from_this, which works only once a shared pointer
// owns the view. That is left to setUp.
VideoPlayerView::VideoPlayerView(const ui::Rect& frame, long type) : media::PlayerView(frame), ptype_(type) {}

VideoPlayerView::~VideoPlayerView() = default;

std::shared_ptr<VideoPlayerView> VideoPlayerView::initWithFrame(const ui::Rect& frame, long type) {
  return ui::make<VideoPlayerView>(frame, type);
}

void VideoPlayerView::setUp() {
  setUserInteractionEnabled(true);
  setBackgroundColor(ui::Color::black());
  seriesList_.clear();
  qualityList_.clear();
  initSeriesNum = 1;
  fullScreenButton = std::make_shared<ui::Button>();
  fullScreenButton->setImage(ui::Image::named("fullscreen-button"));
  fullScreenButton->showsTouchWhenHighlighted = true;
  oldPlayStatus = false;
  // The order is fixed: the controls are added to the containers, and buildTimeControls ends by
  // placing the play button that buildControls made.
  buildContainers();
  buildControls();
  buildTimeControls();
  // Touches the download, favourite and episode buttons as well as the seek row, so all of them
  // must exist by now.
  setPtype(ptype_);
  // The spinner, the share button and the lock were added while the controls were built, so these
  // containers lie above them, the side menu topmost.
  for (auto& view : {playerControlBar, playerVC, timeVC, detailControlView, titleVC, actionControlBar})
    addSubview(view);
  controlsEdgeInsets = {};
}

void VideoPlayerView::buildContainers() {
  playerControlBar = container("progress_bar_bg.png", 0.6);
  timeVC = container("Prompt_bg@2x.png", 0.6);
  timeVC->setHidden(true);  // shown by the controller while the user swipes to seek
  playerVC = container("function_bg.png", 0.6);
  detailControlView = container(nullptr, 1);
  titleVC = container("tittlefull.png", 1);
  actionControlBar = container(nullptr, 1);
  actionControlBar->setOpaque(false);
  actionControlBar->setBackgroundColor(ui::Color::fromWhite(0, 0.7));
}

void VideoPlayerView::buildControls() {
  // The view owns the buttons and the buttons own their handlers; a strong pointer in a handler
  // would keep the view alive for good.
  std::weak_ptr<VideoPlayerView> weak = std::static_pointer_cast<VideoPlayerView>(shared_from_this());
  // Turns a member function without arguments into a touch handler that drops the control it is
  // given and does nothing once the view is gone.
  auto action = [weak](void (VideoPlayerView::*member)()) {
    return [weak, member](ui::Control&) {
      if (auto self = weak.lock()) ((*self).*member)();
    };
  };

  // Gets no parent here; placeSmallPlayerControls puts it into the bar once the time controls
  // exist too.
  playPauseButton = std::make_shared<ui::Button>();
  playPauseButton->setImage(ui::Image::named("play_btn"));
  playPauseButton->showsTouchWhenHighlighted = true;

  backButton = titledButton("  返回", 14, ui::Color::white());
  titleVC->addSubview(backButton);
  backArrow = std::make_shared<ui::ImageView>(ui::Rect{5, 23, 11, 22});
  backArrow->setImage(ui::Image::named("backarrow@2x.png"));
  backArrow->layer().cornerRadius = 4;
  titleVC->addSubview(backArrow);

  titleLabel = std::make_shared<ui::Label>();
  titleLabel->setFont(titleFont());
  titleLabel->setTextColor(ui::Color::white());
  titleLabel->setBackgroundColor(ui::Color::clear());
  titleLabel->setNumberOfLines(2);
  titleLabel->setLineBreakMode(ui::LineBreakMode::WordWrap);
  titleVC->addSubview(titleLabel);

  pushBT = titledButton("推送大屏", 14, ui::Color::white());
  titleVC->addSubview(pushBT);

  activityIndicator =
      std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorView::Style::WhiteLarge);
  addSubview(activityIndicator);

  shareButton = std::make_shared<ui::Button>();
  shareButton->setImage(ui::Image::named("share-button"));
  shareButton->showsTouchWhenHighlighted = true;
  shareButton->setHidden(true);
  addSubview(shareButton);

  // Serves for its route button alone; the volume itself is set with voiceslider.
  volumeView = ui::make<media::VolumeView>();
  volumeView->setShowsRouteButton(true);
  volumeView->setShowsVolumeSlider(false);
  volumeView->setHidden(true);
  airplayButton = volumeView->routeButton();
  // The layout reserves room for the route button only while its alpha is above zero, so a change
  // of alpha has to bring a new layout pass.
  routeAlpha_ = volumeView->addRouteButtonAlphaObserver([weak](double) {
    if (auto self = weak.lock()) self->setNeedsLayout();
  });
  titleVC->addSubview(volumeView);

  bt_favorate = titledButton("  收藏", 12, ui::Color::white());
  bt_favorate->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Center);
  bt_favorate->showsTouchWhenHighlighted = true;
  bt_favorate->addTarget(ui::ControlEvent::TouchUpInside, action(&VideoPlayerView::favorate));
  actionControlBar->addSubview(bt_favorate);

  // Stays without a parent until share() builds the menu that holds it. It is made here because
  // setPtype sets its state well before that.
  bt_download = titledButton("  下载", 12, ui::Color::white());
  bt_download->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Center);
  bt_download->showsTouchWhenHighlighted = true;
  bt_download->addTarget(ui::ControlEvent::TouchUpInside, action(&VideoPlayerView::download));

  bt_lock = std::make_shared<ui::Button>();
  bt_lock->setBackgroundColor(ui::Color::fromWhite(0, 0.7));
  bt_lock->showsTouchWhenHighlighted = true;
  iv_lock = std::make_shared<ui::ImageView>();
  iv_lock->setImage(ui::Image::named("unlocking.png"));
  bt_lock->addSubview(iv_lock);
  addSubview(bt_lock);

  iv_voice = std::make_shared<ui::ImageView>();
  iv_voice->setImage(ui::Image::named("voice.png"));
  playerVC->addSubview(iv_voice);

  // The volume: a filled track from the left end to the one handle.
  voiceslider = std::make_shared<ui::Slider>();
  // A picture that cannot be loaded leaves the slider's own track. The insets keep the 5 points at
  // each end unstretched.
  if (auto track = ui::Image::named("voice_bar.png"))
    voiceslider->setMaximumTrackImage(track->resizable({0, 5, 0, 5}));
  if (auto fill = ui::Image::named("progress_bar_watch.png"))
    voiceslider->setMinimumTrackImage(fill->resizable({0, 1, 0, 1}));
  voiceslider->setThumbImage(ui::Image::named("voice_point.png"));
  voiceslider->setThumbImage(ui::Image::named("voice_point.png"), ui::ControlState::Highlighted);
  // The value is reported once, when the finger lifts, so the rounding below does not pull the
  // handle about during the drag.
  voiceslider->continuous = false;
  // Just the starting position; later changes of the system volume reach the slider through the
  // controller's volumeChanged.
  voiceslider->setValue(media::AudioSession::shared().outputVolume());
  // Steps of a tenth; the owner's volume action comes after this one and reads the step.
  voiceslider->addTarget(ui::ControlEvent::ValueChanged, [](ui::Control& control) {
    auto& slider = static_cast<ui::Slider&>(control);
    // 0.46 becomes 4.6, rounds to 5 and is set as 0.5.
    slider.setValue(std::round(slider.value() * 10) / 10);
  });
  playerVC->addSubview(voiceslider);

  bt_series = titledButton("选集", 14, ui::Color::white());
  bt_series->setBackgroundColor(ui::Color::fromWhite(0, 0.7));
  bt_series->setAlpha(0.7);
  playerVC->addSubview(bt_series);

  bt_quality = titledButton("超清", 14, ui::Color::white());
  bt_quality->setAlpha(0.7);
  playerVC->addSubview(bt_quality);

  shareBT = std::make_shared<ui::Button>();
  shareBT->setBackgroundImage(ui::Image::named("function_btn.png"));
  shareBT->setBackgroundImage(ui::Image::named("function_btn_pressed.png"), ui::ControlState::Highlighted);
  shareBT->addTarget(ui::ControlEvent::TouchUpInside, action(&VideoPlayerView::share));
  detailControlView->addSubview(shareBT);

  fullimgs = std::make_shared<ui::ImageView>();
  fullimgs->setImage(ui::Image::named("max_btn2.png"));
  detailControlView->addSubview(fullimgs);
  // A button without a picture. It is added after fullimgs and laid at the same origin, so it lies
  // on top and takes the touch while the picture shows through.
  fullScreenBT = std::make_shared<ui::Button>();
  detailControlView->addSubview(fullScreenBT);
}

void VideoPlayerView::buildTimeControls() {
  // The two times shown along the seek bar get no parent here. LeftLabels and rightLabels belong
  // to the panel for swipe seeking.
  currentPositionLabel = timeLabel(14);
  timeLeftLabel = timeLabel(14);
  LeftLabels = timeLabel(14);
  timeimgs = std::make_shared<ui::ImageView>();
  rightLabels = timeLabel(14);
  timeVC->addSubview(timeimgs);
  timeVC->addSubview(LeftLabels);
  timeVC->addSubview(rightLabels);

  underline = std::make_shared<ui::Label>();
  underline->setFont(ui::Font::system(10));
  underline->setTextColor(ui::Color::white());
  underline->setBackgroundColor(ui::Color::clear());
  underline->setHidden(true);

  last = std::make_shared<ui::Button>();
  last->setImage(ui::Image::named("PREV.png"));
  last->setImage(ui::Image::named("PREV_pressed.png"), ui::ControlState::Selected);
  next = std::make_shared<ui::Button>();
  next->setImage(ui::Image::named("NEXT.png"));
  next->setImage(ui::Image::named("NEXT_pressed.png"), ui::ControlState::Selected);
  playerVC->addSubview(last);
  playerVC->addSubview(next);

  progressView = ui::make<CustomerProgressView>();
  progressView->setProgressColor(ui::Color::fromWhite(0.5));
  progressView->setTrackColor(ui::Color::fromWhite(0.27));

  videoScrubber = std::make_shared<ZEVO_Slider>();
  videoScrubber->setThumbImage(ui::Image::named("voice_point.png"));
  videoScrubber->minimumTrackTintColor = ui::Color::rgba(0.35, 0.57, 0.94);
  videoScrubber->setMaximumTrackImage(ui::Image::named("transparentBar"));
  // Reports while the finger moves, unlike the volume slider, so that the times and the picture
  // can follow the drag.
  videoScrubber->continuous = true;
  // The seek bar lies over the buffered bar, and a filled background would cover it.
  videoScrubber->setBackgroundColor(ui::Color::clear());

  // Has to come last, as it places all six controls, the play button among them.
  placeSmallPlayerControls();
}

// The small player's bar holds the play button, the seek bar and the times behind its share and
// full-screen buttons, in this order, at first and again after full screen, so that each takes
// the touches on its own place. The seek bar lies over the buffered bar drawn along it, as in
// full screen, so that its thumb takes the finger.
void VideoPlayerView::placeSmallPlayerControls() {
  const std::initializer_list<ui::ViewRef> controls = {playPauseButton,      videoScrubber, progressView,
                                                       currentPositionLabel, timeLeftLabel, underline};
  std::size_t index = 0;
  bool inOrder = true;
  // The list runs from front to back while subviews run from back to front, so it is compared from
  // its end: underline should be at index 0 and the play button at index 5.
  for (auto it = std::rbegin(controls); it != std::rend(controls); ++it, ++index) {
    const auto& held = detailControlView->subviews();
    inOrder = inOrder && index < held.size() && held[index] == *it;
  }
  // This runs on each layout pass of the small player; a bar already in order is left alone
  // instead of being rebuilt.
  if (inOrder) return;
  // Each view goes in at the very back and pushes the earlier ones forward, so the first in the
  // list ends in front. It also brings home views that full screen had moved to another container.
  for (auto& view : controls) detailControlView->insertSubview(view, 0);
}

// The title label and the two text measurements share this font. With different fonts the measured
// height would not fit the text drawn.
ui::Font VideoPlayerView::titleFont() const {
  return ui::Font::named(kTitleFontName, 16);
}

// Sets what each type allows. Type 0 has no seek row and no download; type 2 has a seek row but
// neither download nor favourites nor episodes; the others can be downloaded. Needs the controls
// from setUp.
void VideoPlayerView::setPtype(long type) {
  ptype_ = type;
  switch (type) {
    case 0:
      hiddenLiveView(false);
      bt_download->setEnabled(false);
      bt_download->setTitleColor(ui::Color::white());
      bt_favorate->setEnabled(true);
      bt_favorate->setTitleColor(ui::Color::white());
      underline->setHidden(true);
      break;
    case 2:
      hiddenLiveView(true);
      bt_download->setEnabled(false);
      bt_download->setTitleColor(kDimmed);
      bt_favorate->setEnabled(false);
      bt_favorate->setTitleColor(kDimmed);
      underline->setHidden(false);
      bt_series->setHidden(true);
      break;
    default:
      hiddenLiveView(true);
      bt_download->setEnabled(true);
      bt_download->setTitleColor(ui::Color::white());
      underline->setHidden(false);
      break;
  }
  // The places of the episode, quality and full-screen buttons depend on the type.
  setNeedsLayout();
}

void VideoPlayerView::setFullscreen(bool fullscreen) {
  // Setting the same state again costs no layout. A real change takes effect in the next pass,
  // which moves the shared controls.
  if (fullscreen == fullscreen_) return;
  fullscreen_ = fullscreen;
  setNeedsLayout();
}

void VideoPlayerView::setTitle(const std::string& title) {
  // Kept apart from the label because layoutSubviews measures it to find the title's height.
  title_ = title;
  titleLabel->setText(title);
  setNeedsLayout();
}

// True shows the seek row and the share button, false hides them: type 0 passes false.
void VideoPlayerView::hiddenLiveView(bool show) {
  for (auto& view : std::initializer_list<ui::ViewRef>{playerControlBar, shareBT, currentPositionLabel,
                                                       timeLeftLabel, underline, progressView, videoScrubber})
    view->setHidden(!show);
}

// Shows one set of containers and hides the other. It knows nothing of the type, so with small
// false it also unhides the seek row, which layoutFullscreen then hides again for type 0.
void VideoPlayerView::adjustSomeViewInDetailView(bool small) {
  for (auto& view :
       std::initializer_list<ui::ViewRef>{playerControlBar, titleVC, actionControlBar, bt_lock, playerVC})
    view->setHidden(small);
  detailControlView->setHidden(!small);
}

std::string VideoPlayerView::getQualitystrByQid(long qualityId) {
  return VideoInfo::qualityNameForId(qualityId);
}

double VideoPlayerView::heightForWidth(double width) const {
  // Two lines of text are measured, as many as the title label may show. A width of 320 gives 180
  // for a 16:9 picture plus the height of those lines.
  const double lines = ui::measureText("M\nM", titleFont(), width - 2 * padding).height;
  return width * 9 / 16 + lines;
}

// Sets the frames that do not depend on the arrangement, then calls one of the two layouts, then
// places the lock. The helpers take the measured title, the route width and the seek bar's length
// from here.
void VideoPlayerView::layoutSubviews() {
  const ui::Rect b = bounds();
  const ui::EdgeInsets& in = controlsEdgeInsets;
  // The area inside the owner's insets, then inside the padding on all sides. Bars that span the
  // whole width use b instead.
  ui::Rect r{b.x() + in.left, b.y() + in.top, b.width() - in.left - in.right,
             b.height() - in.top - in.bottom};
  r = r.insetBy(padding, padding);
  const ui::Size t = ui::measureText(title_, titleFont(), r.width(), 0, ui::LineBreakMode::CharWrap);
  const ui::ImageRef sharePicture = shareButton->currentImage();
  const ui::Size s = sharePicture ? sharePicture->size() : ui::Size{};
  // The platform's size replaces this one only while the route button is visible and the size it
  // reports is not empty.
  ui::Rect route{0, 0, kRouteWidth, kRouteHeight};
  if (airplayButton->alpha() > 0) {
    const ui::Rect known = volumeView->routeButtonRectForBounds(b);
    if (known.width() > 0 && known.height() > 0) route = known;
  }
  // Zero when there is no route button to make room for; full screen moves the right-hand time
  // left by this much.
  const double a = airplayButton->alpha() > 0 ? route.width() : 0;

  // Both arrangements.
  shareButton->setFrame({r.width() - s.width, r.y(), s.width, s.height});
  // The seek row rests on the button bar: in a view 320 high it runs from 254 to 280 and the bar
  // from 280 to 320.
  playerControlBar->setFrame({b.x(), b.height() - 66, b.width(), 26});
  playerVC->setFrame({b.x(), b.height() - 40, b.width(), 40});
  const ui::Size spinner = activityIndicator->sizeThatFits({});
  activityIndicator->setFrame(
      {b.midX() - spinner.width / 2, b.midY() - spinner.height / 2, spinner.width, spinner.height});
  if (ptype_ != 0) bt_series->setFrame({10, 6, 60, 30});
  // Type 0 has no episode button in the row, so the quality button takes the first place.
  // Otherwise it starts at 80, ten points after the episode button's end at 70.
  bt_quality->setFrame(ptype_ != 0 ? ui::Rect{80, 6, 60, 30} : ui::Rect{12, 6, 60, 30});
  // Centred on y 20 whatever its height: 18 points high, it starts at 11.
  if (a != 0) volumeView->setFrame({b.width() - 26 - a - 8, 20 - route.height() / 2, a, route.height()});
  voiceslider->setFrame({b.width() - 130, 10, 100, 20});
  iv_voice->setFrame({voiceslider->frame().x() - 36, 7, 26, 26});
  // The seek bar's length in both arrangements; the other 139 points are for what stands beside
  // it. A width of 320 leaves 181.
  const double w = b.width() - 139;

  if (fullscreen_)
    layoutFullscreen(b, r, t, a, w);
  else
    layoutSmall(b, r, t, w);

  // The lock hangs under the side menu.
  const ui::Rect menu = actionControlBar->frame();
  // Reads the frame the chosen layout has just given the side menu, so this cannot move above that
  // call. It also puts the lock back under the menu on each pass, before placeLock may shift it.
  bt_lock->setFrame({menu.x(), menu.maxY(), menu.width(), 30});
  iv_lock->setFrame({(menu.width() - 12) / 2, (30 - 12) / 2.0, 12, 12});
  if (fullscreen_) placeLock();
}

void VideoPlayerView::layoutFullscreen(const ui::Rect& b, const ui::Rect& r, ui::Size t, double a, double w) {
  // The small layout gives the two seek bar times the system font, so the font is set again on
  // each pass.
  for (auto& label : {currentPositionLabel, timeLeftLabel, LeftLabels, rightLabels})
    label->setFont(ui::Font::named(kTimeFontName, 12));
  timeVC->setFrame({(applicationFrame().width() - 150) / 2, 100, 150, 110});
  // Any full-screen layout pass closes the swipe panel, so a panel shown before the pass does not
  // survive it.
  timeVC->setHidden(true);
  timeimgs->setFrame({25, 0, 100, 100});
  LeftLabels->setFrame({0, 60, 150, 50});
  rightLabels->setFrame({65, 60, 100, 50});

  adjustSomeViewInDetailView(false);
  // A live channel has no seek row in either arrangement.
  if (ptype_ == 0) playerControlBar->setHidden(true);
  // The slider is moved last so that it lies over the buffered bar and gets the finger. The slash
  // is not moved: it stays in the small player's bar, which is hidden here.
  for (auto& view :
       std::initializer_list<ui::ViewRef>{currentPositionLabel, timeLeftLabel, progressView, videoScrubber})
    moveInto(playerControlBar, view);
  moveInto(playerVC, playPauseButton);
  moveInto(actionControlBar, bt_favorate);
  // The menu has just lost its favourite button to the side menu.
  if (shareView_) shareView_->setHidden(true);
  setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
  titleLabel->setTextAlignment(ui::TextAlignment::Center);

  // From version 7 the title bar reaches up under the status bar: it is 51 high and its buttons
  // start at 21. Before that it is 31 high with buttons at 1, and type 3 lowers the whole bar by
  // 20.
  if (systemSevenOrLater()) {
    titleVC->setFrame({0, 0, b.width(), 51});
    backButton->setFrame({5, 21, 50, 28});
    pushBT->setFrame({b.width() - 80, 21, 70, 27});
  } else {
    titleVC->setFrame({0, ptype_ == 3 ? 20.0 : 0.0, b.width(), 31});
    backButton->setFrame({5, 1, 50, 28});
    pushBT->setFrame({b.width() - 80, 1, 70, 27});
  }
  // The width of the push button is kept free on both sides so that the title stays near the
  // middle. It is read from the button's frame, which therefore has to be set first.
  const double side = r.x() + pushBT->frame().width();
  // Centres the title on the buttons beside it: a height of 20 gives y 25 and a centre of 35, the
  // same as the buttons from 21 to 49. On older systems the centre is 15.
  const double titleY = systemSevenOrLater() ? (40 - t.height) / 2 + 15 : (40 - t.height) / 2 - 5;
  titleLabel->setFrame({side + padding, titleY, r.width() - 2 * (side + padding) - 15, t.height});

  const double vw = b.width();
  // In a width of 568 the play button starts at 270, the previous button at 230 and the next
  // button at 322.
  playPauseButton->setFrame({(vw - 28) / 2, 6, 28, 28});
  last->setFrame({(vw - 28) / 2 - 40, 8.5, 15, 23});
  next->setFrame({(vw + 26) / 2 + 25, 8.5, 15, 23});

  currentPositionLabel->setFrame({0, 0, 71, 26});
  timeLeftLabel->setFrame({b.width() - 84 - a, -2, 102, 26});
  videoScrubber->setFrame({68, 11.25, w, 2});
  placeProgress(*progressView, {69, 11, w, 2});

  // Type 2 hides the episode button, and the quality button, placed at 80 before, moves into the
  // gap.
  if (bt_series->isHidden()) bt_quality->setFrame({12, 6, 60, 30});
  actionControlBar->setFrame({b.width() - 70, (b.height() - 60) / 2, 60, 30});
  bt_favorate->setFrame({4, 5, 50, 30});
}

void VideoPlayerView::layoutSmall(const ui::Rect& b, const ui::Rect& r, ui::Size t, double w) {
  adjustSomeViewInDetailView(true);
  // Back from full screen the seek bar, the times and the play button come home.
  placeSmallPlayerControls();
  // Before the first share() there is no menu, and the favourite button stays in the hidden side
  // menu until share() fetches it.
  if (shareView_) moveInto(shareView_, bt_favorate);
  titleLabel->setTextAlignment(ui::TextAlignment::Center);
  setAutoresizingMask(ui::Autoresize::None);

  titleVC->setFrame({0, 20, b.width(), 31});
  detailControlView->setFrame({b.x(), b.height() - 40, b.width(), 40});
  backButton->setFrame({5, 1, 50, 28});
  pushBT->setFrame({b.width() - 80, 1, 70, 35});
  const double side = r.x() + pushBT->frame().width();
  titleLabel->setFrame({side + padding, r.y(), r.width() - 2 * (side + padding), t.height});
  actionControlBar->setFrame({b.width() - 70, (b.height() - 60) / 2, 60, 40});
  bt_favorate->setFrame({4, 5, 50, 30});

  playPauseButton->setFrame({10, 6, 28, 28});
  videoScrubber->setFrame({54, 20, w, 2});
  placeProgress(*progressView, {55, 19.5, w, 2});
  // In a width of 320 the seek bar ends at 235 and this button starts at 251.
  shareBT->setFrame({w + 70, 8, 25, 25});
  // Type 0 hides the share button and the seek bar, so the full-screen button moves up beside the
  // play button, to 38 + 15 = 53.
  if (ptype_ != 0)
    fullScreenBT->setFrame({shareBT->frame().x() + 40, 7, 30, 30});
  else
    fullScreenBT->setFrame({playPauseButton->frame().maxX() + 15, 7, 30, 30});
  fullimgs->setFrame({fullScreenBT->frame().x(), fullScreenBT->frame().y(), 20, 26});
  // The times hang below the right end of the seek bar. With the end at 235 the position is
  // centred on 173, the slash starts at 196 and the length is centred on 223.
  const double e = videoScrubber->frame().maxX();
  currentPositionLabel->setFrame({e - 90, 21, 56, 26});
  underline->setFrame({e - 39, 21, 56, 26});
  timeLeftLabel->setFrame({e - 58, 21, 92, 26});
  currentPositionLabel->setFont(ui::Font::system(12));
  timeLeftLabel->setFont(ui::Font::system(12));
  // The play clock can show the slash again, so a live channel hides it on each pass.
  if (ptype_ == 0) underline->setHidden(true);
}

// Moves the lock away from the side menu while the screen is locked, provided the video plays now
// or was seen playing in an earlier pass. A controller that is gone counts as not playing.
void VideoPlayerView::placeLock() {
  auto controller = delegate.lock();
  if (controller && controller->isPlaying()) {
    lockingBL = true;
    // Remembered across passes, so that pausing a locked video does not make the lock jump back.
    oldPlayStatus = true;
  } else {
    lockingBL = oldPlayStatus;
  }
  if (!lockScreen) lockingBL = false;
  if (lockingBL) {
    ui::Rect f = bt_lock->frame();
    // The shift starts from the frame layoutSubviews has just reset, so it does not add up over
    // passes: a lock at 498, 160 goes to 518, 250 each time.
    bt_lock->setFrame({f.x() + 20, f.y() + 90, f.width(), f.height()});
    lockingBL = false;
  }
}

void VideoPlayerView::share() {
  // Only the first call builds the menu, and it appears at once; later calls hide or show the same
  // one.
  if (shareView_) {
    shareView_->setHidden(!shareView_->isHidden());
    return;
  }
  // The menu holds the favourite button and, on its right, the download button; it ends where
  // a menu of the favourite button alone would.
  shareView_ =
      std::make_shared<ui::View>(ui::Rect{keyWindowWidth() - 90 - kMenuExtra, 105, 55 + kMenuExtra, 40});
  shareView_->setBackgroundColor(ui::Color::clear());
  shareView_->layer().contents = ui::Image::named("option.png");
  bt_favorate->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Center);
  bt_favorate->titleLabel()->setFont(ui::Font::system(14));
  if (ptype_ != 2) bt_favorate->setTitleColor(ui::Color::white());
  bt_favorate->showsTouchWhenHighlighted = true;
  bt_favorate->setFrame({0, 0, 50, 30});
  bt_favorate->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
  shareView_->addSubview(bt_favorate);
  bt_download->titleLabel()->setFont(ui::Font::system(14));
  // For type 0 setPtype leaves this title white although the button is off; in the menu it is
  // dimmed.
  bt_download->setTitleColor(ptype_ == 0 || ptype_ == 2 ? kDimmed : ui::Color::white());
  if (ptype_ == 2) bt_favorate->setTitleColor(kDimmed);
  // Starts at 59, clear of the favourite button, which ends at 50 here and at 54 once the small
  // layout has placed it.
  bt_download->setFrame({4 + kMenuExtra, 5, 50, 30});
  shareView_->addSubview(bt_download);
  addSubview(shareView_);
}

void VideoPlayerView::deleteShare() {
  // The menu is kept with its two buttons, so the next share() just shows it again.
  if (shareView_) shareView_->setHidden(true);
}

void VideoPlayerView::selectSeries() {
  // The grid is filled once, from the episodes known at the first opening.
  if (!selectView_) {
    auto grid = ui::make<ProGramSelectView>(ui::Rect{0, 50, 150, applicationFrame().height() - 98});
    grid->blockWidth = 44;
    grid->blockHeight = 24;
    grid->space = 6;
    if (selectSerialIndex) grid->selectIndex = selectSerialIndex;
    grid->setSelectedIndex(static_cast<long>(initSeriesNum));
    grid->btnImageName = "series.png";
    for (auto& episode : seriesList_)
      grid->programArr.push_back(episode && episode->seriesId() ? *episode->seriesId() : std::string());
    grid->display();
    grid->setBackgroundColor(ui::Color::fromWhite(0, 0.7));
    // Starts hidden because the toggle below turns it round; otherwise the first tap would build
    // the grid and hide it.
    grid->setHidden(true);
    addSubview(grid);
    selectView_ = grid;
  }
  // The grid and the quality list are not open together; selectQuality does the same the other way
  // round.
  if (qualityView_) qualityView_->setHidden(true);
  selectView_->setHidden(!selectView_->isHidden());
  selectView_->redraw();
}

std::vector<std::string> VideoPlayerView::qualityNames() const {
  std::vector<std::string> names;
  for (auto& stream : qualityList_) {
    // A missing stream or id counts as 0 and still yields a name, so the names line up with the
    // streams by index.
    const long long id = stream && stream->quaityId() ? ReplyInteger::leadingInteger(*stream->quaityId()) : 0;
    names.push_back(getQualitystrByQid(id));
  }
  return names;
}

// Fills the panel from the current list and can run again on the same panel. The quality button
// must have its frame by then, as place and width come from it.
void VideoPlayerView::buildQualityView() {
  // The button's frame is in the bar's coordinates, while the panel is a child of this view.
  const ui::Point p = playerVC->convertPoint(bt_quality->frame().origin, this);
  const double n = static_cast<double>(qualityList_.size());
  const double width = bt_quality->frame().width();
  // Grows upwards from the button, 40 points for each stream: three streams make it 120 high, with
  // its lower edge at the button's top.
  qualityView_->setFrame({p.x + 2, p.y - 40 * n, width - 4, 40 * n});
  // Counts from one, as the controller stores qualityIndex + 1 here; the index handed to the
  // callback below is checked as counting from zero.
  qualityView_->setSelectedIndex(static_cast<long>(initQulityNum));
  qualityView_->blockWidth = width - 10;
  qualityView_->blockHeight = 24;
  qualityView_->space = 6;
  // A chosen index reaches the owner only while it names a stream of the current list.
  qualityView_->selectIndex = nullptr;
  if (selectQualityBlock) {
    // This view owns the panel and the panel owns the callback, so a strong pointer would close a
    // circle. List and owner's block are looked at again on each tap, since both may have changed.
    std::weak_ptr<VideoPlayerView> weak = std::static_pointer_cast<VideoPlayerView>(shared_from_this());
    qualityView_->selectIndex = [weak](long index) {
      auto self = weak.lock();
      if (!self || index < 0 || index >= static_cast<long>(self->qualityList_.size()) ||
          !self->selectQualityBlock)
        return;
      self->selectQualityBlock(index);
    };
  }
  qualityView_->btnImageName = "series.png";
  qualityView_->programArr = qualityNames();
  qualityView_->display();
}

void VideoPlayerView::selectQuality() {
  if (!qualityView_) {
    qualityView_ = ui::make<ProGramSelectView>();
    buildQualityView();
    qualityView_->setBackgroundColor(ui::Color::fromWhite(0, 0.7));
    // Hidden first for the same toggle as in the episode grid.
    qualityView_->setHidden(true);
    addSubview(qualityView_);
  }
  if (selectView_) selectView_->setHidden(true);
  qualityView_->setHidden(!qualityView_->isHidden());
  qualityView_->redraw();
}

void VideoPlayerView::setQualityList(std::vector<VideoInfoRef> list) {
  if (list == qualityList_) return;
  qualityList_ = std::move(list);
  // Rebuilt at once so that names and height fit the new list. Without a panel nothing is needed:
  // the first selectQuality reads the stored list.
  if (qualityView_) buildQualityView();
}
