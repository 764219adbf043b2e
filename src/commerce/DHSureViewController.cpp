/*
 * Builds a static success page with an icon, two centred lines of text and a custom back arrow.
 * The arrow runs sureBtn, which calls two methods on the wallet controller and then dismisses with
 * animation. That controller is held weakly and has to be passed through setDH beforehand; if it
 * is unset or already gone, the calls are skipped and the page still closes.
 */
#include "src/commerce/DHSureViewController.hpp"

#include "platform/ui/Image.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/Label.hpp"
#include "src/commerce/DHPushViewController.hpp"
#include "src/shell/UIViewControllerNavigationSetup.hpp"

void DHSureViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  setTitle(kTitle);
  view()->setBackgroundColor(ui::Color::fromWhite(0.859));
  const double w = view()->bounds().width();
  // On a view 320 wide the icon starts at x = 120. Both side margins flex, so it stays centred
  // when the view is resized.
  auto icon = std::make_shared<ui::ImageView>(ui::Rect{(w - 80) / 2, 40, 80, 80});
  icon->setImage(ui::Image::named("dhq_icon"));
  icon->setAutoresizingMask(ui::Autoresize::FlexibleLeftMargin | ui::Autoresize::FlexibleRightMargin);
  view()->addSubview(icon);
  auto label = [&](double y, const std::string& text, const ui::Font& font, const ui::Color& colour) {
    auto l = std::make_shared<ui::Label>(ui::Rect{15, y, w - 30, 24});
    l->setText(text);
    l->setFont(font);
    l->setTextColor(colour);
    l->setTextAlignment(ui::TextAlignment::Center);
    l->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
    view()->addSubview(l);
  };
  label(136, kDoneText, ui::Font::boldSystem(18), ui::Color::black());
  label(166, kDoneDetail, ui::Font::system(13), ui::Color::gray());
  // shared_from_this throws unless a shared_ptr already owns the screen. Capturing a weak pointer
  // keeps the stored arrow handler from holding the screen alive.
  std::weak_ptr<DHSureViewController> weak = std::static_pointer_cast<DHSureViewController>(shared_from_this());
  // The back arrow closes the add-coupon screens at once, the wallet reloaded.
  UIViewControllerNavigationSetup::setupCustomBackBarButtonItemWithTarget(*this, [weak] {
    if (auto self = weak.lock()) self->sureBtn();
  });
}

void DHSureViewController::sureBtn() {
  if (auto wallet = DH()) {
    wallet->ifD();
    wallet->createD();
  }
  dismissViewController(true);
}
