/*
 * Fills a two-section table from one order and a header that names its courier. Section 0 leaves
 * its rows to order_rows, and section 1 is a title row followed by one row per entry of
 * wuliuInfos. The row count, cell and height methods must agree on that layout, because the title
 * shifts the entries by one. viewDidLoad builds the table and makes this screen its data source
 * and delegate.
 */
#include "src/commerce/WuLiuInfoViewController.hpp"

#include "platform/ui/ClassRegistry.hpp"
#include "src/commerce/CommerceRequest.hpp"
#include "src/commerce/OrderInfoCells.hpp"
#include "src/commerce/OrderScreenRows.hpp"
#include "src/shell/UIViewControllerNavigationSetup.hpp"

ui::ViewControllerRef WuLiuInfoViewController::wuliuInfoVc() {
  return ui::ClassRegistry::makeStoryboardController(kStoryboard, kClassName);
}

void WuLiuInfoViewController::viewDidLoad() {
  // Set ahead of the base class's viewDidLoad, so the value is already in place when that runs.
  setCanAddBaseView(true);
  PersonCenterBaseViewController::viewDidLoad();
  setTitle(kTitle);
  UIViewControllerNavigationSetup::setupCustomBackBarButtonItemWithTarget(*this);
  tableView_ = ui::make<ui::TableView>(view()->bounds());
  tableView_->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
  tableView_->separatorStyle = ui::TableViewCellSeparatorStyle::None;
  tableView_->setBackgroundColor(order_rows::background());
  view()->addSubview(tableView_);
  // shared_from_this yields a base type, so the cast recovers this class, and the two interface
  // pointers below share ownership with it.
  auto self = std::dynamic_pointer_cast<WuLiuInfoViewController>(shared_from_this());
  tableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
  tableView_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
}

int WuLiuInfoViewController::numberOfRowsInSection(ui::TableView&, int section) {
  if (!model_) return 0;
  if (section == 0) return model_->cellRowNumFromType();
  // The extra row is the title: three entries give four rows, and an order without entries still
  // shows the title.
  return 1 + static_cast<int>(model_->wuliuInfos.size());
}

std::shared_ptr<ui::TableViewCell> WuLiuInfoViewController::cellForRowAtIndexPath(ui::TableView&,
                                                                                  const ui::IndexPath& path) {
  if (path.section == 0) return order_rows::cell(model_, path);
  if (path.row == 0) {
    auto title = std::dynamic_pointer_cast<OrderInfoTableViewCell1>(
        OrderBaseTableViewCell::loadFromNib(NewOrderModel::kTitleRow));
    title->titleLabel->setText(kTimelineTitle);
    return title;
  }
  auto entry = OrderBaseTableViewCell::loadFromNib("WuLiuInfoTableViewCell2");
  // The path goes on unchanged, so its row still counts the title row.
  entry->fillContent(model_, path);
  return entry;
}

double WuLiuInfoViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) {
  if (!model_) return 0;
  if (path.section == 0) return order_rows::height(*model_, path.row);
  if (path.row == 0) return 44;
  // Row 1 is entry 0. A row past the last entry gets height 0 instead of reading outside the list.
  const auto index = static_cast<std::size_t>(path.row - 1);
  if (index >= model_->wuliuInfos.size()) return 0;
  // The height follows the entry's text, with 37 points added to the measured label.
  return caculateLabelHeight(model_->wuliuInfos[index]->descriptionMes) + 37;
}

ui::ViewRef WuLiuInfoViewController::viewForHeaderInSection(ui::TableView& table, int section) {
  // Only section 0 has a header, in step with heightForHeaderInSection, which gives the other
  // section no height.
  if (section != 0 || !model_) return nullptr;
  auto h = order_rows::header(table.bounds().size.width, {23, 11, 62, 62});
  h.image->setImage(ui::Image::named("yfk_icon"));
  // The labels are replaced each time the table asks for the header, so they refer to the one
  // built last.
  toplabel = h.top;
  centerLabel = h.centre;
  bottomLabel = h.bottom;
  // The waybill's company and number as text, whether the service sends them as text or as numbers.
  const std::string company = commerce_request::text(model_->wayBillInfo, "company");
  // An empty company name falls back to a general word for courier.
  toplabel->setText(company.empty() ? "快递" : company);
  centerLabel->setText("运单编号 : " + commerce_request::text(model_->wayBillInfo, "wayBillNo"));
  bottomLabel->setText("物流状态 : " + NewOrderModel::stateText(model_->status));
  return h.view;
}
