#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "src/shell/UserCenterRootViewController.hpp"

// The avatar picker: six built-in pictures in two rows of three. The choice (1 to 6) stays on
// the device as the user default "headerImage"; nothing goes to the service.
class ChangeHeaderImageController : public UserCenterRootViewController {
 public:
  static constexpr const char* kTitle = "更换头像";
  static constexpr const char* kHeaderImageKey = "headerImage";
  static constexpr int kFirstButtonTag = 100;
  static constexpr double kButtonSize = 84;

  // The picture of a choice, "DefaultHeaderImage%d"; null when there is no such picture.
  static ui::ImageRef imageForChoice(long long choice);
  // The stored choice's picture, else the fallback picture.
  static ui::ImageRef currentImage(const std::string& fallback);

  void viewDidLoad() override;
  // Stores the pressed button's choice, tells the opener, and closes the picker.
  void selectImage(const ui::Button& button);
  void leftBarAction() override;

  std::function<void()> changeImageBlock;
  const std::array<std::shared_ptr<ui::Button>, 6>& buttons() const { return buttons_; }

 private:
  std::array<std::shared_ptr<ui::Button>, 6> buttons_;
};
