#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.hpp"
#include "platform/ui/View.hpp"
#include "src/kit/ScreenSectionInfo.hpp"
#include "src/kit/XTSegmentControl.hpp"

class RightMenuView;

class menuViewDelegate {
 public:
  virtual ~menuViewDelegate() = default;
  // A choice changed; `groups` are all the panel's groups with their choices.
  virtual void menuViewDidSelectParam(RightMenuView& menu,
                                      const std::vector<std::shared_ptr<ScreenSectionInfo>>& groups) = 0;
  virtual void allClear() {}
};

// The filter panel: one row of options per filter group. It keeps each group's choice in the
// group record, turns the choices into request parameters and a description, and goes back to
// the first options when any screen posts the clear notice.
class RightMenuView : public ui::View, public XTSegmentControlDelegate {
 public:
  static constexpr const char* kClearNotification = "com.mx7r.clear.screen.parameters.notification.name";
  static constexpr double kRowHeight = 30;

  explicit RightMenuView(std::vector<std::shared_ptr<ScreenSectionInfo>> groups);
  void setUp() override;

  std::weak_ptr<menuViewDelegate> delegate;
  const std::vector<std::shared_ptr<ScreenSectionInfo>>& dataArray() const { return dataArray_; }
  const std::vector<std::shared_ptr<XTScreenSegmentControl>>& segmentControls() const {
    return segmentControls_;
  }

  void segmentControlSelectedIndex(XTSegmentControl& control, int index) override;
  // Every group back to its first option; the delegate hears nothing.
  void clearParameters();
  bool isDefaultScreenParameters() const;
  // The chosen options' query pieces joined with "&", empty pieces included.
  std::string selectedParameters() const;
  // The titles of the chosen options that filter something, joined with "/".
  std::string selectedDescriptionText() const;

 private:
  std::vector<std::shared_ptr<ScreenSectionInfo>> dataArray_;
  std::vector<std::shared_ptr<XTScreenSegmentControl>> segmentControls_;
  fnd::ObserverBag observers_;
};
