/*
 * Shows one channel group: a load started by viewDidLoad or by a menu choice delivers page
 * settings, which set the title and filter path, and sections, which configView hands to the list.
 * Two overlays sit on top: the category menu inside the screen's own view, and the filter panel
 * added to the window while the navigation stack shrinks behind it. Callbacks hold the screen
 * weakly and compare a counter, generation_ for loads and panelMoves_ for the panel, so an
 * overtaken one does not act on newer state. Filter results and "more" links end in
 * pushCinemaList, chosen items in the router.
 */
#include "src/home/AreaViewController.hpp"

#include <algorithm>

#include "platform/ui/BarButtonItem.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/NavigationBar.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/NavigationItem.hpp"
#include "platform/ui/Window.hpp"
#include "src/channel/TheaterMoreViewController.hpp"
#include "src/channel/screenView.hpp"
#include "src/channel/twelveGroupCenter.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/home/DailyHintFlags.hpp"
#include "src/kit/UIViewControllerSlideMenu.hpp"
#include "src/model/MediaInfo.hpp"
#include "src/model/MediaSectionInfo.hpp"
#include "src/model/RecordValue.hpp"
#include "src/shell/VCAirPort.hpp"
#include "src/shell/UIViewControllerNavigationSetup.hpp"
#include "src/shell/rotateNaviViewController.hpp"
#include "src/support/view/UIViewAnimation.hpp"

namespace {

constexpr int kAreaSpinnerMode = 0;
const ui::Color kAreaGround = ui::Color::rgba(0.94, 0.94, 0.94, 1.0);
// The bar keeps the stack's light ground, so its texts take the stack's title colour.
const ui::Color kAreaBarText = rotateNaviViewController::titleColor();

}  // namespace

// The order matters beyond display: tagForCategory turns a name's position into the ticket tag, so
// moving or inserting a name changes the tags of those after it.
const std::vector<std::string>& AreaViewController::categoryNames() {
  static const std::vector<std::string> names{"资讯", "音乐", "原创", "影视", "娱乐", "纪实",
                                              "体育", "法制", "综艺", "动漫", "游戏", "生活"};
  return names;
}

AreaViewController::AreaViewController() : categorys(categoryNames()) {}

// Needs a shared_ptr that already owns the screen, so it cannot be used from the constructor;
// viewDidLoad is the earliest caller here.
std::weak_ptr<AreaViewController> AreaViewController::weakSelf() {
  return std::static_pointer_cast<AreaViewController>(shared_from_this());
}

// The position is shifted by one so that 0 stays free for a missing or unknown name: "资讯" at index
// 0 gives 1, "音乐" gives 2, and "生活" at index 11 gives 12.
unsigned AreaViewController::tagForCategory(const std::optional<std::string>& name) {
  const auto& names = categoryNames();
  if (!name) return 0;
  const auto it = std::find(names.begin(), names.end(), *name);
  return it == names.end() ? 0 : static_cast<unsigned>(it - names.begin()) + 1;
}

// Builds the views before it starts the load, because the load's callbacks use the title button,
// the arrows, the filter panel and the list without checking most of them. The hints are added
// after the list and therefore lie above it.
void AreaViewController::viewDidLoad() {
  ZEVO_BaseViewController::viewDidLoad();
  setUpNavigationBar();
  auto weak = weakSelf();

  areaView_ = ui::make<AreaView>(view()->bounds());
  areaView_->setAutoresizingMask(ui::Autoresize::FlexibleHeight);
  // The screen owns the list and the list owns this callback, so a strong capture would keep both
  // alive forever. The same holds for the panel and button callbacks below.
  areaView_->selectCell = [weak](const std::shared_ptr<MediaInfo>& item) {
    auto self = weak.lock();
    if (!self) return;
    self->hintImageShouldShow(false);
    self->selectMedia(item);
  };
  areaView_->clickMore = [weak](const std::shared_ptr<MediaSectionInfo>& section) {
    if (auto self = weak.lock()) self->openMore(section);
  };
  view()->addSubview(areaView_);
  setUpHints();

  titleVC_ = ui::make<twelveShowViewController>();
  titleVC_->btTag = btTag;
  titleVC_->delegate = std::static_pointer_cast<showControllerDelegate>(weak.lock());
  const auto& menu = titleVC_->view();
  // The closed state of the menu is alpha 0 with its frame just above the view: a menu 200 high
  // waits at y = -200. toggleMenu reads the alpha to tell whether it is open.
  menu->setAlpha(0);
  const ui::Size size = menu->frame().size;
  menu->setFrame({kMenuX, -size.height, size.width, size.height});
  view()->addSubview(menu);

  fliterView_ = ui::make<screenView>();
  fliterView_->confirmB = [weak](const std::string& query) {
    if (auto self = weak.lock()) self->closeEditTextViewController(query);
  };
  fliterView_->backsB = [weak] {
    if (auto self = weak.lock()) self->send();
  };
  fliterView_->searchSXb = [weak](const std::string& query, const std::string& titles) {
    if (auto self = weak.lock()) self->searchSX(query, titles);
  };
  bt_blank_ = ui::make<ui::Button>(ui::Rect{0, 0, 320, kBlankHeight});
  bt_blank_->setBackgroundColor(ui::Color::clear());
  bt_blank_->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->send();
  });

  // btTag counts from 1 and hint slots from 0, so tag 1 uses slot 0. A missing tag or one below 1
  // hides the hints without using up a slot's showing for the day. At this point no page settings
  // have arrived, so at most the title hint appears; takePageSettings adds the filter hint later.
  if (btTag && *btTag >= 1) {
    readAndUpdateConfigurtion(*btTag - 1);
    hintImageShouldShow(shouldShow_);
  } else {
    hintImageShouldShow(false);
  }
  ZEVOAlertView::showZVHudWithBody(kLoadingText, view(), kAreaSpinnerMode);
  setUpDataCenter(requestPath());
}

