/*
 * Works on amounts as text, never as machine numbers, and assembles the small views the wallet
 * screens lay out. An amount passes through integerText, which reduces it to a plain whole number,
 * and coinsText then scales that text. The view helpers return new objects that the caller places
 * in its own hierarchy; rulesRow is itself put together from label and button.
 */
#include "src/commerce/WalletViews.hpp"

#include <cctype>

#include "platform/ui/NavigationController.hpp"

namespace wallet {

std::string integerText(const std::string& typed) {
  std::size_t i = 0;
  while (i < typed.size() && std::isspace(static_cast<unsigned char>(typed[i]))) ++i;
  bool negative = false;
  // The index moves on only when a sign is there, so " -0070x" goes on to lose its zeros and ends
  // as "-70".
  if (i < typed.size() && (typed[i] == '-' || typed[i] == '+')) negative = typed[i++] == '-';
  while (i < typed.size() && typed[i] == '0') ++i;
  std::string digits;
  while (i < typed.size() && std::isdigit(static_cast<unsigned char>(typed[i]))) digits += typed[i++];
  // Zeros alone leave no digits, so "-000" becomes "0" and loses its sign.
  if (digits.empty()) return "0";
  return negative ? "-" + digits : digits;
}

std::string coinsText(const std::string& yuan) {
  const std::string whole = integerText(yuan);
  // Two appended zeros multiply by 100 without arithmetic: "50" gives "5000". Zero is kept apart,
  // since it would otherwise read "000".
  return whole == "0" ? whole : whole + "00";
}

std::shared_ptr<ui::Label> label(const ui::Rect& frame, const std::string& text, const ui::Font& font,
                                 const ui::Color& colour) {
  auto l = std::make_shared<ui::Label>(frame);
  l->setText(text);
  l->setFont(font);
  l->setTextColor(colour);
  l->setBackgroundColor(ui::Color::clear());
  return l;
}

std::shared_ptr<ui::Button> button(const ui::Rect& frame, int tag, std::function<void(int tag)> action) {
  auto b = std::make_shared<ui::Button>(frame);
  b->setTag(tag);
  b->addTarget(ui::ControlEvent::TouchUpInside, [action = std::move(action)](ui::Control& control) {
    if (action) action(control.tag());
  });
  return b;
}

std::shared_ptr<ui::View> rulesRow(double y, double width, int rulesTag, std::function<void()> openRules) {
  auto row = std::make_shared<ui::View>(ui::Rect{0, y, width, 36});
  row->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
  const ui::Font font = ui::Font::system(11);
  row->addSubview(label({8, 0, 144, 36}, kUsageNote, font, ui::Color::gray()));
  row->addSubview(label({152, 0, 66, 36}, kRate, font, kOrange));
  auto rules = button({width - 96, 0, 92, 36}, rulesTag, [openRules = std::move(openRules)](int) {
    if (openRules) openRules();
  });
  rules->setTitle(kRulesTitle);
  rules->setTitleColor(ui::Color::rgba(0.16, 0.42, 0.80, 1));
  rules->titleLabel()->setFont(font);
  // A flexible left margin keeps the button at the right edge when the row widens.
  rules->setAutoresizingMask(ui::Autoresize::FlexibleLeftMargin);
  row->addSubview(rules);
  return row;
}

void push(ui::ViewController& from, const ui::ViewControllerRef& screen) {
  screen->hidesBottomBarWhenPushed = true;
  // Without a navigation controller the call pushes nothing.
  if (auto navigation = from.navigationController()) navigation->pushViewController(screen, true);
}

}  // namespace wallet
