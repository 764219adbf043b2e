/*
 * Puts one programme's comments on a screen of their own and connects the list's load and send
 * hooks to requests. viewDidLoad builds the bar and the request model, then installs one of two
 * pairs of hooks, depending on whether the ticket's record has a content id. The hooks hold the
 * ticket, the page and the model that were set at that moment, so the ticket and page have to be
 * given before the view loads. Keyboard notifications are watched from then on, and the list is
 * laid out again when the keyboard hides.
 */
#include "src/detail/MoreCommentViewController.hpp"

#include "platform/ui/Application.hpp"
#include "platform/ui/BarButtonItem.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Keyboard.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/NavigationBar.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/NavigationItem.hpp"
#include "platform/ui/Window.hpp"
#include "src/detail/CommentRequests.hpp"
#include "src/detail/CommentView.hpp"
#include "src/detail/UIViewAnimationOptionsForCurve.hpp"
#include "src/live/LivePlayDetailModel.hpp"
#include "src/shell/UIViewControllerNavigationSetup.hpp"
#include "src/model/LiveMediaInfo.hpp"
#include "src/model/ProgrammeRecord.hpp"

namespace {

// Space left above the list when its frame is set again after the keyboard has hidden.
constexpr double kListTop = 64;

// Prefers the key window's width and uses the given view only when there is no key window, so the
// fallback must not be null.
double keyWindowWidth(const ui::ViewRef& fallback) {
  auto window = ui::Application::shared().keyWindow();
  return window ? window->bounds().width() : fallback->bounds().width();
}

// The ticket's programme, whichever record family carries it.
ProgrammeRecord recordOf(const std::shared_ptr<VCAirPortTicket>& ticket) {
  // A null ticket gives a default record, so the callers can read its ids without a check of their
  // own.
  return ticket ? ProgrammeRecord::of(ticket->mediaInfo()) : ProgrammeRecord{};
}

}  // namespace

MoreCommentViewController::~MoreCommentViewController() {
  observers_.clear();
}

void MoreCommentViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  view()->setBackgroundColor(ui::Color::white());
  if (auto navigation = navigationController()) navigation->navigationBar()->setBackgroundImage(nullptr);
  ui::Application::shared().setStatusBarStyle(ui::StatusBarStyle::Default);
  setUpBar();
  // Created before the blocks are installed, because they take a copy of this pointer.
  livePlayModel_ = std::make_shared<LivePlayDetailModel>();
  if (!commentView_) {
    commentView_ = ui::make<CommentView>(ui::Rect{0, 0, keyWindowWidth(view()), view()->bounds().height()});
    // The view takes its size under the bar once it is shown: the list follows it.
    commentView_->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
    view()->addSubview(commentView_);
    // Either pair of blocks is in place before updateCommentData is first called below.
    if (recordOf(videoTicket_).contentId)
      installOnDemandBlocks();
    else
      installLiveBlocks();
  }
  commentView_->updateCommentData();
  view()->bringSubviewToFront(commentView_.get());

  // The screen owns observers_, so a handler holding a strong pointer would keep the screen alive
  // through its own member and the destructor would not run.
  std::weak_ptr<MoreCommentViewController> weak =
      std::static_pointer_cast<MoreCommentViewController>(shared_from_this());
  observers_.add(ui::Keyboard::WillShowNotification, [weak](const fnd::Notification& n) {
    if (auto screen = weak.lock()) screen->liveHandleWillShowKeyboards(n);
  });
  observers_.add(ui::Keyboard::WillHideNotification, [weak](const fnd::Notification& n) {
    if (auto screen = weak.lock()) screen->liveHandleWillHideKeyboards(n);
  });
}