void AreaViewController::setUpNavigationBar() {
  view()->setBackgroundColor(kAreaGround);
  if (auto navigation = navigationController()) {
    navigation->setNavigationBarHidden(false, false);
    navigation->navigationBar()->setTranslucent(false);
    navigation->navigationBar()->setBackgroundImage(nullptr);
  }
  auto weak = weakSelf();

  leftBar_ = ui::make<ui::Button>(ui::Rect{0, 0, 51, 28});
  // Tagged as the standard back button, so that a stack pushing this screen keeps it.
  leftBar_->setTag(UIViewControllerNavigationSetup::kBackButtonTag);
  leftBar_->setTitle(kBackTitle);
  leftBar_->titleLabel()->setFont(ui::Font::system(14));
  leftBar_->setTitleEdgeInsets({0, 5, 0, 0});
  leftBar_->setImage(ui::Image::named("backarrow"));
  leftBar_->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Left);
  leftBar_->setTitleColor(kAreaBarText);
  leftBar_->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->back();
  });
  navigationItem()->setLeftBarButtonItem(std::make_shared<ui::BarButtonItem>(leftBar_));

  titleView_ = ui::make<ui::View>(ui::Rect{0, 0, 206, 44});
  titleView_->setBackgroundColor(ui::Color::clear());
  bt_title_ = ui::make<ui::Button>(ui::Rect{-12, 0, 200, 40});
  bt_title_->showsTouchWhenHighlighted = true;
  bt_title_->setTitleColor(kAreaBarText);
  bt_title_->titleLabel()->setFont(ui::Font::boldSystem(18));
  bt_title_->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->toggleMenu();
  });
  titleView_->addSubview(bt_title_);
  iv_down_ = ui::make<ui::ImageView>(ui::Image::named(kArrowDown));
  iv_up_ = ui::make<ui::ImageView>(ui::Image::named(kArrowUp));
  // Both arrows share one spot over the title button and take no touches themselves, so that a tap
  // there is meant for the button. They stay hidden until the page settings or the menu code
  // choose one.
  for (const auto& arrow : {iv_down_, iv_up_}) {
    arrow->setCenter({114, 22});
    arrow->setHidden(true);
    arrow->setUserInteractionEnabled(false);
    titleView_->addSubview(arrow);
  }
  navigationItem()->setTitleView(titleView_);

  // Built here but not placed in the bar: takePageSettings installs it once a page brings a filter
  // path and removes it for a page without one.
  rightBar_ = ui::make<ui::Button>(ui::Rect{0, 0, 52, 29});
  rightBar_->setTitle(kFilterTitle);
  rightBar_->setTitleColor(kAreaBarText);
  rightBar_->titleLabel()->setFont(ui::Font::boldSystem(14));
  rightBar_->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->showFilterScreen();
  });
}

void AreaViewController::setUpHints() {
  hintImages_ = {DailyHintFlags::makeHintImage({70, 4, 130, 34}, kTitleHintPicture, kTitleHintText),
                 DailyHintFlags::makeHintImage({205, 4, 112, 34}, kFilterHintPicture, kFilterHintText)};
  for (const auto& hint : hintImages_) view()->addSubview(hint);
}

