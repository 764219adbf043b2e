#pragma once

#include <any>
#include <memory>
#include <optional>

#include "platform/foundation/Json.hpp"
#include "src/channel/twelveShow.hpp"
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

// The twelve-channel pull-down menu of the area page: its view is the panel (twelveShow) of
// the built-in channel list. The button of btTag is highlighted when the view loads; a tap makes
// that channel the choice, which an area page hears of. The owner slides the panel in and out.
class twelveShowViewController : public ZEVO_BaseViewController {
 public:
  static constexpr const char* kClassName = "twelveShowViewController";
  static constexpr double kPanelX = 52;
  static constexpr double kPanelWidth = 320;

  void loadView() override;
  void viewDidLoad() override;
  // The menu keeps its place and look when it appears again.
  void viewWillAppear(bool) override {}

  // Fills the panel from the built-in list and highlights btTag's button; the argument is not
  // read.
  void configView(const std::any& ignored);
  // The channel at the 0-based index becomes the choice; an area page delegate gets, in this
  // order, the hint rule for the index, the hints, and the entry with its 1-based tag.
  void select(unsigned long index);

  std::weak_ptr<showControllerDelegate> delegate;
  // 1-based tag of the channel shown by the owner; nothing or 0 for none.
  std::optional<long> btTag;
  std::shared_ptr<twelveShow> twelveShows;
  // The built-in channel list's entries, and the entry last chosen.
  fnd::Json Showldata = fnd::Json::array();
  fnd::Json showplist;
};
