/*
 * Requests a list of help entries, keeps it as a JSON array in cellData_ and serves it to a table
 * as rows of title and description. The screen is the table's data source and delegate, and row
 * count, cells and heights are all read from cellData_. Each reply replaces the list as a whole
 * and is followed by a reload.
 */
#include "src/home/MasterHelpViewController.hpp"

#include "platform/ui/BarButtonItem.hpp"
#include "platform/ui/NavigationBar.hpp"
#include "platform/ui/NavigationController.hpp"
#include "src/datacenter/ContentIndexRequest.hpp"
#include "src/library/HelpCenterTableCell.hpp"
#include "src/model/RecordValue.hpp"
#include "src/shell/UIViewControllerNavigationSetup.hpp"
#include "src/shell/rotateNaviViewController.hpp"
#include "src/support/UIDeviceDeviceInfo.hpp"

namespace {

// 240.0 makes this a floating division, about 0.94; with two integers it would give 0.
const ui::Color kHelpBackground = ui::Color::fromWhite(240.0 / 255);
// The bar's own text colour: this client's bars are light, so white text would not show.
const ui::Color kHelpBarText = rotateNaviViewController::titleColor();

}  // namespace

void MasterHelpViewController::viewDidLoad() {
  ZEVO_BaseViewController::viewDidLoad();
  // Sent before the views exist. Should the reply come first, notifyTableDataChanged finds no
  // table and skips the reload, and the table reads the stored list once it is made.
  getHelpCenterData();
  initHelpDetails();
}

void MasterHelpViewController::getHelpCenterData() {
  std::weak_ptr<MasterHelpViewController> weak =
      std::static_pointer_cast<MasterHelpViewController>(shared_from_this());
  ContentIndexRequest::send(
      ContentIndexRequest::sectionParams(kHelpPath),
      [weak](const fnd::Json& reply) {
        auto self = weak.lock();
        // The request does not keep the screen alive, so a reply that comes after the screen is
        // gone is dropped.
        if (!self) return;
        // Only a list is taken: a reply without one leaves the table empty.
        const fnd::Json& data = record::at(reply, "data");
        self->cellData_ = data.is_array() ? data : fnd::Json::array();
        // Follows the assignment at once, so that the table does not go on with the row count of
        // the old list.
        self->notifyTableDataChanged();
      },
      // The data centre reports a request that got no answer (its HUD and the network
      // alert) only to a caller that listens for the failure; the table stays empty.
      [](const std::optional<ServiceError>&) {});
}