void AreaViewController::viewWillDisappear(bool animated) {
  ZEVO_BaseViewController::viewWillDisappear(animated);
  if (auto container = UIViewControllerSlideMenu::slideMenuViewController(*this))
    container->view()->setUserInteractionEnabled(true);
}

// Raises generation_ first, then gives the three callbacks the number of this load. If load 1 is
// still running when load 2 starts, generation_ is 2, so current() returns null for load 1 and its
// callbacks do nothing. The same null covers a screen that is already gone.
void AreaViewController::setUpDataCenter(const std::optional<std::string>& path) {
  const unsigned long generation = ++generation_;
  auto weak = weakSelf();
  auto current = [weak, generation]() -> std::shared_ptr<AreaViewController> {
    auto self = weak.lock();
    return self && self->generation_ == generation ? self : nullptr;
  };
  auto center = std::make_shared<twelveGroupCenter>();
  center->setConfigBlock([current](const fnd::Json& settings) {
    if (auto self = current()) self->takePageSettings(settings);
  });
  center->setModelFinishBlock([current](const std::any& result) {
    auto self = current();
    if (!self) return;
    // Each loaded section arrives here; the load ends with an empty result.
    if (const auto* section = std::any_cast<std::shared_ptr<MediaSectionInfo>>(&result))
      self->configView(*section);
    // Reached for a section and for the closing empty result alike, so the spinner also goes away
    // when a page has no sections.
    ZEVOAlertView::hideAllHudViewInview(self->view(), true);
  });
  // A failed load only removes the spinner; the title and the sections that did arrive stay as
  // they are.
  center->setModelFailedBlock([current](const std::optional<ServiceError>&) {
    if (auto self = current()) ZEVOAlertView::hideAllHudViewInview(self->view(), true);
  });
  center->requestDatas(path);
}

// Replaces the filter path even when the new page has none, so a filter from the previous group
// cannot linger. The path then decides the arrow, the title button's touches and the filter button
// together.
void AreaViewController::takePageSettings(const fnd::Json& settings) {
  filterPath_ = record::string(settings, "filterPath");
  bt_title_->setTitle(record::string(settings, "areaName").value_or(""));
  iv_down_->setHidden(false);
  iv_up_->setHidden(true);
  if (filterPath_ && !filterPath_->empty()) {
    bt_title_->setUserInteractionEnabled(true);
    navigationItem()->setRightBarButtonItem(std::make_shared<ui::BarButtonItem>(rightBar_));
    fliterView_->configView(filterPath_);
  } else {
    // A group without filters has neither the filter button nor the menu.
    iv_down_->setHidden(true);
    iv_up_->setHidden(true);
    bt_title_->setUserInteractionEnabled(false);
    navigationItem()->setRightBarButtonItem(nullptr);
  }
  // The filter hint depends on the path just stored, so the last requested hint state is applied
  // again.
  hintImageShouldShow(hintsShown_);
}

// Can be called before the view is loaded, in which case the section is dropped. The shared
// pointer is wrapped in a std::any of exactly the type that the list's setData accepts.
void AreaViewController::configView(const std::shared_ptr<MediaSectionInfo>& section) {
  if (!areaView_) return;
  ZEVOAlertView::hideAllHudViewInview(view(), true);
  areaView_->setData(section);
}

// Only records the answer; the pictures change when the caller passes it to hintImageShouldShow,
// as viewDidLoad does.
void AreaViewController::readAndUpdateConfigurtion(long index) {
  shouldShow_ = DailyHintFlags::readAndUpdate(index);
}

// The wish is remembered before the size check, so it survives a call made before the pictures
// exist. Index 0 is the title hint and index 1 the filter hint, the order set in setUpHints.
void AreaViewController::hintImageShouldShow(bool show) {
  hintsShown_ = show;
  if (hintImages_.size() < 2) return;
  hintImages_[0]->setHidden(!show);
  // The filter hint points at the filter button: none without it.
  hintImages_[1]->setHidden(!show || !filterPath_ || filterPath_->empty());
}

void AreaViewController::show(const fnd::Json& entry, long tag) {
  // Asking for the view makes it load if it has not yet, since the lines below use views that
  // viewDidLoad creates. A load started on that occasion is replaced by the one started here.
  view();
  btTag = tag;
  closeMenu();
  bt_title_->setTitle(record::string(entry, "title").value_or(""));
  // Starting the new load raises the generation, so late sections of the previous page can no
  // longer join the list once it is cleaned.
  setUpDataCenter(record::string(entry, "clickParam"));
  areaView_->cleanData();
}

