#pragma once

#include <memory>
#include <string>

#include "platform/foundation/RunLoop.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/View.hpp"

// One line of text in a narrow box. A text longer than the box scrolls left one step every
// 0.4 s until its end shows, then jumps back to its start, cut off with an ellipsis. Each
// new text runs once.
class pmdView : public ui::View {
 public:
  static constexpr double kStepInterval = 0.4;

  explicit pmdView(const ui::Rect& frame) : ui::View(frame) {}
  ~pmdView() override;
  void setUp() override;

  const std::string& text() const { return text_; }
  // Every text set starts a new run; the offset reached goes on from where it is.
  void setText(const std::string& text);
  // One step of a run (the timer's action).
  void startCycling();

  ui::Point offset;
  bool shouldStop = false;
  ui::Font lableFont = ui::Font::system(14);
  ui::Color lableColor = ui::Color::black();
  const fnd::TimerRef& cycleTimer() const { return cycleTimer_; }
  const std::shared_ptr<ui::ScrollView>& scrollView() const { return scrollView_; }
  const std::shared_ptr<ui::Label>& textlabel() const { return textlabel_; }

 private:
  void labelTextChanged(const std::string& text);
  void stopTimer();

  std::string text_;
  fnd::TimerRef cycleTimer_;
  std::shared_ptr<ui::ScrollView> scrollView_;
  std::shared_ptr<ui::Label> textlabel_;
};
