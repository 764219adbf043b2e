/*
 * Builds the parts that the order screens share: the background colour, the cells and heights of
 * an order's layout, and the picture header. cell and height read the order's parallel lists by
 * row index, and both tolerate an index outside them.
 */
#include "src/commerce/OrderScreenRows.hpp"

#include "platform/ui/Screen.hpp"

namespace order_rows {

// The division by 255.0 is done in floating point; 230 becomes about 0.902, where whole-number
// division would give 0.
ui::Color rgb(int r, int g, int b) {
  return ui::Color::rgba(r / 255.0, g / 255.0, b / 255.0);
}

double rowWidth() {
  return ui::Screen::bounds().size.width;
}

ui::Color background() {
  return rgb(230, 230, 238);
}

std::shared_ptr<ui::TableViewCell> cell(const std::shared_ptr<NewOrderModel>& order, const ui::IndexPath& path,
                                        std::weak_ptr<PushFromOrderContainerView> delegate) {
  std::shared_ptr<OrderBaseTableViewCell> row;
  if (order && path.row >= 0 && static_cast<std::size_t>(path.row) < order->cellIdentifiters.size())
    row = OrderBaseTableViewCell::loadFromNib(order->cellIdentifiters[static_cast<std::size_t>(path.row)]);
  // Reached for a null order, a row outside the layout or a row that could not be loaded. The
  // table still gets a cell, just an empty one.
  if (!row) return ui::make<ui::TableViewCell>();
  row->setDelegate(std::move(delegate));
  row->fillContent(order, path);
  row->selectionStyle = ui::TableViewCellSelectionStyle::None;
  return row;
}

double height(const NewOrderModel& order, int row) {
  // The negative check comes first, because the cast would turn -1 into a huge index.
  if (row < 0 || static_cast<std::size_t>(row) >= order.cellHeights.size()) return 0;
  return order.cellHeights[static_cast<std::size_t>(row)];
}

Header header(double width, const ui::Rect& imageFrame) {
  Header h;
  h.view = std::make_shared<ui::View>(ui::Rect{0, 0, width, 80});
  auto band = std::make_shared<ui::ImageView>(h.view->bounds());
  band->setImage(ui::Image::named("yfk_text_bg"));
  band->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
  h.view->addSubview(band);
  h.image = std::make_shared<ui::ImageView>(imageFrame);
  h.view->addSubview(h.image);
  // Adds one white label to the header. The three calls below stack them at y 14 to 29, 36 to 50
  // and 54 to 68, inside the 80-point band.
  auto label = [&](double y, double height, const ui::Font& font) {
    auto l = std::make_shared<ui::Label>(ui::Rect{92, y, 200, height});
    l->setFont(font);
    l->setTextColor(ui::Color::white());
    l->setBackgroundColor(ui::Color::clear());
    h.view->addSubview(l);
    return l;
  };
  h.top = label(14, 15, ui::Font::boldSystem(15));
  h.centre = label(36, 14, ui::Font::boldSystem(13));
  h.bottom = label(54, 14, ui::Font::boldSystem(13));
  return h;
}

}  // namespace order_rows