void AreaViewController::toggleMenu() {
  // The fades end at alpha 0 or 1, so a threshold of 0.1 separates closed from open without
  // comparing doubles for equality.
  if (titleVC_->view()->alpha() < 0.1)
    openMenu();
  else
    closeMenu();
}

// Puts the menu in place before the fade, since it waits above the view while closed. Its sibling
// views lose their touches, so the list and the hints cannot react while the menu is open;
// closeMenu must run to give them back.
void AreaViewController::openMenu() {
  iv_down_->setHidden(true);
  iv_up_->setHidden(false);
  const auto& menu = titleVC_->view();
  const ui::Size size = menu->frame().size;
  menu->setFrame({kMenuX, 0, size.width, size.height});
  for (const auto& subview : view()->subviews())
    if (subview != menu) subview->setUserInteractionEnabled(false);
  view()->bringSubviewToFront(menu.get());
  menuAnimation_ = kShowMenuAnimation;
  ui::View::animate(kMenuFade, [menu] { menu->setAlpha(1); });
}

// May be called with the menu already closed, as show and searchSX do. The frame jumps back above
// the view at once and only the alpha is animated. takePageSettings settles the arrows again when
// a new page's settings arrive.
void AreaViewController::closeMenu() {
  iv_down_->setHidden(false);
  iv_up_->setHidden(true);
  const auto& menu = titleVC_->view();
  for (const auto& subview : view()->subviews()) subview->setUserInteractionEnabled(true);
  const ui::Size size = menu->frame().size;
  menu->setFrame({kMenuX, -size.height, size.width, size.height});
  menuAnimation_ = kHideMenuAnimation;
  ui::View::animate(kMenuFade, [menu] { menu->setAlpha(0); });
}

ui::ViewRef AreaViewController::stackView() {
  if (auto navigation = navigationController()) return navigation->view();
  return view();
}

// Does nothing while the panel is up or the screen is outside a window. The panel and the blank
// button go into the window, not into this view, so that the stack's scaling, dimming and loss of
// touches do not affect them.
void AreaViewController::showFilterScreen() {
  auto window = view()->window();
  if (panelShown_ || !window) return;
  panelShown_ = true;
  // The number identifies this opening. If send closes the panel before the first animation ends,
  // panelMoves_ has moved on and the completion below leaves the frames alone.
  const unsigned long move = ++panelMoves_;
  const ui::Size size = window->bounds().size;
  // The blank button lies under the panel: the panel's header must stay within reach.
  bt_blank_->setFrame({0, size.height, 320, kBlankHeight});
  window->addSubview(bt_blank_);
  fliterView_->setFrame({0, -size.height, 0, 0});
  window->addSubview(fliterView_);
  auto stack = stackView();
  auto weak = weakSelf();
  ui::View::animate(
      kPanelMove,
      [stack] {
        stack->setTransform(ui::Transform::scale(kPanelScale, kPanelScale));
        stack->setUserInteractionEnabled(false);
        stack->setAlpha(kPanelAlpha);
      },
      [weak, move, size](bool) {
        auto self = weak.lock();
        if (!self || self->panelMoves_ != move) return;
        // The blank button covers y 0 to 180 and the panel starts at 120, so the strip above 120
        // is what closes the panel on a tap. In a window 568 high the panel gets 568 - 120 = 448.
        self->bt_blank_->setFrame({0, 0, 320, kBlankHeight});
        self->fliterView_->setFrame({0, kPanelTop, size.width, size.height - kPanelTop});
        UIViewAnimation::animationMove(self->fliterView_, "fromTop");
        self->fliterView_->setBackgroundColor(kAreaGround);
      });
}

void AreaViewController::send() {
  hideWithBlock({});
}

