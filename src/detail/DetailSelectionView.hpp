#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Json.hpp"
#include "platform/foundation/NotificationCenter.hpp"
#include "platform/foundation/RunLoop.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/GestureRecognizer.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/ScrollView.hpp"
#include "src/detail/PICircularProgressView.hpp"
#include "src/kit/TWView.hpp"

class VideoInfo;
class VideoPageInfo;

// The episodes tab of an on-demand programme: one button per episode in a scrolling grid, five
// numbered buttons a row for a series, or one full-width titled button a row for a variety
// programme. A tap plays the episode through selectIndexs; the current episode is highlighted.
// Each episode the downloads manager holds shows its state on its button: a check mark when the
// file is complete, a progress badge while it downloads or waits, refreshed every 0.6 s (the badge
// goes when its download fails). A press
// of two seconds on a button downloads that episode through downloadIndexs, as the tip bar at
// the top says for the first five seconds.
class DetailSelectionView : public TWView {
 public:
  using Text = std::optional<std::string>;
  using SelectBlock = std::function<void(long index)>;
  // The episode's content id and the badge to animate; YES when the download went out.
  using DownloadBlock = std::function<bool(const Text& contentId, const std::shared_ptr<PICircularProgressView>& badge)>;

  static constexpr int kButtonTagBase = 1001;
  static constexpr double kBadgeRefreshInterval = 0.6;
  static constexpr double kLongPressSeconds = 2.0;
  static constexpr int kTipSeconds = 5;
  // The variety list takes over when the first episode's product id holds this.
  static constexpr const char* kVarietyProductMark = "1000000050";
  // Pictures.
  static constexpr const char* kButtonPicture = "series.png";
  static constexpr const char* kCurrentPicture = "select02@2x.png";
  static constexpr const char* kCompletePicture = "episode_btn_formerly.png";
  static constexpr const char* kCheckPicture = "sign1.png";
  static constexpr const char* kTipIconPicture = "voiceS@2x.png";
  // Notifications it listens to (nothing is done with them).
  static constexpr const char* kScrollbarNotification = "scrollbar";
  static constexpr const char* kScrollbarGBNotification = "scrollbarGB";

  using TWView::TWView;
  ~DetailSelectionView() override;
  void setUp() override;
  void layoutSubviews() override;

  void setDetailList(std::vector<std::shared_ptr<VideoInfo>> list) { detailList_ = std::move(list); }
  const std::vector<std::shared_ptr<VideoInfo>>& detailList() const { return detailList_; }
  // A click parameter of 4 (text or number) switches to the variety list; then display().
  void display(const fnd::Json& clickParam);
  // Lays every button, check mark and badge out again.
  void display();
  // A tap on an episode button.
  void select(ui::Button& button);
  long selectedIndex() const { return selectedIndex_; }
  // 1-based; asks for a redraw.
  void setSelectedIndex(long index);
  // The button states again: complete episodes marked, the current one highlighted.
  void drawRect();
  // The badges' refresh, from the downloads manager's records.
  void updateCells();
  // The tip bar's countdown.
  void timeraa();
  // The long press on an episode button: downloads that episode.
  void drag(ui::GestureRecognizer& press);
  // Fits the grid's height to the episodes; answers its top plus that height.
  double fixHeight();
  void chaKanGengDuo();
  void setData(const std::any& /*data*/) override {}
  void scrollbar() {}
  void scrollbarGB() {}

  const std::shared_ptr<ui::ScrollView>& scrollView() const { return scrollView_; }
  double blockWidth() const { return blockWidth_; }
  double blockHeight() const { return blockHeight_; }
  double blockHeights() const { return blockHeights_; }
  double space() const { return space_; }
  bool templateBLZY() const { return templateBLZY_; }
  bool chooseCertainJuji() const { return chooseCertainJuji_; }
  void setChooseCertainJuji(bool chosen) { chooseCertainJuji_ = chosen; }
  bool hasBacked() const { return hasBacked_; }
  void setHasBacked(bool backed) { hasBacked_ = backed; }
  const SelectBlock& selectIndexs() const { return selectIndexs_; }
  void setSelectIndexs(SelectBlock block) { selectIndexs_ = std::move(block); }
  const DownloadBlock& downloadIndexs() const { return downloadIndexs_; }
  void setDownloadIndexs(DownloadBlock block) { downloadIndexs_ = std::move(block); }
  const fnd::TimerRef& updaterTimer() const { return updaterTimer_; }
  const std::shared_ptr<VideoPageInfo>& videoPageInfo() const { return videoPageInfo_; }
  const std::shared_ptr<ui::ImageView>& tipBar() const { return tipBar_; }
  const std::shared_ptr<ui::Label>& tipLabel() const { return tipLabel_; }
  int t() const { return t_; }

  // The button of the episode at a 0-based index, and the badge of a content id, when shown.
  std::shared_ptr<ui::Button> buttonAt(long index) const;
  std::shared_ptr<PICircularProgressView> badgeFor(const Text& contentId) const;

 private:
  void useVarietyList();
  int statusOf(const Text& contentId);
  std::shared_ptr<ui::Button> makeButton(long index, ui::Point origin);
  ui::Point checkOrigin(const ui::Button& button) const;
  std::shared_ptr<PICircularProgressView> addBadge(const ui::Button& button, const Text& contentId);
  void addCheckMark(ui::Point origin);
  void startBadgeTimer();
  void askForRedraw();

  std::vector<std::shared_ptr<VideoInfo>> detailList_;
  std::shared_ptr<ui::ScrollView> scrollView_;
  // The buttons of the last layout, by episode index.
  std::vector<std::shared_ptr<ui::Button>> buttons_;
  // The status each badge's record had at the last refresh, by content id: a badge whose
  // download was on its way and then failed goes.
  std::map<std::string, int> badgeStatus_;
  double blockWidth_ = 0;
  double blockHeight_ = 27;
  double blockHeights_ = 9;
  double space_ = 0;
  bool templateBLZY_ = false;
  long selectedIndex_ = 1;
  bool chooseCertainJuji_ = false;
  bool hasBacked_ = false;
  bool needsRedraw_ = false;
  SelectBlock selectIndexs_;
  DownloadBlock downloadIndexs_;
  fnd::TimerRef updaterTimer_;
  std::shared_ptr<VideoPageInfo> videoPageInfo_;
  std::shared_ptr<ui::ImageView> tipBar_;
  std::shared_ptr<ui::Label> tipLabel_;
  int t_ = kTipSeconds;
  fnd::TimerRef tipTimer_;
  fnd::ObserverBag observers_;
};
