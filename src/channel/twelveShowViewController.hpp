#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/foundation/Json.hpp"
#include "platform/ui/Button.hpp"
#include "src/shell/ZEVO_BaseViewController.hpp"

// What the owner of the category menu may answer; every operation is optional.
class showControllerDelegate {
 public:
  virtual ~showControllerDelegate() = default;
  virtual void closeEditTextViewController() {}
  virtual void show(const fnd::Json& /*entry*/) {}
  // The chosen entry ({"title", "clickParam", ...}) and its 1-based tag.
  virtual void show(const fnd::Json& /*entry*/, long /*tag*/) {}
};

// The area page as the category menu reports to it: the once-a-day hint flags first, then the
// hints, then the choice.
class twelveShowAreaPage : public showControllerDelegate {
 public:
  virtual void readAndUpdateConfigurtion(long index) = 0;
  virtual bool shouldShow() const = 0;
  virtual void hintImageShouldShow(bool show) = 0;
};

// The twelve-channel pull-down menu of the area page: a panel of twelve title buttons, three to
// a row, built from the built-in channel list. The button of btTag is highlighted; a tap
// highlights the tapped one and reports its 0-based index to the delegate. The owner slides the
// panel in and out.
class twelveShowViewController : public ZEVO_BaseViewController {
 public:
  static constexpr const char* kClassName = "twelveShowViewController";
  static constexpr double kButtonWidth = 60;
  static constexpr double kButtonHeight = 40;
  static constexpr double kGap = 8.5;
  static constexpr double kPanelWidth = 220;

  void viewDidLoad() override;
  // The menu keeps its place and look when it appears again.
  void viewWillAppear(bool) override {}

  // The channel at the index becomes the choice; an area page delegate hears of it.
  void select(unsigned long index);

  std::weak_ptr<showControllerDelegate> delegate;
  // 1-based tag of the channel shown by the owner; nothing or 0 for none.
  std::optional<long> btTag;
  // The built-in channel list's entries, and the entry last chosen.
  fnd::Json Showldata = fnd::Json::array();
  fnd::Json showplist;
  const std::vector<std::shared_ptr<ui::Button>>& buttons() const { return buttons_; }

 private:
  void highlight(long tag);

  std::vector<std::shared_ptr<ui::Button>> buttons_;
};
