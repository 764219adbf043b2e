#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.hpp"
#include "platform/ui/Control.hpp"
#include "platform/ui/ImageView.hpp"
#include "src/kit/BPView.hpp"

// A fixed row of equal tabs with thin separators between them and a red flag over the
// selected one. The first tab is selected at the first layout after new titles.
class BPTabSegmentControl : public ui::Control {
 public:
  using SelectionHandler = std::function<void(int index)>;
  static double defaultHeight() { return 44; }
  static constexpr double kSeparatorAlpha = 0.42;

  BPTabSegmentControl(const ui::Rect& frame, std::vector<std::string> titles, SelectionHandler handler = {});
  void setUp() override;

  const std::vector<std::string>& titles() const { return titles_; }
  // New titles rebuild the tabs; the same titles change nothing.
  void setTitles(const std::vector<std::string>& titles);
  // -1 until a tab is selected after the titles were set.
  int currentSelectedIndex() const { return currentSelectedIndex_; }
  // As a tap on that tab; an index outside the tabs does nothing.
  void selectAtIndex(int index);
  void itemDidClick(const std::shared_ptr<ui::Button>& button);
  void showSelectedFlagViewAtIndex(int index);
  void layoutSubviews() override;

  SelectionHandler selectionHandler;
  const std::vector<std::shared_ptr<ui::Button>>& items() const { return items_; }
  const std::vector<std::shared_ptr<BPLine>>& sepLines() const { return sepLines_; }
  const std::shared_ptr<ui::ImageView>& flagView() const { return flagView_; }

 private:
  void setupTabItemWithTitles(const std::vector<std::string>& titles);

  std::vector<std::string> initialTitles_;
  std::vector<std::string> titles_;
  std::vector<std::shared_ptr<ui::Button>> items_;
  std::weak_ptr<ui::Button> curItem_;
  std::shared_ptr<ui::ImageView> flagView_;
  std::vector<std::shared_ptr<BPLine>> sepLines_;
  int currentSelectedIndex_ = -1;
};
