#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Button.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/View.hpp"

// The search list's header: the title in a small white label over a red strip, and at the
// right end either the refresh button (posts `shuaxinF5`) or the "清空" button (posts
// `qingkong`); the list shows the one its title calls for.
class SearchViews : public ui::View {
 public:
  static constexpr const char* kRefreshNotification = "shuaxinF5";
  static constexpr const char* kClearNotification = "qingkong";
  static constexpr const char* kClearTitle = "清空";
  static constexpr double kHeight = 25;

  // As wide as the key window. The right label is not used.
  SearchViews(std::optional<std::string> leftLabel, std::optional<std::string> rightLabel);
  void setUp() override;

  const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<ui::Button>& refreshButton() const { return refreshButton_; }
  const std::shared_ptr<ui::Button>& clearButton() const { return clearButton_; }

 private:
  std::optional<std::string> leftText_;
  std::shared_ptr<ui::ImageView> background_;
  std::shared_ptr<ui::Label> titleLabel_;
  std::shared_ptr<ui::Button> refreshButton_;
  std::shared_ptr<ui::Button> clearButton_;
};
