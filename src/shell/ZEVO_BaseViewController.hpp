#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/View.hpp"
#include "platform/ui/ViewController.hpp"
#include "src/model/VCAirPortTicket.hpp"
#include "src/shell/LoadingView.hpp"

// The base of most screens: it makes room for the navigation bar, keeps the ticket and the
// request path the screen was opened with, lays a white base view under the content, and
// shows a full-screen loading view while the screen's data loads.
class ZEVO_BaseViewController : public ui::ViewController {
 public:
  // Tag of the error or placeholder view a subclass puts up; refreshView takes it away.
  static constexpr int kPlaceholderViewTag = 1010;
  static constexpr double kNavigationBarRoom = 44;

  // Made with init: the screen reloads its data when it is about to appear.
  ZEVO_BaseViewController();
  // Made as initWithNibName:bundle: would make it: needReloadData stays NO.
  struct FromNib {};
  explicit ZEVO_BaseViewController(FromNib);

  void viewDidLoad() override;

  // Puts the loading view over the whole screen and starts it. While one is shown already,
  // that one is brought to the front and kept: there is never more than one.
  void showLoadingView();
  // Stops and removes the loading view, if one is shown.
  void DataDidLoaded();
  // Takes away the subclass's placeholder view (tag 1010), then DataDidLoaded.
  virtual void refreshView();

  const std::shared_ptr<ui::View>& baseView() const { return baseView_; }
  const std::shared_ptr<LoadingView>& loadingView() const { return loadingView_; }

  bool needShowMenu() const { return needShowMenu_; }
  void setNeedShowMenu(bool flag) { needShowMenu_ = flag; }
  bool showLoadingPercent() const { return showLoadingPercent_; }
  void setShowLoadingPercent(bool flag) { showLoadingPercent_ = flag; }
  bool canAddBaseView() const { return canAddBaseView_; }
  void setCanAddBaseView(bool flag) { canAddBaseView_ = flag; }
  bool needReloadData() const { return needReloadData_; }
  void setNeedReloadData(bool flag) { needReloadData_ = flag; }
  const std::optional<std::string>& requestPath() const { return requestPath_; }
  void setRequestPath(std::optional<std::string> path) { requestPath_ = std::move(path); }
  const std::shared_ptr<VCAirPortTicket>& ticket() const { return ticket_; }
  void setTicket(std::shared_ptr<VCAirPortTicket> ticket) { ticket_ = std::move(ticket); }

  // The back button's menu action: screens that show a menu on back override it.
  virtual bool respondsToLeftBarAction() const { return false; }
  virtual void leftBarAction() {}

 private:
  std::shared_ptr<ui::View> baseView_;
  std::shared_ptr<LoadingView> loadingView_;
  bool needShowMenu_ = false;
  bool showLoadingPercent_ = false;
  bool canAddBaseView_ = false;
  bool needReloadData_ = false;
  std::optional<std::string> requestPath_;
  std::shared_ptr<VCAirPortTicket> ticket_;
};
