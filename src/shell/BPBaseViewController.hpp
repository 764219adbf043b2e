#pragma once

#include <concepts>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/ClassRegistry.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/ViewController.hpp"

// The base of screens that a storyboard of their own names: the storyboard gives the screen
// its views; one that gave none shows a note that the screen is still being developed.
class BPBaseViewController : public ui::ViewController {
 public:
  static constexpr const char* kDevelopText = "正在努力开发中..";

  // The storyboard the screen comes from; a subclass answers its name.
  static std::optional<std::string> storyboardName() { return std::nullopt; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  // Puts up the note when the view is still empty; made at most once.
  void setupDevelopTag();

  const std::shared_ptr<ui::Label>& devTagLabel() const { return devTagLabel_; }

 private:
  std::shared_ptr<ui::Label> devTagLabel_;
};

// A class that names its storyboard: static storyboardName() answering an optional text.
template <typename T>
concept NamesItsStoryboard = requires {
  { T::storyboardName() } -> std::convertible_to<std::optional<std::string>>;
};

class UIViewControllerBpBase {
 public:
  // The screen registered under the class's name in the storyboard the class names; none
  // for a class that names no storyboard.
  template <typename T>
  static ui::ViewControllerRef viewControllerFromStoryboard(const std::string& className) {
    if constexpr (NamesItsStoryboard<T>) {
      auto storyboard = T::storyboardName();
      if (!storyboard) return nullptr;
      return ui::ClassRegistry::makeStoryboardController(*storyboard, className);
    } else {
      return nullptr;
    }
  }
};
