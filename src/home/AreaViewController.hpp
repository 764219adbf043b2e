#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Clock.hpp"
#include "platform/foundation/Json.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/ImageView.hpp"
#include "src/channel/twelveShowViewController.hpp"
#include "src/home/AreaView.hpp"
#include "src/home/DailyHintFlags.hpp"
#include "src/home/HintImageScreen.hpp"
#include "src/shell/AirPortScreens.hpp"
#include "src/shell/ZEVO_BaseViewController.hpp"

class MediaInfo;
class MediaSectionInfo;
class screenView;

// One channel group as a list of sections under a bar whose title opens a menu of the twelve
// categories; a filter button (when the group has a filter path) opens the filter panel over the
// whole window; small hints under the title and the filter button show once a day per category.
// Items open through the router; filters and "more" links open the cinema list on this screen's
// navigation stack.
//
// Every page load carries a generation number: what arrives from a load that a later one
// replaced (its page, its late sections, its failure) is dropped.
class AreaViewController : public ZEVO_BaseViewController,
                           public twelveShowAreaPage,
                           public HintImageScreen,
                           public AirPortPanelScreen {
 public:
  static constexpr const char* kClassName = "AreaViewController";
  static constexpr const char* kLoadingText = "正在加载中";
  static constexpr const char* kBackTitle = "返回";
  static constexpr const char* kFilterTitle = "筛选";
  static constexpr const char* kArrowDown = "pull_down.png";
  static constexpr const char* kArrowUp = "pull_down_pressed.png";
  static constexpr const char* kTitleHintPicture = "area_hint_title";
  static constexpr const char* kFilterHintPicture = "area_hint_filter";
  static constexpr const char* kTitleHintText = "点这里换个频道";
  static constexpr const char* kFilterHintText = "点这里筛选节目";
  static constexpr const char* kShowMenuAnimation = "showEditVC1334";
  static constexpr const char* kHideMenuAnimation = "hideEditVC1334";
  // The once-a-day hint state, shared with the cinema screen: the day of the last visit
  // (seconds since 1970) and one flag per category slot.
  static constexpr const char* kOldDayTimeKey = DailyHintFlags::kOldDayTimeKey;
  static constexpr const char* kButtonStatusKey = DailyHintFlags::kButtonStatusKey;
  static constexpr std::size_t kHintSlots = DailyHintFlags::kSlots;
  static constexpr double kMenuFade = 0.5;
  static constexpr double kMenuX = 52;
  static constexpr double kPanelMove = 0.4;
  static constexpr double kPanelReturn = 0.5;
  static constexpr double kPanelScale = 0.9;
  static constexpr double kPanelAlpha = 0.7;
  static constexpr double kPanelTop = 120;
  static constexpr double kBlankHeight = 180;
  static constexpr unsigned kTicketAreaCode = 100;

  AreaViewController();

  void viewDidLoad() override;
  void viewWillDisappear(bool animated) override;

  // Loads a channel-group page: its title and filter path, then its sections one by one.
  void setUpDataCenter(const std::optional<std::string>& path);
  // Hides the HUDs and appends the section to the list.
  void configView(const std::shared_ptr<MediaSectionInfo>& section);

  // The once-a-day rule for the category slot (0 to 12): the first visit of a calendar day
  // shows the hints, later ones of that day do not. Another index changes nothing and shows none.
  void readAndUpdateConfigurtion(long index) override;
  // Also what the cinema list and the player ask of the screens under them when they leave.
  void hintImageShouldShow(bool show) override;
  bool shouldShow() const override { return shouldShow_; }
  void setShouldShow(bool show) { shouldShow_ = show; }
  // A menu choice: closes the menu, titles the screen with the entry and loads its page.
  using showControllerDelegate::show;
  void show(const fnd::Json& entry, long tag) override;

  // The title button: opens or closes the category menu.
  void toggleMenu();
  void openMenu();
  void closeMenu();

  void showFilterScreen();
  void send();
  // Closes the filter panel, gives the screen back its touches, then runs the block with NO.
  void hideWithBlock(std::function<void(bool)> block);
  void dismissViewFromWindow(std::function<void()> done) override;
  // Filter results: the panel's confirm (a search query) and search (a filter query and titles).
  void closeEditTextViewController(const std::string& query);
  void searchSX(const std::string& query, const std::string& titles);
  // A section's "more" link.
  void openMore(const std::shared_ptr<MediaSectionInfo>& section);
  void selectMedia(const std::shared_ptr<MediaInfo>& item);
  void back();

  // The ticket tag of a category name: its 1-based place among the twelve, 0 for another name.
  static unsigned tagForCategory(const std::optional<std::string>& name);
  // The twelve category names, in the menu's order.
  static const std::vector<std::string>& categoryNames();

  std::optional<long> btTag;
  const std::vector<std::string> categorys;
  const std::optional<std::string>& filterPath() const { return filterPath_; }
  const std::vector<std::shared_ptr<ui::ImageView>>& hintImages() const { return hintImages_; }
  const std::shared_ptr<AreaView>& areaView() const { return areaView_; }
  const std::shared_ptr<twelveShowViewController>& titleVC() const { return titleVC_; }
  const std::shared_ptr<screenView>& fliterView() const { return fliterView_; }
  const std::shared_ptr<ui::View>& titleView() const { return titleView_; }
  const std::shared_ptr<ui::Button>& bt_title() const { return bt_title_; }
  const std::shared_ptr<ui::ImageView>& iv_down() const { return iv_down_; }
  const std::shared_ptr<ui::ImageView>& iv_up() const { return iv_up_; }
  const std::shared_ptr<ui::Button>& leftBar() const { return leftBar_; }
  const std::shared_ptr<ui::Button>& rightBar() const { return rightBar_; }
  const std::shared_ptr<ui::Button>& bt_blank() const { return bt_blank_; }
  unsigned long generation() const { return generation_; }
  // The name of the menu's last fade ("showEditVC1334" or "hideEditVC1334"; empty before one).
  const std::string& menuAnimation() const { return menuAnimation_; }
  bool filterPanelShown() const { return panelShown_; }

 private:
  std::weak_ptr<AreaViewController> weakSelf();
  void setUpNavigationBar();
  void setUpHints();
  void takePageSettings(const fnd::Json& settings);
  // The navigation view the filter panel shrinks, or the screen's own view outside a stack.
  ui::ViewRef stackView();
  void pushCinemaList(std::shared_ptr<ui::ViewController> list);

  bool shouldShow_ = true;
  bool hintsShown_ = false;
  std::optional<std::string> filterPath_;
  std::vector<std::shared_ptr<ui::ImageView>> hintImages_;
  std::shared_ptr<AreaView> areaView_;
  std::shared_ptr<twelveShowViewController> titleVC_;
  std::shared_ptr<screenView> fliterView_;
  std::shared_ptr<ui::View> titleView_;
  std::shared_ptr<ui::Button> bt_title_;
  std::shared_ptr<ui::ImageView> iv_down_;
  std::shared_ptr<ui::ImageView> iv_up_;
  std::shared_ptr<ui::Button> leftBar_;
  std::shared_ptr<ui::Button> rightBar_;
  std::shared_ptr<ui::Button> bt_blank_;
  unsigned long generation_ = 0;
  std::string menuAnimation_;
  bool panelShown_ = false;
  unsigned long panelMoves_ = 0;
};
