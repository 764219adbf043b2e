/*
 * Builds a page with a logo and a version line, and opens an alert with configured values when the
 * logo is held down. loadView makes the views that viewDidLoad then fills and wires, so it has to
 * run first. The alert's text is read from the bundle again for each new alert; only the alert
 * itself is kept between presses.
 */
#include "src/library/AboutUsUIViewController.hpp"

#include <iostream>

#include "platform/foundation/AppHome.hpp"
#include "platform/foundation/Files.hpp"
#include "platform/foundation/PropertyList.hpp"
#include "platform/ui/LongPressGestureRecognizer.hpp"
#include "platform/ui/Screen.hpp"
#include "src/kit/BPView.hpp"
#include "src/service/ZEVO_GetAppInfo.hpp"

namespace {

constexpr double kLogoSide = 100;
constexpr double kLogoTop = 60;

}  // namespace

void AboutUsUIViewController::loadView() {
  // The page's own layout: the logo, the version under it, both centred.
  auto root = std::make_shared<ui::View>(ui::Screen::bounds());
  root->setBackgroundColor(ui::Color::white());
  const double width = root->bounds().width();
  logeImageView_ = std::make_shared<ui::ImageView>(ui::Image::named(kLogoImage));
  // Centred across: on a screen 320 wide the logo starts at (320 - 100) / 2 = 110. The label below
  // it starts at 60 + 100 + 16 = 176.
  logeImageView_->setFrame({(width - kLogoSide) / 2, kLogoTop, kLogoSide, kLogoSide});
  root->addSubview(logeImageView_);
  banbenLabel_ = std::make_shared<ui::Label>(ui::Rect{0, kLogoTop + kLogoSide + 16, width, 24});
  banbenLabel_->setTextAlignment(ui::TextAlignment::Center);
  banbenLabel_->setFont(ui::Font::system(15));
  banbenLabel_->setTextColor(ui::Color::fromWhite(0.333));
  root->addSubview(banbenLabel_);
  setView(root);
}

void AboutUsUIViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  setTitle(kTitle);
  char text[128];
  std::snprintf(text, sizeof text, kVersionFormat, ZEVO_GetAppInfo::getAppVersion().c_str());
  banbenLabel_->setText(text);
  const ui::Rect screen = ui::Screen::bounds();
  auto line = ui::make<BPLine>(ui::Rect{(screen.width() - kLineWidth) / 2, screen.height() - kLineBottomOffset,
                                        kLineWidth, 1});
  view()->addSubview(line);
  logeImageView_->setUserInteractionEnabled(true);
  // This controller holds the logo and the logo its recognizer, so a strong capture would close a
  // cycle.
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  auto press = std::make_shared<ui::LongPressGestureRecognizer>([weak](ui::GestureRecognizer& gesture) {
    // One press can report several states; only its start opens the alert.
    if (gesture.state() != ui::GestureState::Began) return;
    if (auto self = std::static_pointer_cast<AboutUsUIViewController>(weak.lock())) self->longPressToDo();
  });
  press->minimumPressDuration = kMinimumPress;
  logeImageView_->addGestureRecognizer(press);
}

std::string AboutUsUIViewController::identifierText() {
  // Without a readable dictionary the lookups run on an empty object, so each value is empty and
  // the four labels still show.
  auto config = fnd::plist::readStored(fnd::AppHome::bundleResource("config.plist"), fnd::plist::Shape::Dictionary)
                    .value_or(fnd::Json::object());
  auto channel = fnd::readFile(fnd::AppHome::bundleResource("resourcechanel.dat"));
  auto value = [&](const char* key) { return fnd::json::string(config, key).value_or(""); };
  return "appid:" + value("appid") + "\nchanelid:" + (channel ? channel.value() : std::string()) +
         "\ndevid:" + value("devid") + "\nnetserver:" + value("netserver");
}

void AboutUsUIViewController::longPressToDo() {
  // The pointer stays set after a dismissal, so visibility is tested too: a press while the alert
  // is up does nothing, a later one makes a new alert.
  if (myAlertView_ && myAlertView_->isVisible()) return;
  myAlertView_ = ui::AlertView::make(kAlertTitle, identifierText(), "确定");
  myAlertView_->onDidDismiss = [](int) { std::clog << "关于: 标识信息已关闭\n"; };
  myAlertView_->show();
}
