#pragma once

#include <any>
#include <functional>
#include <memory>

#include "platform/foundation/Json.hpp"
#include "platform/ui/IndexPath.hpp"
#include "platform/ui/TableView.hpp"
#include "src/account/UserCenterDataSource.hpp"
#include "src/kit/HyperlinksButton.hpp"
#include "src/kit/TWPresets.hpp"
#include "src/kit/TWView.hpp"
#include "src/kit/TableDelegate.hpp"

// The side menu's content: a header with the user (avatar, nickname and the account buttons,
// or the log-in button) over the grouped list of the user's pages. What a control asks for goes
// out through the blocks; the view itself opens nothing.
class PersonCenterView : public TWView {
 public:
  // The header's action tags; 165 is also the avatar's tag.
  static constexpr long kNickTag = 160;
  static constexpr long kPasswordTag = 161;
  static constexpr long kLogOutTag = 162;
  static constexpr long kAvatarTag = 165;
  static constexpr double kHeaderHeight = 80;
  static constexpr double kLoggedInHeaderHeight = 120;
  static constexpr double kRowHeight = 45;
  static constexpr const char* kCellIdentifier = "userCenter";
  static constexpr const char* kLoginTitle = "登录/注册";  // the key of its localised text
  static constexpr const char* kLoggedOutAvatar = "headphoto01";
  static constexpr const char* kFallbackAvatar = "headphoto";

  using TWView::TWView;
  void setUp() override;

  // Logged in for the menu: the data centre says so and the stored record has a nickname.
  static bool userLoggedIn();

  // Builds the header anew for the log-in state of the moment and puts it over the list.
  void addHeaderView();
  // A PersonCenterMenu: its groups become the rows, the nickname shows, the list reloads.
  void setData(const std::any& data) override;
  // The chosen avatar, else "headphoto".
  ui::ImageRef currentImage() const;

  void login();
  void registerUser();
  void logout();
  void buttonClick(const ui::Button& button);
  void clickHeaderImage();
  void selectCell(const ui::IndexPath& path, const fnd::Json& item);

  std::function<void()> loginBlock;
  std::function<void()> logoutBlock;
  std::function<void()> registeruserBlock;
  std::function<void(const ui::IndexPath& path, const fnd::Json& item)> selectCellBlock;
  std::function<void(long tag)> clickHeaderBlock;

  const std::shared_ptr<ui::TableView>& personTableView() const { return personTableView_; }
  const std::shared_ptr<TWButton>& bt_login() const { return bt_login_; }
  const std::shared_ptr<UIHyperlinksButton>& bt_register() const { return bt_register_; }
  const std::shared_ptr<TWButton>& bt_logout() const { return bt_logout_; }
  const std::shared_ptr<TWLabel>& lb_num() const { return lb_num_; }
  const std::shared_ptr<TWImageView>& iv_user() const { return iv_user_; }
  const std::shared_ptr<ui::View>& headerView() const { return headerView_; }
  const std::shared_ptr<TableDelegate>& userdelegate() const { return userdelegate_; }
  const std::shared_ptr<UserCenterDataSource>& userdatasource() const { return userdatasource_; }

 private:
  void addChangeHeaderView();
  std::shared_ptr<ui::Button> headerButton(const ui::Rect& frame, const char* title, long tag);

  std::shared_ptr<ui::TableView> personTableView_;
  std::shared_ptr<TWButton> bt_login_;
  std::shared_ptr<UIHyperlinksButton> bt_register_;  // never made
  std::shared_ptr<TWButton> bt_logout_;              // never made
  std::shared_ptr<TWLabel> lb_num_;
  std::shared_ptr<TWImageView> iv_user_;
  std::shared_ptr<ui::View> headerView_;
  std::shared_ptr<TableDelegate> userdelegate_;
  std::shared_ptr<UserCenterDataSource> userdatasource_;
};
