#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/ui/ImageView.hpp"
#include "src/live/LiveView.hpp"
#include "src/live/LiveViewModel.hpp"
#include "src/live/timeline/TBLineView.hpp"
#include "src/shell/ZEVO_BaseViewController.hpp"

// The live television page: the channels of the chosen category tag, loaded through the live
// model, and the programme time line, which drops as a sheet over a shrunken picture of the
// whole window. A tapped channel or programme opens its detail screen through the router.
class LiveViewController : public ZEVO_BaseViewController {
 public:
  static constexpr const char* kClassName = "LiveViewController";
  static constexpr const char* kLoadingText = "正在加载中";

  LiveViewController() = default;  // init
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  // The time line's channels and programmes of the day.
  void loadTBLineData(int dayType);
  void backFromTBLineView();
  // Closes the time line, then calls the block (with nothing) once it is gone.
  void backwithBlock(std::function<void(const std::any&)> block);
  // Drops the time line over a picture of the window.
  void showTBLine();

  unsigned selectTab() const { return selectTab_; }
  void setSelectTab(unsigned tab) { selectTab_ = tab; }
  const std::shared_ptr<LiveView>& liveView() const { return liveView_; }
  const std::shared_ptr<TBLineView>& tblineview() const { return tblineview_; }
  const std::shared_ptr<LiveViewModel>& liveModel() const { return liveModel_; }
  const std::shared_ptr<ui::View>& maskView() const { return maskView_; }
  const std::shared_ptr<ui::ImageView>& crapImageView() const { return crapImageView_; }

 private:
  void selectTagOfTicket(bool showHud);
  void changeTab(std::function<void()> completion, unsigned index);
  void openChannel(const std::shared_ptr<MediaInfo>& item);
  void openTimeLine(const std::shared_ptr<MediaInfo>& record, std::int32_t type);
  // The view the sheet covers: the window's root screen, so that the tab bar is under it too.
  ui::ViewRef sheetHost();
  std::weak_ptr<LiveViewController> weakSelf();

  unsigned selectTab_ = 0;
  std::shared_ptr<LiveView> liveView_;
  std::shared_ptr<TBLineView> tblineview_;
  std::shared_ptr<LiveViewModel> liveModel_;
  std::shared_ptr<ui::View> maskView_;
  std::shared_ptr<ui::ImageView> crapImageView_;
};
