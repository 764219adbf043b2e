/*
 * Builds a header strip over the full key window width, with a background picture, a title at the
 * left and two buttons sharing the right end. Neither button is hidden here, so the code that uses
 * the header decides which one shows. A tap leaves the view only as a notification on the default
 * center, so the header needs no reference to its list.
 */
#include "src/library/SearchViews.hpp"

#include "platform/foundation/NotificationCenter.hpp"
#include "src/library/KeyWindow.hpp"

SearchViews::SearchViews(std::optional<std::string> leftLabel, std::optional<std::string> /*rightLabel*/)
    : ui::View({0, 0, keyWindowWidth(), kHeight}), leftText_(std::move(leftLabel)) {}

void SearchViews::setUp() {
  ui::View::setUp();
  const double w = bounds().width();
  background_ = ui::make<ui::ImageView>(bounds());
  background_->setImage(ui::Image::named("reci.png"));
  background_->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
  addSubview(background_);

  titleLabel_ = ui::make<ui::Label>(ui::Rect{10, 0, 160, kHeight});
  titleLabel_->setFont(ui::Font::system(12));
  titleLabel_->setTextColor(ui::Color::white());
  titleLabel_->setBackgroundColor(ui::Color::clear());
  titleLabel_->setText(leftText_.value_or(""));
  addSubview(titleLabel_);

  // Both button frames come from the width at set-up. At w = 320 this one spans x 296 to 310 and
  // the clear button 275 to 315, so they overlap, and the later-added clear button lies on top
  // while both show.
  refreshButton_ = ui::make<ui::Button>(ui::Rect{w - 24, (kHeight - 14) / 2, 14, 14});
  refreshButton_->setImage(ui::Image::named("refresh@2x"));
  refreshButton_->addTarget(ui::ControlEvent::TouchUpInside, [](ui::Control&) {
    fnd::NotificationCenter::defaultCenter().post(kRefreshNotification);
  });
  addSubview(refreshButton_);

  clearButton_ = ui::make<ui::Button>(ui::Rect{w - 45, (kHeight - 20) / 2, 40, 20});
  clearButton_->setTitle(kClearTitle);
  clearButton_->setTitleColor(ui::Color::white());
  clearButton_->titleLabel()->setFont(ui::Font::boldSystem(12));
  clearButton_->addTarget(ui::ControlEvent::TouchUpInside, [](ui::Control&) {
    fnd::NotificationCenter::defaultCenter().post(kClearNotification);
  });
  addSubview(clearButton_);
}