void MoreCommentViewController::setUpBar() {
  std::weak_ptr<MoreCommentViewController> weak =
      std::static_pointer_cast<MoreCommentViewController>(shared_from_this());
  // White over a dark bar; over a bar with a title colour of its own, that colour, so that the
  // texts can be read.
  auto navigation = navigationController();
  // Without a navigation controller this is empty, as it is for a bar whose title has no colour,
  // and value_or then gives white.
  const auto& barColor = navigation ? navigation->navigationBar()->titleTextAttributes().color : std::nullopt;
  const ui::Color textColor = barColor.value_or(ui::Color::white());
  auto back = ui::make<ui::Button>(ui::Rect{0, 0, 52, 29}, ui::ButtonType::Custom);
  // Tagged as the screens' own back button, which a navigation stack keeps.
  back->setTag(UIViewControllerNavigationSetup::kBackButtonTag);
  back->setTitle(kBackTitle);
  back->titleLabel()->setFont(ui::Font::system(14));
  back->setTitleColor(textColor);
  // The button hangs on the screen's own navigation item, so its action holds the screen weakly to
  // avoid a cycle.
  back->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
    if (auto screen = weak.lock()) screen->leftBarAction();
  });
  navigationItem()->setLeftBarButtonItem(std::make_shared<ui::BarButtonItem>(back));
  auto title = ui::make<ui::Label>(ui::Rect{0, 0, 80, 44});
  title->setTextAlignment(ui::TextAlignment::Center);
  title->setText(kTitle);
  title->setFont(ui::Font::boldSystem(18));
  title->setTextColor(textColor);
  navigationItem()->setTitleView(title);
}

// An on-demand programme: its comments by content id; failures as a toast on the key window.
void MoreCommentViewController::installOnDemandBlocks() {
  // The target is a function, so the ids are read from the ticket when it is called and not here.
  // A change made inside the ticket is therefore seen, while a different ticket set later is not.
  auto ticket = videoTicket_;
  auto target = [ticket]() -> CommentRequests::Target {
    const auto record = recordOf(ticket);
    return {record.contentId, record.productId, record.title};
  };
  commentView_->loadCommentBlock =
      CommentRequests::loader(livePlayModel_, commentView_, target, {.hudHolder = commentView_});
  commentView_->sendText = CommentRequests::sender(livePlayModel_, target);
}

// A live programme: its comments by the live id of the page's record and the page's product
// id; failures as a toast on the list.
void MoreCommentViewController::installLiveBlocks() {
  // The two targets differ: loading takes the live id from the page's record, sending takes it
  // from the ticket's record and adds the title. Both use the page's product id.
  auto ticket = videoTicket_;
  auto page = detailPageInfo_;
  auto load = [page]() -> CommentRequests::Target {
    // The cast gives null for a record that is not a LiveMediaInfo, and the target then has no
    // live id.
    auto live = page ? std::dynamic_pointer_cast<LiveMediaInfo>(page->mediaInfo()) : nullptr;
    return {live ? live->liveId() : std::nullopt, page ? page->producetId() : std::nullopt, std::nullopt};
  };
  auto send = [ticket, page]() -> CommentRequests::Target {
    const auto record = recordOf(ticket);
    return {record.liveId, page ? page->producetId() : std::nullopt, record.title};
  };
  commentView_->loadCommentBlock =
      CommentRequests::loader(livePlayModel_, commentView_, load, {.hudHolder = view(), .toastOnList = true});
  commentView_->sendText = CommentRequests::sender(livePlayModel_, send);
}

// Undoes the bar and status bar look that viewDidLoad set and ends editing before the pop. Without
// a navigation controller only the status bar and the editing are dealt with.
void MoreCommentViewController::leftBarAction() {
  auto navigation = navigationController();
  if (navigation) navigation->navigationBar()->setBackgroundImage(nullptr);
  ui::Application::shared().setStatusBarStyle(ui::StatusBarStyle::LightContent);
  view()->endEditing(true);
  if (navigation) navigation->popViewController(true);
}

void MoreCommentViewController::liveHandleWillShowKeyboards(const fnd::Notification& notification) {
  // The list's own input bar follows the keyboard.
  UIViewAnimationOptionsForCurve::animateAlongKeyboard(notification, [] {});
}

// Moves the view back to the top and gives the list the room under the bar. With a view 568 high
// the list starts at 64 and is 504 high.
void MoreCommentViewController::liveHandleWillHideKeyboards(const fnd::Notification& notification) {
  view()->endEditing(true);
  std::weak_ptr<MoreCommentViewController> weak =
      std::static_pointer_cast<MoreCommentViewController>(shared_from_this());
  UIViewAnimationOptionsForCurve::animateAlongKeyboard(notification, [weak] {
    auto screen = weak.lock();
    // The block can run after the screen is gone, as it holds it only weakly.
    if (!screen) return;
    ui::Rect frame = screen->view()->frame();
    frame.origin.y = 0;
    screen->view()->setFrame(frame);
    const double height = screen->view()->frame().height();
    screen->commentView_->setFrame({0, kListTop, keyWindowWidth(screen->view()), height - kListTop});
  });
}
