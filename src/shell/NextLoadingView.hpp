#pragma once

#include <memory>

#include "platform/ui/ActivityIndicatorView.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/View.hpp"

// The strip at the bottom of a list while its next page loads: a spinner and "数据正在更新中".
class NextLoadingView : public ui::View {
 public:
  static constexpr const char* kText = "数据正在更新中";

  explicit NextLoadingView(const ui::Rect& frame = {});
  void setUp() override;

  const std::shared_ptr<ui::ActivityIndicatorView>& spinner() const { return spinner_; }
  const std::shared_ptr<ui::Label>& label() const { return label_; }

 private:
  std::shared_ptr<ui::ActivityIndicatorView> spinner_;
  std::shared_ptr<ui::Label> label_;
};
