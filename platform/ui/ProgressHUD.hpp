#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/View.hpp"

namespace ui {

// A translucent box over a view that tells the user to wait: a spinner, a progress ring or
// bar, a custom view or just text, with a label and a detail line. It covers the whole view
// and takes its touches while shown. It is a view of the tree (tag kDefaultTag unless
// changed), so what it shows can be read back from the tree. Made by showHUDAddedTo, or by
// ui::make (it builds its subviews in setUp).
class ProgressHUD : public View {
 public:
  void setUp() override;
  enum class Mode {
    Indeterminate,
    Determinate,
    DeterminateHorizontalBar,
    AnnularDeterminate,
    CustomView,
    Text
  };
  static constexpr int kDefaultTag = 8500;

  // A new HUD over `view`, in front of its subviews, shown; removed from the view when hidden.
  static std::shared_ptr<ProgressHUD> showHUDAddedTo(const ViewRef& view, bool animated);
  // Hides every HUD directly inside `view`; answers how many there were.
  static std::size_t hideAllHUDsForView(const ViewRef& view, bool animated);
  static std::vector<std::shared_ptr<ProgressHUD>> allHUDsForView(const ViewRef& view);
  // The frontmost HUD directly inside `view`.
  static std::shared_ptr<ProgressHUD> HUDForView(const ViewRef& view);

  Mode mode() const { return mode_; }
  void setMode(Mode mode);
  const std::string& labelText() const { return label_->text(); }
  void setLabelText(const std::string& text);
  const std::string& detailsLabelText() const { return details_->text(); }
  void setDetailsLabelText(const std::string& text);
  void setLabelFont(const Font& font);
  void setDetailsLabelFont(const Font& font);
  // The box's colour; none is black at 80 %.
  const std::optional<Color>& color() const { return color_; }
  void setColor(std::optional<Color> color);
  double progress() const { return progress_; }
  void setProgress(double progress);
  const ViewRef& customView() const { return customView_; }
  void setCustomView(ViewRef view);

  double margin = 20;
  double xOffset = 0, yOffset = 0;
  Size minSize;
  bool square = false;
  bool dimBackground = false;
  bool removeFromSuperViewOnHide = false;
  // Called on a later turn of the run loop once the HUD was hidden.
  std::function<void()> completionBlock;

  void show(bool animated);
  void hide(bool animated);
  // Hides after `delay` seconds of the run loop's clock.
  void hide(bool animated, double delay);
  bool isShowing() const { return showing_; }

  const std::shared_ptr<View>& bezel() const { return bezel_; }
  const std::shared_ptr<Label>& label() const { return label_; }
  const std::shared_ptr<Label>& detailsLabel() const { return details_; }
  // The spinner, ring, bar or custom view of the mode; null in text mode.
  const ViewRef& indicator() const { return indicator_; }

  void layoutSubviews() override;

  explicit ProgressHUD(const Rect& frame = {});

 private:
  void updateIndicator();

  Mode mode_ = Mode::Indeterminate;
  std::optional<Color> color_;
  double progress_ = 0;
  ViewRef customView_;
  ViewRef indicator_;
  std::shared_ptr<View> bezel_;
  std::shared_ptr<Label> label_, details_;
  fnd::TimerRef hideTimer_;
  bool showing_ = false;
};

}  // namespace ui
