#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/View.hpp"
#include "platform/ui/ViewController.hpp"

// What the wallet screens share: the amounts they show and the pieces of their layout.
namespace wallet {

inline constexpr const char* kUsageNote = "*晶币只限悦瞳4G使用：";
inline constexpr const char* kRate = "1元=100晶币";
inline constexpr const char* kRulesTitle = "《晶币使用规则》";
inline const ui::Color kBackground = ui::Color::fromWhite(0.94);
inline const ui::Color kOrange = ui::Color::rgba(0.93, 0.40, 0.10, 1);

// The whole number a typed amount stands for, as decimal text: leading blanks and a sign are
// read, then digits up to the first other character; "0" when there are none. Any length is
// kept exact, so a long number is never wrapped or cut.
std::string integerText(const std::string& typed);
// The 晶币 an amount in yuan buys (100 to the yuan), as decimal text.
std::string coinsText(const std::string& yuan);

// The note, the rate and the rules button at the left and right of one row of `width`.
std::shared_ptr<ui::View> rulesRow(double y, double width, int rulesTag, std::function<void()> openRules);
// A label in the given font and colour, clear background.
std::shared_ptr<ui::Label> label(const ui::Rect& frame, const std::string& text, const ui::Font& font,
                                 const ui::Color& colour = ui::Color::black());
// A button whose touch runs `action` with its tag.
std::shared_ptr<ui::Button> button(const ui::Rect& frame, int tag, std::function<void(int tag)> action);
// Pushes the screen onto the navigation stack of `from`, animated.
void push(ui::ViewController& from, const ui::ViewControllerRef& screen);

}  // namespace wallet
