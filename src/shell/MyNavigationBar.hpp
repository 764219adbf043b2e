#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Button.hpp"
#include "platform/ui/View.hpp"

// A navigation bar made by hand: a grey strip with a title and up to two buttons that call
// one action (the button's tag tells them apart: 1 left, 2 right).
class MyNavigationBar : public ui::View {
 public:
  using Action = std::function<void(ui::Button&)>;
  static constexpr int kLeftTag = 1;
  static constexpr int kRightTag = 2;

  explicit MyNavigationBar(const ui::Rect& frame = {}) : ui::View(frame) {}

  // The background picture's name is not applied here (createBgImageViewWithImageName does).
  void createMyNavigationBarWithBgImageName(const std::string& bgImageName, const std::string& title,
                                            const std::string& leftBtnImageName,
                                            const std::string& leftBtnTitle,
                                            const std::string& rightBtnImageName,
                                            const std::string& rightBtnTitle, Action action);
  void createBgImageViewWithImageName(const std::string& name);
  void createTitleLabelWithTitle(const std::string& title);
  void createBBIWithBBIBgImageName(const std::string& imageName, const std::string& title, bool isLeft,
                                   Action action);
};
