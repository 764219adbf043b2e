#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/GestureRecognizer.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/View.hpp"

// Told which title the user chose.
class SelectNavDelegate {
 public:
  virtual ~SelectNavDelegate() = default;
  virtual void didEndSelectNav(int index) = 0;
};

// The title strip of the main navigator: the chosen title large and bold in the middle, the
// others smaller beside it. A tap beside the chosen title or a swipe moves the choice by one.
class SelectNavView : public ui::View {
 public:
  static constexpr double kMoveTime = 0.1;
  static constexpr double kSideDrop = 2.5;

  explicit SelectNavView(const ui::Rect& frame = {}) : ui::View(frame) {}
  void setUp() override;

  int selectIndex() const { return selectIndex_; }
  // Moves the titles to the index without telling the delegate.
  void setSelectIndex(int index);
  const std::vector<std::string>& titleArray() const { return titles_; }
  void setTitleArray(const std::vector<std::string>& titles);
  void handleGusture(ui::GestureRecognizer& recognizer);
  void layoutSubviews() override;

  double size = 20;
  double zscale = 0.75;
  int curIndex() const { return curIndex_; }
  int count() const { return static_cast<int>(titles_.size()); }
  const std::vector<std::shared_ptr<ui::Label>>& letters() const { return letters_; }
  std::weak_ptr<SelectNavDelegate> selectNavDelegate;

 private:
  void rebuild();
  // Places every label for the chosen index: font, scale, shadow and position.
  void layoutLetters(int chosen);
  void moveTo(int index, bool tellDelegate);

  int selectIndex_ = 0;
  int curIndex_ = 0;
  std::vector<std::string> titles_;
  std::vector<std::shared_ptr<ui::Label>> letters_;
  ui::ViewRef inner_;
  // Fades the titles out at both ends of the strip.
  std::shared_ptr<ui::GradientLayer> fade_;
};
