/*
 * Builds the agreement line and the confirm button that close a registration page. Taps on the
 * box, the link and the button each reach a method here, which runs the matching block if the page
 * has set one. The state of the box lives in the public click flag, which the page can read at any
 * time.
 */
#include "src/account/RegisterFooterView.hpp"

#include "platform/ui/Image.hpp"
#include "platform/ui/TapGestureRecognizer.hpp"
#include "src/account/ProfileForm.hpp"

namespace {

const ui::Color kLink = ui::Color::rgba(0.16, 0.58, 0.93, 1);

}  // namespace

void RegisterFooterView::setUp() {
  ui::View::setUp();
  const double width = bounds().size.width;
  // The controls belong to this view and hold these callbacks, so they capture it weakly; a strong
  // pointer would keep the footer alive through its own buttons.
  std::weak_ptr<ui::View> weak = weak_from_this();
  auto self = [weak] { return std::static_pointer_cast<RegisterFooterView>(weak.lock()); };

  checkBox_ = std::make_shared<ui::Button>(ui::Rect{18, 8, 22, 22});
  checkBox_->setBackgroundColor(ui::Color::clear());
  // Must match the initial value of click, which is true.
  checkBox_->setImage(ui::Image::named(kCheckedImage));
  checkBox_->addTarget(ui::ControlEvent::TouchUpInside, [self](ui::Control&) {
    if (auto footer = self()) footer->checkBoxClick();
  });
  addSubview(checkBox_);

  const double boxWidth = checkBox_->frame().size.width;
  auto agree = std::make_shared<ui::Label>(ui::Rect{boxWidth + 30, 0, 120, 40});
  agree->setText(kAgreeText);
  agree->setFont(ui::Font::system(16));
  agree->setTextColor(ui::Color::black());
  agree->setBackgroundColor(ui::Color::clear());
  addSubview(agree);

  // With a box 22 wide the agreement text starts at 52 and is 120 wide, so the link starts right
  // at its end: 22 + 120 + 30 = 172.
  const double linkX = boxWidth + agree->frame().size.width + 30;
  auto underline = std::make_shared<ui::View>(ui::Rect{linkX, 27, 66, 1});
  underline->setBackgroundColor(kLink);
  addSubview(underline);

  protocolLabel_ = std::make_shared<ui::Label>(ui::Rect{linkX, 0, 80, 40});
  protocolLabel_->setText(kProtocolText);
  protocolLabel_->setFont(ui::Font::system(16));
  protocolLabel_->setTextColor(kLink);
  protocolLabel_->setBackgroundColor(ui::Color::clear());
  // The link is a plain label, so it has to accept touches for the recognizer to be of use.
  protocolLabel_->setUserInteractionEnabled(true);
  protocolLabel_->addGestureRecognizer(
      std::make_shared<ui::TapGestureRecognizer>([self](ui::GestureRecognizer&) {
        if (auto footer = self()) footer->getUserProtocol();
      }));
  addSubview(protocolLabel_);

  // Leaves 15 points on both sides, so 320 gives a button of 290, and the flexible width lets it
  // follow the footer.
  button_ = std::make_shared<ui::Button>(ui::Rect{15, 55, width - 30, 40});
  button_->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
  button_->setTitle(kConfirmTitle);
  button_->setTitleColor(ui::Color::white());
  button_->titleLabel()->setFont(ui::Font::boldSystem(18));
  button_->setBackgroundColor(ui::Color::clear());
  button_->setBackgroundImage(ProfileForm::buttonImage("submitbtn@2x.png"));
  button_->addTarget(ui::ControlEvent::TouchUpInside, [self](ui::Control&) {
    if (auto footer = self()) footer->confirmButtonClick();
  });
  addSubview(button_);
}

void RegisterFooterView::checkBoxClick() {
  // Flipped before the block runs, so the block already reads the new state.
  click = !click;
  checkBox_->setImage(ui::Image::named(click ? kCheckedImage : kUncheckedImage));
  if (checkBoxClickBlock) checkBoxClickBlock();
}

void RegisterFooterView::getUserProtocol() {
  if (getUserProtocolBlock) getUserProtocolBlock();
}

// The box is not consulted here; a page that requires consent has to look at click in its block.
void RegisterFooterView::confirmButtonClick() {
  if (confirmButtonBlock) confirmButtonBlock();
}
