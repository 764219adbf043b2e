#include "src/shell/TabRootPlaceholder.hpp"

#include "platform/ui/ClassRegistry.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/TabBarItem.hpp"

TabRootPlaceholder::TabRootPlaceholder(std::string title, std::string image, std::string selectedImage) {
  setTitle(title);
  setTabBarItem(
      std::make_shared<ui::TabBarItem>(title, ui::Image::named(image), ui::Image::named(selectedImage)));
}

void TabRootPlaceholder::viewDidLoad() {
  ZEVO_BaseViewController::viewDidLoad();
  note_ = std::make_shared<ui::Label>(view()->bounds());
  note_->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
  note_->setTextAlignment(ui::TextAlignment::Center);
  note_->setTextColor(ui::Color::gray());
  note_->setFont(ui::Font::system(20));
  note_->setText(kNoteText);
  view()->addSubview(note_);
}

void registerTabRootPlaceholders() {
  auto factory = [](const char* title, const char* image, const char* selected) {
    // The closure copies three pointers, not the text, so the arguments must outlive the registry
    // entry. The string literals passed below do.
    return [=]() -> ui::ViewControllerRef {
      return std::make_shared<TabRootPlaceholder>(title, image, selected);
    };
  };
  if (!ui::ClassRegistry::contains("MasterViewController"))
    ui::ClassRegistry::registerController("MasterViewController",
                                          factory("首页", "mune_icon01_up", "mune_icon01_down"));
  if (!ui::ClassRegistry::contains("ZEVOLiveViewController"))
    ui::ClassRegistry::registerController("ZEVOLiveViewController",
                                          factory("直播", "mune_icon04_up", "mune_icon04_down"));
  // The test here makes a controller and drops it: a non-null result means the storyboard name is
  // already taken.
  if (!ui::ClassRegistry::makeStoryboardController("userCenter", "ZEVOUserCenterViewController"))
    ui::ClassRegistry::registerStoryboardController("userCenter", "ZEVOUserCenterViewController",
                                                    factory("我的", "mune_icon05_up", "mune_icon05_down"));
}
