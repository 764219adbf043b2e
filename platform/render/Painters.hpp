#pragma once

#include "platform/render/Canvas.hpp"

namespace ui {
class ActivityIndicatorView;
class Button;
class ImageView;
class Label;
class NavigationBar;
class PageControl;
class ProgressHUD;
class ProgressView;
class ScrollView;
class SearchBar;
class Slider;
class Switch;
class TabBar;
class TableViewCell;
class TextField;
class TextView;
}  // namespace ui

// What each kind of view draws of itself, in its own bounds' coordinates, over its background
// and under its subviews.
namespace render {

// Facts of one frame that painters read, and what they report back.
struct PaintState {
  double now = 0;          // seconds of the clock, for what turns with time
  bool animating = false;  // something drawn changes with time alone
};

void paintLabel(Canvas& canvas, const ui::Label& label);
void paintImageView(Canvas& canvas, const ui::ImageView& view, PaintState& state);
// The background image; inside an alert or a sheet, the hairlines between the buttons.
void paintButton(Canvas& canvas, const ui::Button& button, bool inPopup);
void paintTextField(Canvas& canvas, const ui::TextField& field);
// Over a search bar's field: the magnifying glass at its left.
void paintSearchBarGlass(Canvas& canvas, const ui::SearchBar& bar);
void paintTextView(Canvas& canvas, const ui::TextView& view);
void paintSwitch(Canvas& canvas, const ui::Switch& control);
void paintSlider(Canvas& canvas, const ui::Slider& slider);
void paintProgressView(Canvas& canvas, const ui::ProgressView& view);
void paintPageControl(Canvas& canvas, const ui::PageControl& control);
void paintActivityIndicator(Canvas& canvas, const ui::ActivityIndicatorView& view, PaintState& state);
// The dimmed background of a HUD that asks for one.
void paintHUD(Canvas& canvas, const ui::ProgressHUD& hud);
// The pie or ring of a determinate HUD, in its indicator view's bounds.
void paintHUDProgress(Canvas& canvas, const ui::ProgressHUD& hud, const ui::Rect& bounds);

// Bars: the background, the hairline at the edge and the back button's chevron; the tab
// bar's badges go over its buttons.
void paintNavigationBar(Canvas& canvas, const ui::NavigationBar& bar);
void paintTabBar(Canvas& canvas, const ui::TabBar& bar);
void paintTabBarBadges(Canvas& canvas, const ui::TabBar& bar);
// Lists: a cell's selection and accessory, and over its content the separator its table
// asks for; a scroll view's indicators while it moves.
void paintTableViewCell(Canvas& canvas, const ui::TableViewCell& cell);
void paintCellSeparator(Canvas& canvas, const ui::TableViewCell& cell);
void paintScrollIndicators(Canvas& canvas, const ui::ScrollView& view);

}  // namespace render
