#pragma once

#include <functional>
#include <memory>

#include "platform/ui/Button.hpp"
#include "src/kit/TWView.hpp"

// The results screen's root view: 320 × 45 pt when made, whatever frame it is given, with one
// button "清空搜索历史" whose tap runs `searchl` when set (the results screen covers it with its
// order bar and never sets the block).
class ResultView : public TWView {
 public:
  static constexpr const char* kClearTitle = "清空搜索历史";

  explicit ResultView(const ui::Rect& frame = {});
  void setUp() override;
  void backs();

  std::function<void()> searchl;
  const std::shared_ptr<ui::Button>& clearButton() const { return clearButton_; }

 private:
  std::shared_ptr<ui::Button> clearButton_;
};
