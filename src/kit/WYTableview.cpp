/*
 * Serves as its own data source and delegate, so titles_ and rowDex_ feed the cells and a tap
 * comes back to the list itself. It starts at height 0; animateTableView opens it to
 * tableViewHeight_ and displayAnimateTableView closes it. setUp must run before a cell is asked
 * for, since it registers the cell class and connects the list to itself.
 */
#include "src/kit/WYTableview.hpp"

#include <cstdio>

#include "platform/ui/Screen.hpp"

const std::shared_ptr<ui::Label>& WYTableViewCell::menuLable() {
  if (!menuLable_) {
    menuLable_ = std::make_shared<ui::Label>(ui::Rect{10, 5, 60, 25});
    menuLable_->setTextColor(ui::Color::gray());
    menuLable_->setTextAlignment(ui::TextAlignment::Left);
    menuLable_->setBackgroundColor(ui::Color::white());
    menuLable_->setFont(ui::Font::system(14));
  }
  return menuLable_;
}

// On a screen 320 wide the left edge falls at 130. The height of 0 keeps the list closed until
// animateTableView.
WYTableview::WYTableview(std::vector<std::string> titles, double /*originX*/, int rowIndex)
    : ui::TableView({(ui::Screen::bounds().width() - 60) / 2, 66, 65, 0}, ui::TableViewStyle::Plain),
      rowDex_(rowIndex) {
  setTableviewMutableArray(std::move(titles));
}

void WYTableview::setUp() {
  ui::TableView::setUp();
  separatorStyle = ui::TableViewCellSeparatorStyle::None;
  registerClass<WYTableViewCell>("cell");
  // Done here and not in the constructor, where shared_from_this can't be used yet. The references
  // are weak so that the list doesn't keep itself alive.
  auto self = std::static_pointer_cast<WYTableview>(shared_from_this());
  setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  setBackgroundColor(ui::Color::white());
  setRowHeight(kRowHeight);
}

void WYTableview::setTableviewMutableArray(std::vector<std::string> titles) {
  titles_ = std::move(titles);
  const int count = static_cast<int>(titles_.size());
  // Three titles give 105; twelve are capped at ten rows, 350. This sets the height to open to and
  // leaves the current frame and the rows on screen as they are.
  tableViewHeight_ = kRowHeight * (count <= kMaxVisibleRows ? count : kMaxVisibleRows);
}

std::shared_ptr<ui::TableViewCell> WYTableview::cellForRowAtIndexPath(ui::TableView& table,
                                                                      const ui::IndexPath& path) {
  // The unchecked cast and the use of cell without a null test rely on setUp having registered
  // WYTableViewCell under "cell".
  auto cell = std::static_pointer_cast<WYTableViewCell>(table.dequeueReusableCellWithIdentifier("cell"));
  const auto& label = cell->menuLable();
  const auto row = static_cast<std::size_t>(path.row);
  label->setText(row < titles_.size() ? titles_[row] : std::string());
  label->setTextColor(path.row == rowDex_ ? ui::Color::red() : ui::Color::gray());
  // A reused cell already carries its label, so it is added just once.
  if (label->superview() != cell->contentView()) cell->contentView()->addSubview(label);
  return cell;
}

void WYTableview::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) {
  // Must change before the reload, because cellForRowAtIndexPath picks the red row from it.
  rowDex_ = path.row;
  // The red mark is on its new row by the time the delegate hears of it.
  reloadData();
  layoutIfNeeded();
  if (auto d = ZVdelegate.lock()) d->ZVTableViewDidSelectRowAtIndexPath(*this, path);
}

void WYTableview::setHeight(double height) {
  const ui::Rect f = frame();
  setFrame({f.x(), f.y(), f.width(), height});
}

void WYTableview::animateTableView() {
  // Starts from 0 even when the list is already open, so a second call replays the opening.
  setHeight(0);
  const double height = tableViewHeight_;
  ui::View::animate(
      kAnimation, [this, height] { setHeight(height); }, [](bool) { std::fprintf(stderr, "动画完成\n"); });
}

// Closes the list, whatever the name suggests; the view stays in place with height 0.
void WYTableview::displayAnimateTableView() {
  ui::View::animate(
      kAnimation, [this] { setHeight(0); }, [](bool) { std::fprintf(stderr, "动画完成\n"); });
}
