/*
 * Builds the payment-password screen: four row buttons in a white panel, then a dialog over them
 * that takes a code twice. Row taps go through btnClick, which picks the next controller by tag
 * and pushes it. Dialog input arrives at secureAlertView, where flag_ tells the first entry (1)
 * from the second (2) and chosen_ carries the first across. viewDidLoad fixes the order, since the
 * separator lines need backView_ and the dialog comes last.
 */
#include "src/account/AccountMyAccountViewController.hpp"

#include "platform/ui/ClassRegistry.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/Utf8.hpp"
#include "src/account/BangDingViewController.hpp"
#include "src/account/ZhaoHuiMiMaViewController.hpp"
#include "src/kit/BPView.hpp"

namespace {

struct Row {
  int tag;
  const char* title;
};
constexpr Row kRows[] = {{1, "账户充值"}, {2, "我的账单"}, {3, "找回支付密码"}, {4, "手机号绑定"}};

}  // namespace

void AccountMyAccountViewController::viewDidLoad() {
  setCanAddBaseView(true);
  PersonCenterBaseViewController::viewDidLoad();
  view()->setBackgroundColor(ui::Color::fromWhite(0.89));
  if (auto navigation = navigationController()) navigation->hidesBottomBarWhenPushed = true;

  const double width = view()->bounds().width();
  numLabel_ = std::make_shared<ui::Label>(ui::Rect{10, 10, width - 20, 0});
  numLabel_->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
  view()->addSubview(numLabel_);
  // Four rows of 50 make a panel 200 high; the factor 4 has to follow the number of entries in
  // kRows.
  backView_ = std::make_shared<ui::View>(ui::Rect{0, 20, width, kRowHeight * 4});
  backView_->setBackgroundColor(ui::Color::white());
  backView_->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
  view()->addSubview(backView_);
  std::weak_ptr<AccountMyAccountViewController> weak =
      std::static_pointer_cast<AccountMyAccountViewController>(shared_from_this());
  for (std::size_t i = 0; i < std::size(kRows); ++i) {
    auto row = std::make_shared<ui::Button>(ui::Rect{0, kRowHeight * i, width, kRowHeight});
    row->setTag(kRows[i].tag);
    row->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
    auto title = std::make_shared<ui::Label>(ui::Rect{20, 0, width - 60, kRowHeight});
    title->setText(kRows[i].title);
    title->setFont(ui::Font::system(16));
    title->setTextColor(ui::Color::fromWhite(0.25));
    // Lets a touch on the text fall through to the row button, which carries the action.
    title->setUserInteractionEnabled(false);
    row->addSubview(title);
    auto arrow = std::make_shared<ui::Label>(ui::Rect{width - 32, 0, 16, kRowHeight});
    arrow->setText(">");
    arrow->setFont(ui::Font::system(16));
    arrow->setTextColor(ui::Color::lightGray());
    // Keeps the arrow's distance to the right edge when the row widens: at width 320 it spans 288
    // to 304, 16 short of the edge.
    arrow->setAutoresizingMask(ui::Autoresize::FlexibleLeftMargin);
    arrow->setUserInteractionEnabled(false);
    row->addSubview(arrow);
    row->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control& c) {
      if (auto self = weak.lock()) self->btnClick(static_cast<ui::Button&>(c));
    });
    backView_->addSubview(row);
  }
  createNavigationBar();
  setTitle(kTitle);
  makeAlert();
}

void AccountMyAccountViewController::createNavigationBar() {
  // The inner borders of the rows, written out for a kRowHeight of 50; added after the rows, the
  // lines draw over them.
  for (double y : {50.0, 100.0, 150.0}) {
    auto line = ui::make<BPLine>(ui::Rect{10, y, backView_->bounds().width() - 20, 1});
    line->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
    backView_->addSubview(line);
  }
}

void AccountMyAccountViewController::btnClick(ui::Button& button) {
  auto navigation = navigationController();
  if (!navigation) return;
  ui::ViewControllerRef next;
  switch (button.tag()) {
    case 1:
      next = ui::ClassRegistry::makeController("AccountRerchergeViewController");
      break;
    case 2:
      next = ui::ClassRegistry::makeController("MyBillViewController");
      break;
    case 3:
      next = ui::make<ZhaoHuiMiMaViewController>();
      break;
    default:
      next = ui::make<BangDingViewController>();
      break;
  }
  if (next) navigation->pushViewController(next, true);
}

void AccountMyAccountViewController::makeAlert() {
  dialog_ = BPSecureAlertView::secureAlertViewFromNib();
  // The cast goes down to this class first because the controller base and the delegate interface
  // are unrelated types.
  dialog_->delegate = std::static_pointer_cast<BPSecureAlertViewDelegate>(
      std::static_pointer_cast<AccountMyAccountViewController>(shared_from_this()));
  dialog_->setTitle(kSetTitle);
  dialog_->setSubTitle("");
  dialog_->setDetailText("");
  dialog_->setNote(kNote);
  dialog_->setFrame({0, 0, 300, 160});
  // Without a subtitle or detail text the code row moves up under the title, so that the note
  // fits in the shorter panel.
  constexpr double kRowRise = 36;
  // The parts of the code row and the note all rise by the same 36, so a box at y 100 goes to 64
  // and stays aligned with its text field.
  auto rise = [](const ui::ViewRef& part) {
    ui::Rect frame = part->frame();
    frame.origin.y -= kRowRise;
    part->setFrame(frame);
  };
  for (const auto& box : dialog_->placeHolderViews) rise(box);
  rise(dialog_->codeTextField);
  rise(dialog_->placeHolderCoverBtn);
  rise(dialog_->noteLabel);
  alertManager_ = BPAlertManager::initWithView(dialog_);
  alertManager_->showAnimated(true);
  // Comes after showing, since the first responder is kept by the window the dialog is in.
  dialog_->becomeFirstResponder();
  flag_ = 1;
}

void AccountMyAccountViewController::secureAlertView(BPSecureAlertView& view, const std::string& code) {
  if (ui::utf8::length(code) != BPSecureAlertView::kMaxCodeLength) return;
  // With 123456 entered first, flag_ becomes 2; 123456 again closes the dialog, while 123457
  // matches neither branch and leaves the dialog waiting with chosen_ unchanged.
  if (flag_ == 1) {
    chosen_ = code;
    flag_ = 2;
    view.setTitle(kAgainTitle);
    view.setSubTitle("");
    view.setNote(kNote);
    view.setDetailText("");
    view.redraw();
  } else if (flag_ == 2 && code == chosen_) {
    // The service has no request for the password: the dialog closes, and the screen keeps
    // its title rather than look like an opened account.
    closeDialog();
  }
}

void AccountMyAccountViewController::secureAlertViewDidClickClose(BPSecureAlertView&) {
  closeDialog();
}

void AccountMyAccountViewController::closeDialog() {
  // flag_ stays as it is, but an empty chosen_ cannot equal a full-length code, so a late second
  // entry changes nothing.
  chosen_.clear();
  if (alertManager_) alertManager_->dismissAnimated(true);
}
