/*
 * Builds the bar out of subviews: createMyNavigationBarWithBgImageName sets the grey and calls the
 * title and button helpers. The helpers add views and remove none, so a second call would stack
 * another set on the first.
 */
#include "src/shell/MyNavigationBar.hpp"

#include "platform/ui/Image.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/Label.hpp"

void MyNavigationBar::createMyNavigationBarWithBgImageName(const std::string& /*bgImageName*/,
                                                           const std::string& title,
                                                           const std::string& leftBtnImageName,
                                                           const std::string& leftBtnTitle,
                                                           const std::string& rightBtnImageName,
                                                           const std::string& rightBtnTitle, Action action) {
  setBackgroundColor(ui::Color::rgba(0.89, 0.89, 0.89, 1.0));
  if (!title.empty()) createTitleLabelWithTitle(title);
  // The left button is made even without a title, since its picture may be all it shows; the right
  // one depends on its title alone.
  createBBIWithBBIBgImageName(leftBtnImageName, leftBtnTitle, true, action);
  if (!rightBtnTitle.empty()) createBBIWithBBIBgImageName(rightBtnImageName, rightBtnTitle, false, action);
}

void MyNavigationBar::createBgImageViewWithImageName(const std::string& name) {
  // A view added later lies on top, so a background has to be added before the title and the
  // buttons.
  auto imageView = std::make_shared<ui::ImageView>(bounds());
  imageView->setImage(ui::Image::named(name));
  addSubview(imageView);
}

void MyNavigationBar::createTitleLabelWithTitle(const std::string& title) {
  // Leaves 100 on each side for the buttons: a bar 320 wide gives a title 120 wide.
  auto label = std::make_shared<ui::Label>(ui::Rect{100, 0, bounds().width() - 200, 44});
  label->setTextAlignment(ui::TextAlignment::Center);
  label->setFont(ui::Font::boldSystem(19));
  label->setTextColor(ui::Color::black());
  label->setText(title);
  addSubview(label);
}

void MyNavigationBar::createBBIWithBBIBgImageName(const std::string& imageName, const std::string& title,
                                                  bool isLeft, Action action) {
  // The right button keeps a margin of 10: in a bar 320 wide it runs from 266 to 310.
  ui::Rect frame = isLeft ? ui::Rect{20, 10, 13, 24} : ui::Rect{bounds().width() - 54, 7, 44, 30};
  auto button = std::make_shared<ui::Button>(frame);
  button->setBackgroundImage(ui::Image::named(imageName));
  button->setTitle(title);
  button->setTitleColor(ui::Color::black());
  button->titleLabel()->setFont(ui::Font::system(15));
  button->setTag(isLeft ? kLeftTag : kRightTag);
  // Calling an empty std::function throws, so without an action the button gets no target.
  if (action) {
    button->addTarget(ui::ControlEvent::TouchUpInside,
                      [action](ui::Control& control) { action(static_cast<ui::Button&>(control)); });
  }
  addSubview(button);
}
