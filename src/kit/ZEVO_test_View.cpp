/*
 * Builds a picture and a button in setUp, shows a model through setData, and forwards button taps
 * to showMDViewBlock.
 */
#include "src/kit/ZEVO_test_View.hpp"

void ZEVO_test_View::setUp() {
  ui::View::setUp();
  initSubViews();
  setBackgroundColor(ui::Color::white());
  setUserInteractionEnabled(true);
}

void ZEVO_test_View::initSubViews() {
  const ui::Rect b = bounds();
  // Each side is a quarter of the view's: 400 by 800 gives a 100 by 200 picture.
  img_bgimage_ = std::make_shared<TWImageView>(ui::Rect{0, 0, b.width() / 4, b.height() / 4});
  addSubview(img_bgimage_);

  auto button = std::make_shared<ui::Button>(showDrawerFrame(), ui::ButtonType::System);
  button_ = button;
  button->setTitle(kShowDrawerTitle, ui::ControlState::Normal);
  // The view tree holds the button and the button its handler, so a strong capture would form a
  // cycle.
  std::weak_ptr<ui::View> weak = weak_from_this();
  button->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
    if (auto self = std::static_pointer_cast<ZEVO_test_View>(weak.lock())) self->tap();
  });
  addSubview(button);
}

void ZEVO_test_View::tap() {
  if (showMDViewBlock) showMDViewBlock();
}

void ZEVO_test_View::setData(const std::shared_ptr<ZEVO_test_Model>& model) {
  // A missing model or field shows nothing in its place.
  if (txt_title_) txt_title_->setText(model ? model->txt_title.value_or("") : "");
  // The picture view is used unchecked, so setUp must have run first.
  img_bgimage_->setImageWithURL(model ? model->img_bgimage.value_or("") : "");
}

std::shared_ptr<ZEVO_ViewController_Model> ZEVO_test_View::getModel() const {
  auto model = std::make_shared<ZEVO_test_Model>();
  // Without a text view the title stays unset; the picture URL is not reported back.
  if (txt_title_) model->txt_title = txt_title_->text();
  return model;
}
