/*
 * Offers the built-in avatars as a grid of buttons and remembers which one was pressed. A button's
 * tag carries its number from viewDidLoad to selectImage, which stores the choice, runs
 * changeImageBlock and closes the screen. currentImage reads the same stored number, so other
 * screens can show the avatar without knowing the picker.
 */
#include "src/account/ChangeHeaderImageController.hpp"

#include "platform/foundation/UserDefaults.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/Window.hpp"

ui::ImageRef ChangeHeaderImageController::imageForChoice(long long choice) {
  return ui::Image::named("DefaultHeaderImage" + std::to_string(choice));
}

ui::ImageRef ChangeHeaderImageController::currentImage(const std::string& fallback) {
  auto image = imageForChoice(fnd::UserDefaults::standard().integerForKey(kHeaderImageKey));
  // A stored number without a picture gives null here, and the fallback takes its place.
  return image ? image : ui::Image::named(fallback);
}

void ChangeHeaderImageController::viewDidLoad() {
  UserCenterRootViewController::viewDidLoad();
  setTitle(kTitle);
  // Laid out in the view's own space: below an opaque navigation bar the view starts lower in
  // the window, and the panel still starts 10 points into it.
  const ui::Rect frame = view()->bounds();
  auto background = std::make_shared<ui::View>(frame);
  background->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
  background->setBackgroundColor(ui::Color::rgba(0.94, 0.94, 0.94, 1));
  view()->addSubview(background);

  auto panel = std::make_shared<ui::View>(
      ui::Rect{frame.origin.x + 10, frame.origin.y + 10, frame.size.width - 20, 200});
  panel->setBackgroundColor(ui::Color::white());
  panel->layer().borderWidth = 1;
  panel->layer().borderColor = ui::Color::gray();
  panel->layer().cornerRadius = 8;
  background->addSubview(panel);

  auto window = ui::Application::shared().keyWindow();
  const double width = window ? window->bounds().size.width : frame.size.width;
  // The 296 is three buttons of 84, the panel's 10 points on either side and 12 points inside each
  // edge. At a width of 320 the gap is 12 and the columns start at 12, 108 and 204, so the last
  // button ends at 288 in a panel 300 wide.
  const double gap = (width - 296) / 2;
  const double columns[3] = {12, 96 + gap, 180 + 2 * gap};
  // With the view's origin at zero this is 10, used inside the panel as its upper margin: the rows
  // start at 10 and 104, and the second ends at 188 of 200.
  const double top = panel->frame().origin.y;
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  for (int i = 0; i < 6; ++i) {
    auto button = std::make_shared<ui::Button>(
        ui::Rect{columns[i % 3], top + (i / 3) * 94.0, kButtonSize, kButtonSize});
    button->setTag(kFirstButtonTag + i);
    button->layer().cornerRadius = 8;
    button->layer().borderWidth = 0.3;
    button->layer().borderColor = ui::Color::gray();
    button->setClipsToBounds(true);
    button->setBackgroundImage(imageForChoice(i + 1));
    button->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control& control) {
      if (auto self = std::static_pointer_cast<ChangeHeaderImageController>(weak.lock()))
        self->selectImage(static_cast<const ui::Button&>(control));
    });
    panel->addSubview(button);
    buttons_[static_cast<std::size_t>(i)] = button;
  }
}

void ChangeHeaderImageController::selectImage(const ui::Button& button) {
  // Undoes the tag's offset: the fourth button has tag 103 and gives choice 4.
  const int choice = button.tag() - kFirstButtonTag + 1;
  if (choice >= 1 && choice <= 6) {
    // Saved with the defaults' regular saving: the choice is no secret and can wait.
    fnd::UserDefaults::standard().setInteger(kHeaderImageKey, choice);
    // Runs after the choice is stored, so a block that calls currentImage already gets the new
    // picture.
    if (changeImageBlock) changeImageBlock();
  }
  // Closes the picker even when the tag was out of range and nothing was stored.
  leftBarAction();
}

void ChangeHeaderImageController::leftBarAction() {
  UserCenterRootViewController::leftBarAction();
  if (auto navigation = navigationController()) navigation->popViewController(true);
}