// Closes in two steps: the panel slides out, then the stack grows back and the block runs. The
// stack, panel and blank button are copied into locals, so the animations can finish even if the
// screen is destroyed on the way.
void AreaViewController::hideWithBlock(std::function<void(bool)> block) {
  const bool wasShown = panelShown_;
  panelShown_ = false;
  const unsigned long move = ++panelMoves_;
  auto stack = stackView();
  auto panel = fliterView_;
  auto blank = bt_blank_;
  auto weak = weakSelf();
  // The stack comes back even when this screen is gone meanwhile: nothing else would give the
  // window its touches again.
  auto restore = [stack, block] {
    ui::View::animate(
        kPanelReturn,
        [stack] {
          stack->setTransform(ui::Transform::identity());
          stack->setAlpha(1);
        },
        [stack, block](bool) {
          // Touches return only after the stack is back at full size, and the block runs last, so
          // a list pushed from it does not enter a shrunken stack.
          stack->setUserInteractionEnabled(true);
          if (block) block(false);
        });
  };
  // With no panel shown, or one whose closing has already begun, everything is reset without
  // animation and the block runs before this method returns.
  if (!wasShown) {
    panel->removeFromSuperview();
    blank->removeFromSuperview();
    stack->setTransform(ui::Transform::identity());
    stack->setAlpha(1);
    stack->setUserInteractionEnabled(true);
    if (block) block(false);
    return;
  }
  // The slide ends with the panel's top at the window's lower edge; a panel outside a window uses
  // its own bottom edge as the distance instead.
  const double height = panel->window() ? panel->window()->bounds().size.height : panel->frame().maxY();
  ui::View::animate(
      kPanelMove,
      [panel, height] {
        UIViewAnimation::animationMove(panel, "fromBottom");
        ui::Rect frame = panel->frame();
        frame.origin.y = height;
        panel->setFrame(frame);
      },
      [weak, move, panel, blank, restore](bool) {
        auto self = weak.lock();
        // A living screen whose counter has moved on has started another panel move, so this
        // completion must not remove the panel. When the screen is gone, the clean-up still goes
        // ahead.
        if (self && self->panelMoves_ != move) return;
        panel->removeFromSuperview();
        blank->removeFromSuperview();
        restore();
      });
}

void AreaViewController::dismissViewFromWindow(std::function<void()> done) {
  // Tests the superview, not panelShown_, because a panel that is still sliding out is already
  // marked as not shown but remains in the window. Before viewDidLoad there is no panel and done
  // runs immediately.
  if (fliterView_ && fliterView_->superview()) {
    hideWithBlock([done](bool) {
      if (done) done();
    });
    return;
  }
  if (done) done();
}

// Outside a navigation stack the list is simply released and nothing opens.
void AreaViewController::pushCinemaList(std::shared_ptr<ui::ViewController> list) {
  if (auto navigation = navigationController()) navigation->pushViewController(std::move(list), true);
}

void AreaViewController::closeEditTextViewController(const std::string& query) {
  auto weak = weakSelf();
  // The push waits in the block because the stack is scaled to 0.9 and takes no touches while the
  // panel is up. The query is copied, as the caller's string may be gone by then.
  hideWithBlock([weak, query](bool) {
    auto self = weak.lock();
    if (!self) return;
    auto list = ui::make<TheaterMoreViewController>();
    list->searchURL = query;
    self->pushCinemaList(list);
  });
}

void AreaViewController::searchSX(const std::string& query, const std::string& titles) {
  closeMenu();
  auto weak = weakSelf();
  hideWithBlock([weak, query, titles](bool) {
    auto self = weak.lock();
    if (!self) return;
    auto list = ui::make<TheaterMoreViewController>();
    list->searchsxs = query;
    // The bar title and the filter path are read when the panel has finished closing, not when the
    // search was tapped; titles carries the group's name and titlename the chosen filters' text.
    list->titles = self->bt_title_->currentTitle();
    list->titlename = titles;
    list->screen = self->filterPath_;
    self->pushCinemaList(list);
  });
}

void AreaViewController::openMore(const std::shared_ptr<MediaSectionInfo>& section) {
  if (!section) return;
  auto list = ui::make<TheaterMoreViewController>();
  list->screen = filterPath_;
  list->searchURL = record::string(section->morePath(), "clickParam");
  list->titles = section->sectionName();
  list->titlename = section->sectionName();
  // Changes what shouldShow() answers from now on, not the pictures currently on screen.
  shouldShow_ = false;
  pushCinemaList(list);
}

// The ticket has to be complete, and this screen set on the router, before startFly sets the
// router going. An item without a known category travels with tag 0.
void AreaViewController::selectMedia(const std::shared_ptr<MediaInfo>& item) {
  if (!item) return;
  auto router = VCAirPort::make();
  auto ticket = router->ticket();
  ticket->setTitle(item->title());
  ticket->setAreacode(kTicketAreaCode);
  ticket->setUrl(item->contentID());
  ticket->setPicPath(item->pic_url());
  ticket->setPlaytype(1);
  ticket->setClicktype(static_cast<std::int32_t>(item->clickType()));
  ticket->setClickProgram(item->clickParam());
  ticket->setMediaInfo(item);
  ticket->setTag(tagForCategory(item->categoryName()));
  router->setPasVC(shared_from_this());
  router->startFly();
}

void AreaViewController::back() {
  if (auto navigation = navigationController()) navigation->popViewController(true);
}
