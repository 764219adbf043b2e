#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/Label.hpp"
#include "src/kit/TWView.hpp"

// A vertical index strip: one letter per entry between two "^" marks. A finger on the strip
// picks the entry under it (clickIndex) and highlights it while it moves; after the finger
// lifts the strip fades out (hiddentime seconds, then over 0.4 s) unless a new touch comes
// first.
class MasterIndexView : public TWView {
 public:
  static constexpr int kFirstTag = 4444;
  static constexpr double kTop = 17;
  static constexpr double kRowHeight = 28;
  static constexpr double kFadeDuration = 0.4;
  static constexpr const char* kHighlightImage = "choice_pressed.png";

  using TWView::TWView;
  ~MasterIndexView() override;
  void setUp() override;

  // Builds the marks and one button per entry from the blocks; the argument is not used.
  // Built again, it replaces what an earlier build made.
  void setData(const std::any& data) override;
  void clickButton(ui::Button& button);
  // The entry under a point of the strip: (y - 17) / 28 toward zero, at most the last entry;
  // -1 above the first entry or when there is none.
  long caculateIndexByCGpointByPosition(ui::Point point);
  // Highlights entry i (white titles, the chosen one black, the marker over it); none for
  // a negative i.
  void showBackGrandView(long index);
  void hiddenIndexView(double delay);
  void hiddenIndexViewAterDelay();

  void touchesBegan(const std::vector<ui::Touch>& touches) override;
  void touchesMoved(const std::vector<ui::Touch>& touches) override;
  void touchesEnded(const std::vector<ui::Touch>& touches) override;
  void touchesCancelled(const std::vector<ui::Touch>& touches) override;

  std::function<long()> numberOfIndex;
  std::function<std::string(long index)> titleOfIndex;
  std::function<void(long index)> clickIndex;
  double hiddentime = 1.0;
  bool isShouldHidden = false;
  bool isClickIndex = false;

  const std::shared_ptr<ui::ImageView>& highlightView() const { return highlight_; }
  const std::vector<std::shared_ptr<ui::Button>>& indexButtons() const { return buttons_; }
  const std::vector<std::shared_ptr<ui::Label>>& marks() const { return marks_; }

 private:
  void pick(const std::vector<ui::Touch>& touches);
  void cancelFade();

  std::shared_ptr<ui::ImageView> highlight_;
  std::vector<std::shared_ptr<ui::Button>> buttons_;
  std::vector<std::shared_ptr<ui::Label>> marks_;
  fnd::TimerRef fade_;
};
