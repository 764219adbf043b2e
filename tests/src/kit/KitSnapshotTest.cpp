#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/render/Snapshot.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/ViewController.hpp"
#include "src/kit/BPAlertManager.hpp"
#include "src/kit/BPSecureAlertView.hpp"
#include "src/kit/SearchView.hpp"
#include "src/kit/SlideMenu.hpp"
#include "tests/src/kit/KitTest.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace {

namespace fs = std::filesystem;

// Pictures of the kit's views as a person sees them, for a look by eye: written to
// ZEVO_SNAPSHOT_DIR when set, else to a temporary folder.
class KitSnapshotTest : public kt::KitTest {
 protected:
  void write(const std::string& name) {
    settle();
    const char* dir = std::getenv("ZEVO_SNAPSHOT_DIR");
    const fs::path folder = dir ? fs::path(dir) : zt::makeTempDir("zevo-kit-snapshots");
    fs::create_directories(folder);
    const auto picture = render::snapshotScreen(2);
    ASSERT_FALSE(picture.isNull());
    ASSERT_TRUE(picture.writePng(folder / (name + ".png")));
  }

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
  dialog->becomeFirstResponder();
  zt::type(dialog->codeTextField, "1234");
  finishAnimations();
  write("kit-secure-code");
  presenter->dismissAnimated(false);
  finishAnimations();
}

TEST_F(KitSnapshotTest, SideMenuOpen) {
  auto menu =
      SlideMenu::initWithContentViewController(screen(ui::Color::rgba(0.96, 0.96, 0.96, 1), "首页"),
                                               screen(ui::Color::rgba(0.2, 0.3, 0.45, 1), "菜单"), nullptr);
  menu->contentViewShadowEnabled = true;
  window()->setRootViewController(menu);
  settle();
  menu->presentLeftMenuViewController();
  finishAnimations();
  write("kit-side-menu");
}

TEST_F(KitSnapshotTest, TagSearchView) {
  auto owner = screen(ui::Color::white(), "热门搜索");
  window()->setRootViewController(owner);
  auto search = ui::make<SearchView>(ui::Rect{10, 90, 310, 200}, owner);
  search->dtag()->setLabelBackgroundColor(ui::Color::rgba(0.93, 0.93, 0.93, 1));
  search->setTags({"热播剧", "电影", "综艺", "动漫", "纪录片", "少儿", "体育直播", "新闻", "音乐"});
  owner->view()->addSubview(search);
  write("kit-tag-search");
}

}  // namespace
