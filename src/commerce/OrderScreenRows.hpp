#pragma once

#include <memory>

#include "platform/ui/Label.hpp"
#include "platform/ui/TableView.hpp"
#include "src/commerce/NewOrderModel.hpp"
#include "src/commerce/OrderBaseTableViewCell.hpp"

// What the order list, the order details and the logistics screen share in drawing an order.
namespace order_rows {

// A colour of 0-255 components.
ui::Color rgb(int r, int g, int b);
// The width rows are laid out for: the screen's.
double rowWidth();
// Background of the order screens: (230, 230, 238).
ui::Color background();
// The row of the order's last computed layout, filled with the order; an empty cell for a row
// outside the layout.
std::shared_ptr<ui::TableViewCell> cell(const std::shared_ptr<NewOrderModel>& order, const ui::IndexPath& path,
                                        std::weak_ptr<PushFromOrderContainerView> delegate = {});
// The height of that row, 0 outside the layout.
double height(const NewOrderModel& order, int row);
// The 80-point header of the details and logistics screens: the band, a picture at `image`
// and three white labels 200 points wide at x 92 (top, centre, bottom).
struct Header {
  std::shared_ptr<ui::View> view;
  std::shared_ptr<ui::ImageView> image;
  std::shared_ptr<ui::Label> top, centre, bottom;
};
Header header(double width, const ui::Rect& image);

}  // namespace order_rows
