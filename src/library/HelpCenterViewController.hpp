#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/ui/View.hpp"
#include "src/kit/BPTabSegmentControl.hpp"
#include "src/live/JingCaiChildViewController.hpp"
#include "src/shell/UserCenterRootViewController.hpp"

// "帮助中心": three help pages of the service's mobile web site under a bar of three tabs, one
// page shown at a time; a page keeps what it loaded while another tab is shown.
class HelpCenterViewController : public UserCenterRootViewController {
 public:
  static constexpr const char* kClassName = "HelpCenterViewController";
  struct Page {
    const char* title;
    const char* path;
  };
  static constexpr std::array<Page, 3> kPages = {{
      {"产品介绍", "/480/home/clt4/qt/4g/bzzx/cpjs/index.jsp"},
      {"使用指导", "/480/home/clt4/qt/4g/bzzx/syzd/index.jsp"},
      {"常见问题", "/480/home/clt4/qt/4g/bzzx/cjwt/index.jsp"},
  }};
  static constexpr double kTabHeight = 40;

  void viewDidLoad() override;
  void leftBarAction() override;

  // Shows the page of tab `index`; the page shown already stays as it is.
  void switchToTab(int index);

  const std::vector<std::shared_ptr<JingCaiChildViewController>>& arrViewControllers() const { return pages_; }
  const std::shared_ptr<JingCaiChildViewController>& currentVc() const { return currentVc_; }
  const std::shared_ptr<ui::View>& bottomView() const { return bottomView_; }
  const std::shared_ptr<BPTabSegmentControl>& tabBar() const { return tabBar_; }

 private:
  std::vector<std::shared_ptr<JingCaiChildViewController>> pages_;
  std::shared_ptr<JingCaiChildViewController> currentVc_;
  std::shared_ptr<ui::View> bottomView_;
  std::shared_ptr<BPTabSegmentControl> tabBar_;
};
