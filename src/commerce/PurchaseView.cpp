/*
 * Lays out a card with a price line, a description and a button, and passes taps on to the host's
 * block. setUp creates the views with default texts, so the accessors return null until it has
 * run; after that the host can put its own texts into the labels they return.
 */
#include "src/commerce/PurchaseView.hpp"

namespace {

// `grey` runs from 0 for black to 1 for white, so the heading's 0.2 is darker than the
// description's 0.6.
std::shared_ptr<ui::Label> panelLabel(const ui::Rect& frame, double size, double grey, const char* text) {
  auto label = std::make_shared<ui::Label>(frame);
  label->setFont(ui::Font::system(size));
  label->setTextColor(ui::Color::fromWhite(grey));
  label->setTextAlignment(ui::TextAlignment::Left);
  label->setBackgroundColor(ui::Color::clear());
  label->setText(text);
  return label;
}

}  // namespace

void PurchaseView::setUp() {
  TWView::setUp();
  setBackgroundColor(ui::Color::fromWhite(0.94));
  // The negative origin makes the card start 20 left of and 15 above the panel's own corner; it
  // ends at 258, 129 in the panel's coordinates.
  cardView_ = std::make_shared<ui::View>(ui::Rect{-20, -15, 278, 144});
  cardView_->setBackgroundColor(ui::Color::white());
  cardView_->layer().borderWidth = 2;
  cardView_->layer().borderColor = ui::Color::fromWhite(0.89);
  cardView_->layer().cornerRadius = 3;
  addSubview(cardView_);

  buyLab_ = panelLabel({12, 10, 300, 20}, 16, 0.2, kDefaultBuyText);
  cardView_->addSubview(buyLab_);
  contentLab_ = panelLabel({12, 35, 255, 44}, 12, 0.6, kDefaultContentText);
  // Zero lifts the limit on lines, though the frame stays 44 high.
  contentLab_->setNumberOfLines(0);
  cardView_->addSubview(contentLab_);

  button_ = std::make_shared<ui::Button>(ui::Rect{82, 102, 105, 30});
  button_->setBackgroundImage(ui::Image::named(kButtonImage));
  button_->setTitle(kBuyTitle);
  button_->titleLabel()->setFont(ui::Font::boldSystem(18));
  button_->setTitleColor(ui::Color::white());
  button_->setBackgroundColor(ui::Color::clear());
  // A weak pointer, since the panel owns the card, the card the button, and the button this
  // closure.
  std::weak_ptr<PurchaseView> weak = std::static_pointer_cast<PurchaseView>(shared_from_this());
  button_->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->BuyOrLogin();
  });
  cardView_->addSubview(button_);
}

void PurchaseView::BuyOrLogin() {
  if (clickPurchaseView_) clickPurchaseView_();
}
