#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "src/detail/PlayDetailViewController.hpp"

class LiveMediaInfo;
class ProgramView;

// A live-only form of the programme detail screen: under the player, the tabs "节目" (the
// channel's programmes by day) and "说说" (the comments on the channel). Each tab's view is made
// on its first visit and kept; the programme tab loads the day again on every visit.
class LivePlayDetailViewController : public PlayDetailViewController {
 public:
  static constexpr const char* kClassName = "LivePlayDetailViewController";
  static constexpr const char* kProgrammeTab = "节目";
  static constexpr const char* kCommentTab = "说说";
  static constexpr const char* kLoadingText = "正在加载";
  // The tab area starts this far under the player.
  static constexpr double kTabTop = 45;

  void setUp() override;  // init
  void viewDidLoad() override;
  // The two tabs, whatever the play type.
  void initTabs() override;
  // Builds the tab bar once; later calls leave it and the shown tab as they are.
  void initSelectView() override;
  // The variant has no sale tab: the programme on air is not asked for.
  void fetchProgramInfo(std::function<void(const std::shared_ptr<LiveMediaInfo>&)> completion) override;

  void loadCommentWithRId(const std::optional<std::string>& /*rid*/, unsigned /*page*/) {}
  // 0 the programme list, 1 the comments.
  void switchToDifView(long index);
  // The channel's live entry, then the programmes of the day (0 yesterday, 1 today,
  // 2 tomorrow) into the programme list, marked against the clock.
  void loadParagramListBy(std::int32_t dateType);

  std::int32_t dateType() const { return dateType_; }
  const std::shared_ptr<LiveMediaInfo>& liveDetaiMedia() const { return liveDetaiMedia_; }
  const std::shared_ptr<ProgramView>& programView() const { return programView_; }

 private:
  std::shared_ptr<LivePlayDetailViewController> liveSelf();
  ui::Rect tabArea();

  std::shared_ptr<LiveMediaInfo> liveDetaiMedia_;
  std::int32_t dateType_ = 1;
  std::shared_ptr<ProgramView> programView_;
  // The tab being switched to, while its switch runs; -1 otherwise.
  long switchingTo_ = -1;
};
