/*
 * Puts the kit's views on a key window, lets them come to rest and writes the whole window as a
 * PNG. The side menu and message bar tests also sample pixels; the others only require that the
 * picture could be drawn and written. Each test builds its view, places it in the window or makes
 * it part of the root controller, and calls write last or just before its pixel checks and
 * clean-up.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Snapshot.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/ViewController.hpp"
#include "src/kit/AttributedLabel.hpp"
#include "src/kit/BPAlertManager.hpp"
#include "src/kit/BPSecureAlertView.hpp"
#include "src/kit/BPTabSegmentControl.hpp"
#include "src/kit/CustomerProgressView.hpp"
#include "src/kit/MainNaviViewController.hpp"
#include "src/kit/MessageStatusBar.hpp"
#include "src/kit/SearchView.hpp"
#include "src/kit/SlideMenu.hpp"
#include "src/kit/XTSegmentControl.hpp"
#include "src/kit/ZEVOProgressView.hpp"
#include "tests/platform/render/Swatches.hpp"
#include "tests/src/kit/KitFixtures.hpp"
#include "tests/src/kit/KitTest.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace {

namespace fs = std::filesystem;

// Pictures of the kit's views as a person sees them, for a look by eye: written to
// ZEVO_SNAPSHOT_DIR when set, else to a temporary folder.
class KitSnapshotTest : public kt::KitTest {
 protected:
  // Settles first so that pending layout is in the picture. A failed ASSERT here leaves only this
  // helper; the calling test goes on, with the failure recorded.
  void write(const std::string& name) {
    settle();
    ASSERT_TRUE(kt::writeScreenSnapshot(name + ".png"));
  }

  // A plain screen to stand behind or inside the view under test. The controller's view keeps the
  // label alive after the local pointer is gone.
  static std::shared_ptr<ui::ViewController> screen(const ui::Color& color, const std::string& text) {
    auto controller = std::make_shared<ui::ViewController>();
    controller->view()->setBackgroundColor(color);
    auto label = std::make_shared<ui::Label>(ui::Rect{20, 40, 240, 30});
    label->setText(text);
    label->setFont(ui::Font::boldSystem(20));
    controller->view()->addSubview(label);
    return controller;
  }
};

TEST_F(KitSnapshotTest, PresenterWithASecureCodeDialog) {
  window()->setRootViewController(screen(ui::Color::white(), "我的账户"));
  auto dialog = BPSecureAlertView::initWithTitle("设置支付密码", "请输入6位数字支付密码", "支付时需要验证",
                                                 "支付密码用于余额支付，请妥善保管");
  auto presenter = BPAlertManager::initWithView(dialog);
  presenter->showAnimated(true);
  finishAnimations();
  // Focus is taken only after the presenter has finished showing the dialog. Four of the six
  // digits asked for are typed, so the picture shows a partly filled code.
  dialog->becomeFirstResponder();
  zt::type(dialog->codeTextField, "1234");
  finishAnimations();
  write("kit-secure-code");
  // Taken down after the picture is written; the wait that follows lets the remaining work of the
  // dismissal run before the test ends.
  presenter->dismissAnimated(false);
  finishAnimations();
}

TEST_F(KitSnapshotTest, SideMenuOpen) {
  auto menu =
      SlideMenu::initWithContentViewController(screen(ui::Color::rgba(0.96, 0.96, 0.96, 1), "首页"),
                                               screen(ui::Color::rgba(0.2, 0.3, 0.45, 1), "菜单"), nullptr);
  // The pixel comparison at the end depends on this: without a shadow both sample points would
  // show the same flat menu colour.
  menu->contentViewShadowEnabled = true;
  window()->setRootViewController(menu);
  settle();
  menu->presentLeftMenuViewController();
  finishAnimations();
  write("kit-side-menu");

  // The content casts its shadow on the menu: darker just beside the content's edge than
  // further into the menu.
  const auto shot = render::snapshotScreen(2);
  // Once the menu is open, the container's left edge is where the content begins, and the menu
  // shows to the left of it.
  const double edge = menu->contentViewContainer()->frame().minX();
  // Sums the three colour channels at x points across and 300 points down; both are doubled
  // because the picture is at scale 2. A larger sum is a lighter pixel.
  auto ink = [&](double x) {
    const auto p = shot.pixel(static_cast<int>(x * 2), 2 * 300);
    return p.r + p.g + p.b;
  };
  // Three points from the edge must be darker by more than 12 summed levels, so a rounding
  // difference is not taken for a shadow.
  EXPECT_LT(ink(edge - 3), ink(edge - 40) - 12);
  // At 40 and 60 points the shadow has to be gone. Exact equality works because the background is
  // flat there: the menu's label covers y 40 to 70, well clear of 300.
  EXPECT_EQ(ink(edge - 40), ink(edge - 60));
}

TEST_F(KitSnapshotTest, MessageBarOverAScreen) {
  window()->setRootViewController(screen(ui::Color::white(), "我的下载"));
  // The bar is one shared instance that outlives this test, which is why it is hidden again at the
  // end.
  auto bar = MessageStatusBar::sharedInstance();
  bar->updateMessage("已切换到移动网络，下载已暂停");
  finishAnimations();
  write("kit-message-bar");
  // Pixel (4, 4) is the point (2, 2) at scale 2. The screen beneath is white, so black there means
  // that the bar covers the top left corner.
  EXPECT_TRUE(rt::near(render::snapshotScreen(2).pixel(4, 4), ui::Color::black()));
  bar->hide();
  finishAnimations();
}

// The first page chosen: the last title runs past the strip's right end and fades out there.
TEST_F(KitSnapshotTest, PagedNavigatorTitleStrip) {
  std::vector<ui::ViewControllerRef> pages;
  const char* names[] = {"首页", "直播", "频道", "专题"};
  for (const char* name : names) pages.push_back(screen(ui::Color::fromWhite(0.97), name));
  auto navi = std::make_shared<MainNaviViewController>();
  // The pages are handed over before the navigator goes into the window, so all four are there
  // when it first appears.
  navi->setContainControllers(pages);
  window()->setRootViewController(std::make_shared<ui::NavigationController>(navi));
  finishAnimations();
  write("kit-paged-navigator");
}

TEST_F(KitSnapshotTest, TagSearchView) {
  auto owner = screen(ui::Color::white(), "热门搜索");
  window()->setRootViewController(owner);
  // Ten points in and 310 wide, so the right edge meets the window's at 320; the top at 90 stays
  // clear of the screen's title, which ends at y 70.
  auto search = ui::make<SearchView>(ui::Rect{10, 90, 310, 200}, owner);
  search->dtag()->setLabelBackgroundColor(ui::Color::rgba(0.93, 0.93, 0.93, 1));
  search->setTags({"热播剧", "电影", "综艺", "动漫", "纪录片", "少儿", "体育直播", "新闻", "音乐"});
  owner->view()->addSubview(search);
  write("kit-tag-search");
}

TEST_F(KitSnapshotTest, SegmentControlsInEachStyle) {
  // The grey backdrop makes the bounds of the white controls visible in the picture.
  window()->setBackgroundColor(ui::Color::fromWhite(0.94));
  const std::vector<std::string> titles = {"推荐", "电视剧", "电影", "综艺",
                                           "动漫", "纪录片", "少儿", "体育"};
  // Every control in this test has its own horizontal band, from y 40 down to 270. One that is
  // moved or made taller can cover the next.
  auto underline = ui::make<XTSegmentControl>(ui::Rect{0, 40, 320, 40}, titles, XTSegmentControl::Underline);
  underline->setBackgroundColor(ui::Color::white());
  window()->addSubview(underline);
  underline->selectIndex(2);

  auto highlight = ui::make<XTScreenSegmentControl>(ui::Rect{0, 100, 320, 30},
                                                    std::vector<std::string>{"全部", "动作", "喜剧", "爱情"},
                                                    XTSegmentControl::Highlight);
  highlight->setBackgroundColor(ui::Color::white());
  window()->addSubview(highlight);
  highlight->selectIndex(1);

  auto tabs = ui::make<BPTabSegmentControl>(ui::Rect{0, 150, 320, BPTabSegmentControl::defaultHeight()},
                                            std::vector<std::string>{"产品介绍", "使用指导", "常见问题"});
  window()->addSubview(tabs);
  // The tabs are laid out before one is selected, so the selection has placed tabs to work with.
  tabs->layoutIfNeeded();
  tabs->selectAtIndex(1);

  auto bar = ui::make<CustomerProgressView>(ui::Rect{20, 220, 280, 4});
  bar->setTrackColor(ui::Color::lightGray());
  bar->setProgressColor(ui::Color::red());
  bar->setProgress(0.6);
  window()->addSubview(bar);

  // The same progress view appears twice, first in its default look and then as DownloadLook, with
  // different values so that the two can be told apart.
  auto player = ui::make<ZEVOProgressView>();
  player->setFrame({20, 240, 280, 10});
  player->setProgress(0.35);
  window()->addSubview(player);
  auto download = ui::make<ZEVOProgressView>();
  download->setProgressType(ZEVOProgressView::DownloadLook);
  download->setFrame({20, 260, 280, 10});
  download->setProgress(0.7);
  window()->addSubview(download);
  finishAnimations();
  write("segment_controls");
}

TEST_F(KitSnapshotTest, AttributedLabel) {
  window()->setBackgroundColor(ui::Color::fromWhite(0.94));
  auto label = ui::make<AttributedLabel>(ui::Rect{20, 60, 280, 30});
  label->setText("会员专享价 ¥19.9 原价¥29.9");
  // The numbers are a start and a length in characters, counted from zero: 6 and 5 cover "¥19.9",
  // 12 and 7 cover "原价¥29.9". The text has to be set first, and changing it means counting these
  // ranges again.
  label->setColor(ui::Color::red(), 6, 5);
  label->setFont(ui::Font::boldSystem(20), 6, 5);
  label->setColor(ui::Color::gray(), 12, 7);
  label->setStyle(1, 12, 7);
  window()->addSubview(label);
  finishAnimations();
  write("attributed_label");
}

}  // namespace
