#include "src/shell/AirPortScreens.hpp"

#include "platform/ui/ClassRegistry.hpp"

void AirPortPlaceholderScreen::viewDidLoad() {
  ZEVO_BaseViewController::viewDidLoad();
  titleLabel_ = std::make_shared<ui::Label>(view()->bounds());
  titleLabel_->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
  titleLabel_->setTextAlignment(ui::TextAlignment::Center);
  titleLabel_->setTextColor(ui::Color::gray());
  titleLabel_->setFont(ui::Font::system(20));
  // A title set before the view loaded found no label to write to, so it is picked up here.
  titleLabel_->setText(title().empty() ? kNoteText : title());
  view()->addSubview(titleLabel_);
}

void AirPortPlaceholderScreen::setTitle(const std::string& title) {
  ZEVO_BaseViewController::setTitle(title);
  if (titleLabel_) titleLabel_->setText(title.empty() ? kNoteText : title);
}

void registerAirPortPlaceholders() {
  // The inner lambda keeps its own copy of the name, because it runs long after the loop has
  // ended.
  auto factory = [](std::string name) {
    return [name]() -> ui::ViewControllerRef { return ui::make<AirPortPlaceholderScreen>(name); };
  };
  for (const char* name :
       {"SearchViewController", "channelViewController", "MasterAreaViewController", "LiveViewController",
        "ZEVOLiveViewController", "LoginViewController", "DHPushViewController", "MyAddressViewController",
        "HuDongViewController", "MyFavoriteViewController", "PlayHistoryViewController",
        "KaJiHuoViewController", "MasterCategoryViewController", "JingCaiChildViewController",
        "NewSytemBottomViewController"}) {
    if (!ui::ClassRegistry::contains(name)) ui::ClassRegistry::registerController(name, factory(name));
  }
  // This name needs the play variant, which also implements AirPortPlayScreen.
  if (!ui::ClassRegistry::contains("PlayDetailViewController"))
    ui::ClassRegistry::registerController("PlayDetailViewController", [] {
      return ui::make<AirPortPlayPlaceholderScreen>("PlayDetailViewController");
    });
  for (const char* name :
       {"MyOrderContainterViewController", "NewSystemSettingViewController", "JIngCaiHuodongViewController"}) {
    // The check makes a controller and drops it; a null result means that the name is free.
    if (!ui::ClassRegistry::makeStoryboardController("MyOrder", name))
      ui::ClassRegistry::registerStoryboardController("MyOrder", name, factory(name));
  }
}
