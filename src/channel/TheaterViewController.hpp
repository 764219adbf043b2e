#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/ImageView.hpp"
#include "src/channel/TheaterMasterModel.hpp"
#include "src/home/AreaView.hpp"
#include "src/home/HintImageScreen.hpp"
#include "src/shell/ZEVO_BaseViewController.hpp"

class MediaInfo;
class MediaSectionInfo;

// The cinema home: the sections of the service's cinema page, appended to an area view one by
// one as they arrive. A section's "more" link opens the cinema list on this screen's stack, a
// programme opens through the router, and a hint shows on the first visit of each day.
class TheaterViewController : public ZEVO_BaseViewController, public HintImageScreen {
 public:
  static constexpr const char* kClassName = "TheaterViewController";
  static constexpr const char* kPagePath = "iphone/kpcp/szyx/iphone/zkhdeq/sy/index.json";
  static constexpr const char* kLoadingText = "正在加载中";
  static constexpr int kSpinnerMode = 0;
  static constexpr const char* kMoreHintPicture = "area_hint_filter";
  static constexpr const char* kMoreHintText = "点这里看更多影片";

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  bool shouldAutorotateToInterfaceOrientation(ui::InterfaceOrientation) const override { return true; }

  // Shows (YES) or hides (NO) every hint view.
  void hintImageShouldShow(bool show) override;
  // Today's hint decision for the cinema's slot, kept in shouldShow.
  void readAndUpdateConfigurtion();

  // The area view's hooks.
  void openMore(const std::shared_ptr<MediaSectionInfo>& section);
  void selectMedia(const std::shared_ptr<MediaInfo>& item);

  const std::shared_ptr<AreaView>& theaterView() const { return theaterView_; }
  const std::shared_ptr<TheaterMasterModel>& theaterModel() const { return theaterModel_; }
  const std::optional<std::string>& fliterPath() const { return fliterPath_; }
  const std::vector<std::shared_ptr<ui::ImageView>>& hintImages() const { return hintImages_; }
  bool shouldShow() const { return shouldShow_; }

 private:
  std::weak_ptr<TheaterViewController> weakSelf();
  void load();

  std::shared_ptr<AreaView> theaterView_;
  std::shared_ptr<TheaterMasterModel> theaterModel_;
  std::optional<std::string> fliterPath_;
  std::vector<std::shared_ptr<ui::ImageView>> hintImages_;
  bool shouldShow_ = false;
};
