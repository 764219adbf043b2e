/*
 * Builds a download row in code: four subviews are laid out for the base size, added to the view
 * and then stored as its outlets, which whoever shows the download can fill in. The texts and the
 * progress are left unset here.
 */
#include "src/download/DownLoadCellView.hpp"

DownLoadCellView::DownLoadCellView(const ui::Rect& frame) : ui::View(frame) {}

std::shared_ptr<DownLoadCellView> DownLoadCellView::loadFromNib() {
  auto view = ui::make<DownLoadCellView>(ui::Rect{0, 0, kWidth, kHeight});
  view->setBackgroundColor(ui::Color::white());
  view->setAutoresizingMask(ui::Autoresize::FlexibleWidth);

  auto title = ui::make<ui::Label>(ui::Rect{10, 8, 230, 20});
  title->setFont(ui::Font::system(15));
  title->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
  view->addSubview(title);

  auto progress = ui::make<ui::ProgressView>(ui::ProgressView::Style::Default);
  progress->setFrame(ui::Rect{10, 40, 180, 2});
  progress->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
  view->addSubview(progress);

  auto percent = ui::make<ui::Label>(ui::Rect{196, 32, 50, 18});
  percent->setFont(ui::Font::system(12));
  percent->setTextColor(ui::Color::gray());
  percent->setTextAlignment(ui::TextAlignment::Right);
  // The title and the bar take up extra width while the percentage and the button keep their
  // distance from the right edge: in a row 400 wide, the button moves from x 256 to 336.
  percent->setAutoresizingMask(ui::Autoresize::FlexibleLeftMargin);
  view->addSubview(percent);

  auto pause = ui::make<ui::Button>(ui::Rect{256, 13, 54, 34}, ui::ButtonType::Custom);
  pause->setAutoresizingMask(ui::Autoresize::FlexibleLeftMargin);
  view->addSubview(pause);

  view->setLb_title(std::move(title));
  view->setProView(std::move(progress));
  view->setLb_percent(std::move(percent));
  view->setBt_pause(std::move(pause));
  return view;
}
