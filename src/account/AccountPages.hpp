#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Button.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/TableView.hpp"
#include "src/kit/BPKeyboardManager.hpp"
#include "src/kit/TWPresets.hpp"

// The frame the registration and recovery screens share: two tabs in a bar at the top and,
// below them, a paging scroll view with one table per page (0 the phone page, 1 the e-mail
// page). A tab or a swipe shows its page and restyles the tabs.
class AccountPages {
 public:
  static constexpr const char* kPhoneSelected = "zc_tag_left_blues";
  static constexpr const char* kPhoneUnselected = "tag_lefts@2x.png";
  static constexpr const char* kEmailSelected = "tag_right_blue@2x.png";
  static constexpr const char* kEmailUnselected = "tag_right@2x.png";
  static const ui::Color kGround;

  // The bar, the blank strip at its right, the tabs (phone selected) and the hidden indicator.
  // `onTab` hears the page of a tapped tab.
  void initSlideTitleBar(ui::View& view, const std::string& phoneTitle, const std::string& emailTitle,
                         std::function<void(int page)> onTab);
  // The paging scroll view, twice the view's width, with the screen as its delegate.
  void initScrollView(ui::View& view, std::weak_ptr<ui::ScrollViewDelegate> delegate);
  // A grouped table for the page, the scroll view's size, on the ground colour.
  std::shared_ptr<ui::TableView> makePage(int page, const ui::Color& ground) const;

  // Ends editing, restyles the tabs for the page, scrolls to it (0.1 s for the phone page,
  // 0.2 s for the e-mail page) and hands its table to the keyboard manager.
  void showPage(ui::View& view, int page, const std::shared_ptr<ui::TableView>& table,
                const std::shared_ptr<BPKeyboardManager>& keyboard) const;
  void styleTabs(int page) const;
  // Moves a page's table up (in 0.2 s) while a lower field of it is edited.
  static void scrollTable(const std::shared_ptr<ui::TableView>& table, double y);
  // The page a swipe came to rest on.
  int pageAfterSwipe() const;

  std::shared_ptr<ui::Button> regPhoneButton, regEmailButton;
  std::shared_ptr<TWImageView> slideImage;
  std::shared_ptr<ui::ScrollView> scrollView;
};