void MasterHelpViewController::initHelpDetails() {
  view()->setBackgroundColor(kHelpBackground);
  auto navigation = navigationController();
  if (navigation) navigation->setNavigationBarHidden(false, false);
  const bool flat = UIDeviceDeviceInfo::systemVersionAtLeast(7);
  if (flat) {
    // From system version 7 on, a scroll view under the bars would otherwise get extra insets by
    // itself, shifting the rows within the frame set below.
    automaticallyAdjustsScrollViewInsets = false;
    const ui::Rect frame = view()->frame();
    // Sets the origin of the view's own coordinates to zero and keeps its size, so subviews are
    // placed from its top left corner.
    view()->setBounds({0, 0, frame.width(), frame.height()});
    if (navigation) navigation->navigationBar()->setBackgroundImage(nullptr);
  }
  std::weak_ptr<MasterHelpViewController> weak =
      std::static_pointer_cast<MasterHelpViewController>(shared_from_this());

  leftBar_ = ui::make<ui::Button>(ui::Rect{0, 0, 51, 28});
  leftBar_->setTitle(kBackTitle);
  leftBar_->titleLabel()->setFont(ui::Font::system(14));
  // The 5 is the left inset and moves the title away from the button's left edge.
  leftBar_->setTitleEdgeInsets({0, 5, 0, 0});
  leftBar_->setTitleColor(kHelpBarText);
  // Tagged as the standard back button, so that the stack pushing this screen keeps it.
  leftBar_->setTag(UIViewControllerNavigationSetup::kBackButtonTag);
  // This screen holds the button through leftBar_, so a strong capture here would form a cycle and
  // neither would be freed.
  leftBar_->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->back();
  });
  navigationItem()->setLeftBarButtonItem(std::make_shared<ui::BarButtonItem>(leftBar_));

  titleView_ = ui::make<ui::View>(ui::Rect{0, 0, 320, 44});
  titleView_->setBackgroundColor(ui::Color::clear());
  centerLabel_ = ui::make<ui::Label>(ui::Rect{0, 0, 180, 44});
  centerLabel_->setBackgroundColor(ui::Color::clear());
  centerLabel_->setText(kTitle);
  centerLabel_->setTextAlignment(ui::TextAlignment::Center);
  centerLabel_->setFont(ui::Font::boldSystem(20));
  centerLabel_->setTextColor(kHelpBarText);
  centerLabel_->setUserInteractionEnabled(true);
  titleView_->addSubview(centerLabel_);
  // With x = -54 and a width of 11 the arrow lies wholly to the left of titleView_, from -54 to
  // -43. It shows only as long as titleView_ does not clip its subviews.
  leftImageview_ = ui::make<ui::ImageView>(ui::Rect{-54, 10.5, 11, 22});
  leftImageview_->setImage(ui::Image::named("backarrow@2x.png"));
  leftImageview_->layer().cornerRadius = 4;
  titleView_->addSubview(leftImageview_);
  navigationItem()->setTitleView(titleView_);

  ui::Rect frame = view()->frame();
  // Only the local copy is shortened, for the table: a view 568 high gets a table of 548, and the
  // view itself keeps its size.
  if (flat) frame.size.height -= 20;
  tableView_ = ui::make<ui::TableView>(frame);
  tableView_->setBackgroundColor(kHelpBackground);
  auto self = std::static_pointer_cast<MasterHelpViewController>(shared_from_this());
  // Both roles are set before the table joins the view, so its first load already finds its rows
  // and heights.
  tableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
  tableView_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
  view()->addSubview(tableView_);
}

void MasterHelpViewController::notifyTableDataChanged() {
  if (tableView_) tableView_->reloadData();
}

void MasterHelpViewController::back() {
  // Does nothing when the screen is not inside a navigation controller.
  if (auto navigation = navigationController()) navigation->popViewController(true);
}

const fnd::Json& MasterHelpViewController::entryAt(int row) const {
  // The method returns a reference, so the null entry for a row outside the list has to be static;
  // a local one would be gone on return. A reference to a real entry holds only until the next
  // reply replaces cellData_.
  static const fnd::Json kNone;
  if (!cellData_.is_array() || row < 0 || static_cast<std::size_t>(row) >= cellData_.size()) return kNone;
  return cellData_[static_cast<std::size_t>(row)];
}

int MasterHelpViewController::numberOfRowsInSection(ui::TableView&, int) {
  // Anything but a list counts as no rows, the same test that entryAt makes.
  return cellData_.is_array() ? static_cast<int>(cellData_.size()) : 0;
}

std::shared_ptr<ui::TableViewCell> MasterHelpViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                 const ui::IndexPath& path) {
  // There may be no cell to reuse, and one of another class casts to null; either way a new one is
  // made under the same identifier, so it can be reused later.
  auto cell = std::dynamic_pointer_cast<HelpCenterTableCell>(table.dequeueReusableCellWithIdentifier(kCellIdentifier));
  if (!cell) cell = ui::make<HelpCenterTableCell>(ui::TableViewCellStyle::Default, kCellIdentifier);
  const fnd::Json& entry = entryAt(path.row);
  // Both texts are written on every call, with an empty one for a missing field, because a reused
  // cell still holds those of its former row.
  cell->titleLabel()->setText(record::string(entry, "title").value_or(""));
  cell->detailTextView()->setText(record::string(entry, "description").value_or(""));
  cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
  // A row of no height (an entry without a description) shows nothing.
  cell->setClipsToBounds(true);
  return cell;
}

double MasterHelpViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) {
  // Measures the same field that cellForRowAtIndexPath puts in the detail text; if one moves to
  // another field, the other must follow, or the text would be cut off or leave a gap.
  return HelpCenterTableCell::getHeight(record::at(entryAt(path.row), "description"));
}

void MasterHelpViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) {
  // A tap opens nothing; the row is only deselected, so that it does not stay marked as chosen.
  table.deselectRowAtIndexPath(path, true);
}
