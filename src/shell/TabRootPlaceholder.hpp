#pragma once

#include <memory>
#include <string>

#include "platform/ui/Label.hpp"
#include "src/shell/ZEVO_BaseViewController.hpp"

// The root screen of a tab whose own screen is not in the program yet: the tab's title and
// pictures, and a note in the middle of the page.
class TabRootPlaceholder : public ZEVO_BaseViewController {
 public:
  static constexpr const char* kNoteText = "正在努力开发中..";

  TabRootPlaceholder(std::string title, std::string image, std::string selectedImage);
  void viewDidLoad() override;

  const std::shared_ptr<ui::Label>& noteLabel() const { return note_; }

 private:
  std::shared_ptr<ui::Label> note_;
};

// Registers the placeholder of each tab root (home "MasterViewController", live
// "ZEVOLiveViewController", and "ZEVOUserCenterViewController" of the storyboard
// "userCenter") under that name, unless a real screen is registered there already.
void registerTabRootPlaceholders();
