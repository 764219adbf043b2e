/*
 * Drives the shell's basic screens and small views in a test window and compares what they show:
 * frames, colours, subview order and the effect of taps. Screens that have to be on screen go
 * through show(), which makes them the window's root and settles before anything is checked; the
 * others are only built and measured. Each test makes its own screens and views, so their state
 * does not carry over from one test to the next. The status bar style, however, is read from the
 * shared application object.
 */
#include "platform/render/Snapshot.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/ClassRegistry.hpp"
#include "src/shell/BPBaseViewController.hpp"
#include "src/shell/BPEmptyAlertLabel.hpp"
#include "src/shell/MyNavigationBar.hpp"
#include "src/shell/NetWaringView.hpp"
#include "src/shell/NextLoadingView.hpp"
#include "src/shell/TWTextField.hpp"
#include "src/shell/UserCenterRootViewController.hpp"
#include "tests/support/ui/UiDriver.hpp"
#include "tests/support/ui/UiTest.hpp"

namespace sht {
namespace {

class BaseScreensTest : public zt::UiTest {
 protected:
  // The screen as the window's root, on screen.
  template <typename T>
  std::shared_ptr<T> show(std::shared_ptr<T> screen) {
    window()->setRootViewController(screen);
    settle();
    return screen;
  }
};

TEST_F(BaseScreensTest, BaseScreenMakesRoomForTheBarAndKeepsItsFlags) {
  // The loaded view is 44 pt shorter than the screen (until a container places it).
  auto made = std::make_shared<ZEVO_BaseViewController>();
  EXPECT_TRUE(made->needReloadData());
  // The constructor used decides the flag: a screen made in code starts with needReloadData()
  // true, one made with FromNib starts with it false.
  EXPECT_FALSE(
      std::make_shared<ZEVO_BaseViewController>(ZEVO_BaseViewController::FromNib{})->needReloadData());
  // In a window 568 pt high, for example, the loaded view is 568 - 44 = 524 pt high. The base view
  // then fills that view's bounds, not the window's.
  EXPECT_EQ(made->view()->frame(),
            (ui::Rect{0, 0, window()->bounds().width(), window()->bounds().height() - 44}));
  EXPECT_EQ(made->baseView()->frame(), made->view()->bounds());
  ASSERT_TRUE(made->baseView());
  EXPECT_EQ(made->baseView()->superview(), made->view());
  EXPECT_EQ(made->baseView()->backgroundColor(), ui::Color::white());

  // With the flag true the base view is still made, but it is left without a superview. The flag
  // is set before the first call of view(), which loads the view.
  auto own = std::make_shared<ZEVO_BaseViewController>();
  own->setCanAddBaseView(true);
  EXPECT_EQ(own->view()->frame().size.height, window()->bounds().height() - 44);
  EXPECT_TRUE(own->baseView());
  EXPECT_FALSE(own->baseView()->superview());
}

TEST_F(BaseScreensTest, OneLoadingViewAtATimeAndNoneLeftTakingTouches) {
  auto screen = show(std::make_shared<ZEVO_BaseViewController>());
  int taps = 0;
  auto button = std::make_shared<ui::Button>(ui::Rect{20, 200, 120, 40});
  button->setTitle("go");
  // The action holds the counter by reference, so a tap that reaches the button shows up in taps
  // at once.
  button->addTarget(ui::ControlEvent::TouchUpInside, [&](ui::Control&) { ++taps; });
  screen->view()->addSubview(button);

  screen->showLoadingView();
  auto first = screen->loadingView();
  ASSERT_TRUE(first);
  EXPECT_FALSE(zt::tap(button)) << "the loading view takes the touches";
  EXPECT_EQ(first->backgroundColor(), ui::Color::black().withAlpha(0.3));
  EXPECT_TRUE(first->imageView()->isAnimating());

  // A second show while one is up keeps the one shown, on top.
  screen->view()->addSubview(std::make_shared<ui::View>(ui::Rect{0, 0, 10, 10}));
  // The plain view added just before is now the last subview. This call has to bring the existing
  // loading view back to the end of the list, or the check of back() fails.
  screen->showLoadingView();
  EXPECT_EQ(screen->loadingView(), first);
  EXPECT_EQ(zt::findAllOf<LoadingView>(screen->view()).size(), 1u);
  EXPECT_EQ(screen->view()->subviews().back(), first);

  screen->DataDidLoaded();
  EXPECT_FALSE(screen->loadingView());
  EXPECT_TRUE(zt::findAllOf<LoadingView>(screen->view()).empty());
  EXPECT_TRUE(zt::tap(button));
  // The count is 1, not 2: the tap made under the loading view was lost and not delivered later.
  EXPECT_EQ(taps, 1);

  // refreshView takes away a placeholder and the loading view; with neither it changes nothing.
  auto placeholder = std::make_shared<ui::View>(screen->view()->bounds());
  // The tag is what makes this view a placeholder for refreshView(). The button carries no such
  // tag.
  placeholder->setTag(ZEVO_BaseViewController::kPlaceholderViewTag);
  screen->view()->addSubview(placeholder);
  screen->showLoadingView();
  screen->refreshView();
  EXPECT_FALSE(placeholder->superview());
  EXPECT_FALSE(screen->loadingView());
  // Counted after the first refresh, so the second one is compared with a screen that has neither
  // view left.
  std::size_t count = screen->view()->subviews().size();
  screen->refreshView();
  EXPECT_EQ(screen->view()->subviews().size(), count);
}

TEST_F(BaseScreensTest, UserCentreBaseHasAHiddenClearBar) {
  // Overriding clearAllItems() with a counter shows that the bar's tap ends up in that method.
  struct Clearing : UserCenterRootViewController {
    int cleared = 0;
    void clearAllItems() override { ++cleared; }
  };
  auto screen = show(std::make_shared<Clearing>());
  EXPECT_EQ(ui::Application::shared().statusBarStyle(), ui::StatusBarStyle::Default);
  screen->initNavigationBar();
  auto bar = screen->rightBar();
  ASSERT_TRUE(bar);
  EXPECT_TRUE(bar->isHidden());
  EXPECT_EQ(bar->currentTitle(), "全部清空");
  // In a window 568 pt high the bar runs from y = 464 to 504, which leaves 64 pt below it.
  EXPECT_EQ(bar->frame(), (ui::Rect{0, window()->bounds().height() - 104, window()->bounds().width(), 40}));
  // The test puts the bar into the view itself and then unhides it; a tap needs both, a place in
  // the window and a visible view.
  screen->view()->addSubview(bar);
  screen->showRightBarButton(true);
  EXPECT_TRUE(zt::tap(bar));
  EXPECT_EQ(screen->cleared, 1);
  screen->showRightBarButton(false);
  EXPECT_TRUE(bar->isHidden());
  // This action changes the style of the shared application's status bar, which was still Default
  // once the screen was shown.
  screen->leftBarAction();
  EXPECT_EQ(ui::Application::shared().statusBarStyle(), ui::StatusBarStyle::LightContent);
}

TEST_F(BaseScreensTest, StoryboardScreensShowANoteOnlyWhenEmpty) {
  // Named supplies its own storyboardName(), while Unnamed only inherits what the base has. The
  // lookup is made through the type, so registering a screen under an identifier is not enough on
  // its own.
  struct Named : BPBaseViewController {
    static std::optional<std::string> storyboardName() { return "MyOrder"; }
  };
  struct Unnamed : BPBaseViewController {};
  ui::ClassRegistry::addToStoryboard<Named>("MyOrder", "Named");
  EXPECT_TRUE(UIViewControllerBpBase::viewControllerFromStoryboard<Named>("Named"));
  EXPECT_FALSE(UIViewControllerBpBase::viewControllerFromStoryboard<Unnamed>("Unnamed"));
  // The identifier is the registered one here, so it is the requested type that makes the lookup
  // come back empty.
  EXPECT_FALSE(UIViewControllerBpBase::viewControllerFromStoryboard<ui::ViewController>("Named"));

  auto empty = show(std::make_shared<Unnamed>());
  ASSERT_TRUE(empty->devTagLabel());
  EXPECT_EQ(empty->devTagLabel()->text(), "正在努力开发中..");
  EXPECT_EQ(empty->view()->backgroundColor(), ui::Color::rgba(0.882, 0.882, 0.882, 1.0));

  // The subview goes in before the screen is shown, so the view is no longer empty when the note
  // would be added.
  auto filled = std::make_shared<Unnamed>();
  filled->view()->addSubview(std::make_shared<ui::View>());
  show(filled);
  EXPECT_FALSE(filled->devTagLabel());
}

TEST_F(BaseScreensTest, StatusViewsAndTheEmptyStateLabel) {
  auto screen = show(std::make_shared<ZEVO_BaseViewController>());
  auto label = std::make_shared<BPEmptyAlertLabel>("暂无收藏内容");
  // The label goes in as the first subview, behind the others, and takes the size of the view. A
  // second label is refused while this one is there, and a null screen gives false.
  EXPECT_TRUE(label->showOnViewController(screen.get()));
  EXPECT_EQ(screen->view()->subviews().front(), label);
  EXPECT_EQ(label->frame(), screen->view()->bounds());
  EXPECT_FALSE(std::make_shared<BPEmptyAlertLabel>("again")->showOnViewController(screen.get()));
  EXPECT_FALSE(label->showOnViewController(nullptr));
  // It is drawn above the base view although it lies behind it.
  auto drawn = screen->view()->subviewsInDrawingOrder();
  EXPECT_EQ(drawn.back(), label);
  // Resizing the view after the label was added checks that the label follows its new size.
  screen->view()->setFrame({0, 0, 200, 300});
  EXPECT_EQ(label->frame().size, (ui::Size{200, 300}));
  EXPECT_TRUE(label->removeFromViewController(screen.get()));
  EXPECT_FALSE(label->removeFromViewController(screen.get()));
  EXPECT_FALSE(label->removeFromViewController(nullptr));

  auto next = ui::make<NextLoadingView>(ui::Rect{0, 0, 320, 60});
  // The spinner ends at 50 + 20 = 70, the label starts 20 pt further on and ends at 90 + 180 =
  // 270. That leaves 50 pt on the right, as much as on the left.
  EXPECT_EQ(next->spinner()->frame(), (ui::Rect{50, 22, 20, 20}));
  EXPECT_EQ(next->label()->frame(), (ui::Rect{90, 22, 180, 20}));
  EXPECT_EQ(next->label()->text(), "数据正在更新中");

  auto warning = ui::make<NetWaringView>(ui::Rect{0, 0, 320, 400});
  EXPECT_FALSE(warning->isUserInteractionEnabled());
  EXPECT_EQ(warning->label()->text(), "无法连接到网络，请检查网络配置！");
  EXPECT_EQ(warning->label()->frame().y(), warning->pictureView()->frame().maxY() + 10);

  int pressed = 0;
  auto bar = std::make_shared<MyNavigationBar>(ui::Rect{0, 0, 320, 44});
  // Only the left image name is given, so just the left button is made; the right one is missing
  // until the next call adds it.
  bar->createMyNavigationBarWithBgImageName("", "标题", "backarrow", "", "", "",
                                            [&](ui::Button&) { ++pressed; });
  EXPECT_TRUE(bar->viewWithTag(MyNavigationBar::kLeftTag));
  EXPECT_FALSE(bar->viewWithTag(MyNavigationBar::kRightTag));
  // The two actions add 1 and 10, so the totals 1 and then 11 tell which button was called.
  bar->createBBIWithBBIBgImageName("", "完成", false, [&](ui::Button&) { pressed += 10; });
  // The button ends 10 pt before the right edge, 320 - 10 - 44 = 266, and is centred in height,
  // (44 - 30) / 2 = 7.
  EXPECT_EQ(bar->viewWithTag(MyNavigationBar::kRightTag)->frame(), (ui::Rect{266, 7, 44, 30}));
  // Each button calls its target and action.
  window()->addSubview(bar);
  settle();
  EXPECT_TRUE(zt::tap(bar->viewWithTag(MyNavigationBar::kLeftTag)));
  EXPECT_EQ(pressed, 1);
  EXPECT_TRUE(zt::tap(bar->viewWithTag(MyNavigationBar::kRightTag)));
  EXPECT_EQ(pressed, 11);
}

// Typed text, the text being edited and the placeholder all start 5 pt in from the left edge.
TEST_F(BaseScreensTest, TextFieldTextStartsFivePointsIn) {
  // Scans column by column from the left, so the first dark, mostly opaque pixel found has the
  // smallest x. A picture without ink gives -1, which fails the lower bound of 5 below.
  auto leftmostInk = [](const render::Bitmap& picture) {
    for (int x = 0; x < picture.width(); ++x)
      for (int y = 0; y < picture.height(); ++y) {
        auto p = picture.pixel(x, y);
        if (p.a > 128 && p.r < 128 && p.g < 128 && p.b < 128) return x;
      }
    return -1;
  };
  auto field = std::make_shared<TWTextField>(ui::Rect{0, 0, 200, 30});
  field->setBackgroundColor(ui::Color::white());
  field->textColor = ui::Color::black();
  window()->addSubview(field);
  settle();
  EXPECT_EQ(field->font().pointSize(), 15);
  EXPECT_TRUE(field->clipsToBounds());
  field->setText("WMW");
  EXPECT_GE(leftmostInk(render::snapshotView(*field, 1)), 5);
  EXPECT_LE(leftmostInk(render::snapshotView(*field, 1)), 7);
  ASSERT_TRUE(field->becomeFirstResponder());
  EXPECT_GE(leftmostInk(render::snapshotView(*field, 1)), 5);
  // The insets are 5 pt at the sides and 2.5 pt above and below: 200 - 10 = 190 and 30 - 5 = 25.
  EXPECT_EQ(field->editingRectForBounds(field->bounds()), (ui::Rect{5, 2.5, 190, 25}));
  EXPECT_EQ(field->placeholderRectForBounds(field->bounds()), (ui::Rect{5, 2.5, 190, 25}));
}

}  // namespace
}  // namespace sht
