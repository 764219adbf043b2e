/*
 * Lays equally sized cells out in centred rows by section and keeps views just for what is
 * visible. reloadData() asks the data source for counts and header heights, placeSections() turns
 * them into cached vertical positions, and layoutSubviews() recycles cells that left before
 * requesting new ones. Changes of cell size, padding, grid header or width must go through
 * placeSections(), or the positions in sections_ go stale. Selection lives in selected_, apart
 * from the cells, so it survives scrolling.
 */
#include "platform/ui/GridView.hpp"

#include <algorithm>
#include <cmath>

namespace ui {

GridView::GridView(const Rect& frame) : ScrollView(frame) {}

void GridView::setDataSource(std::weak_ptr<GridViewDataSource> dataSource) {
  dataSource_ = std::move(dataSource);
  // Marks the data stale without asking for it: the next layout pass or query reloads, and the old
  // cells stay until then.
  loaded_ = false;
  setNeedsLayout();
}

void GridView::setDelegate(std::weak_ptr<GridViewDelegate> delegate) {
  ScrollView::setDelegate(std::weak_ptr<ScrollViewDelegate>(delegate.lock()));
}

std::shared_ptr<GridViewDelegate> GridView::delegate() const {
  // The downcast is dynamic because the base is virtual; it yields null for a delegate that is not
  // a GridViewDelegate.
  return std::dynamic_pointer_cast<GridViewDelegate>(ScrollView::delegate());
}

void GridView::setCellSize(Size size) {
  if (size == cellSize_) return;
  cellSize_ = size;
  placeSections();
  setNeedsLayout();
}

void GridView::setCellPadding(Size padding) {
  if (padding == padding_) return;
  padding_ = padding;
  placeSections();
  setNeedsLayout();
}

void GridView::setGridHeaderView(ViewRef view) {
  if (view == header_) return;
  if (header_) header_->removeFromSuperview();
  header_ = std::move(view);
  if (header_) addSubview(header_);
  placeSections();
  setNeedsLayout();
}

void GridView::setFrame(const Rect& frame) {
  double old = bounds().width();
  ScrollView::setFrame(frame);
  if (bounds().width() != old) placeSections();  // the columns depend on the width
}

int GridView::numberOfColumns() const {
  double cell = cellSize_.width + padding_.width;
  if (cell <= 0) return 1;
  // n cells need n widths and n - 1 gaps, so one padding is added to the width: 320 wide with
  // cells of 100 and padding 10 gives 330 / 110 = 3. A view too narrow for one cell still gets one
  // column.
  return std::max(1, static_cast<int>(std::floor((bounds().width() + padding_.width) / cell)));
}

// ---- data

void GridView::ensureLoaded() {
  if (!loaded_) reloadData();
}

void GridView::reloadData() {
  // Set first, so a data source that queries the grid during the calls below doesn't start another
  // reload.
  loaded_ = true;
  pressed_.reset();
  for (auto& [path, cell] : std::map(cells_)) recycle(cell);
  cells_.clear();
  for (auto& [s, v] : headers_) v->removeFromSuperview();
  headers_.clear();
  selected_.clear();
  sections_.clear();
  auto ds = dataSource();
  int count = ds ? std::max(0, ds->numberOfSectionsInGridView(*this)) : 0;
  for (int s = 0; s < count; ++s) {
    Section sec;
    sec.items = std::max(0, ds->numberOfItemsInSection(*this, s));
    sec.header = std::max(0.0, ds->heightForHeaderInSection(*this, s));
    sections_.push_back(sec);
  }
  placeSections();
  setNeedsLayout();
}

void GridView::placeSections() {
  double y = header_ ? header_->frame().height() : 0;
  int columns = numberOfColumns();
  for (auto& sec : sections_) {
    sec.y = y;
    // Rounds up: 7 items in 3 columns make (7 + 2) / 3 = 3 rows. With cells 100 high and padding
    // 10 they take 3 * 110 + 10 = 340 below the section header; a section without items takes its
    // header alone.
    int rows = (sec.items + columns - 1) / columns;
    sec.height = sec.header + (rows > 0 ? rows * (cellSize_.height + padding_.height) + padding_.height : 0);
    y += sec.height;
  }
  setContentSize({bounds().width(), y});
}

int GridView::numberOfSections() {
  ensureLoaded();
  return static_cast<int>(sections_.size());
}

int GridView::numberOfItemsInSection(int section) {
  ensureLoaded();
  if (section < 0 || section >= static_cast<int>(sections_.size())) return 0;
  return sections_[static_cast<std::size_t>(section)].items;
}

Rect GridView::rectForItemAtIndexPath(const IndexPath& path) {
  // A section out of range counts 0 items, so this test also guards the index below, and it loads
  // the data first.
  if (path.row < 0 || path.row >= numberOfItemsInSection(path.section)) return {};
  const auto& sec = sections_[static_cast<std::size_t>(path.section)];
  int columns = numberOfColumns();
  double rowWidth = columns * cellSize_.width + (columns - 1) * padding_.width;
  // Centres the row: 350 wide with three cells of 100 and padding 10 leaves (350 - 320) / 2 = 15
  // on the left, so item 4 (column 1, row 1) starts at x = 125. A row wider than the view starts
  // at 0.
  double x0 = std::max(0.0, (bounds().width() - rowWidth) / 2);
  int col = path.row % columns, row = path.row / columns;
  return {x0 + col * (cellSize_.width + padding_.width),
          sec.y + sec.header + padding_.height + row * (cellSize_.height + padding_.height), cellSize_.width,
          cellSize_.height};
}

std::optional<IndexPath> GridView::indexPathForItemAtPoint(Point point) {
  ensureLoaded();
  for (std::size_t s = 0; s < sections_.size(); ++s) {
    const auto& sec = sections_[s];
    if (point.y < sec.y || point.y >= sec.y + sec.height) continue;
    int columns = numberOfColumns();
    double top = sec.y + sec.header + padding_.height;
    // A row counts the padding below it, so the exact rectangle is tested next: 105 below the top
    // gives row 0, yet misses a cell 100 high. Over the section header the row is negative and
    // nothing matches.
    int row = static_cast<int>(std::floor((point.y - top) / (cellSize_.height + padding_.height)));
    for (int col = 0; col < columns && row >= 0; ++col) {
      IndexPath p{static_cast<int>(s), row * columns + col};
      if (p.row < sec.items && rectForItemAtIndexPath(p).contains(point)) return p;
    }
  }
  return std::nullopt;
}

std::optional<IndexPath> GridView::indexPathForCell(const GridViewCell& cell) const {
  return cells_.pathOf(cell);
}

std::shared_ptr<GridViewCell> GridView::cellForItemAtIndexPath(const IndexPath& path) const {
  return cells_.cellAt(path);
}

std::vector<std::shared_ptr<GridViewCell>> GridView::visibleCells() const {
  return cells_.cells();
}

ViewRef GridView::headerViewForSection(int section) const {
  auto it = headers_.find(section);
  return it == headers_.end() ? nullptr : it->second;
}

std::shared_ptr<GridViewCell> GridView::dequeueReusableCellWithIdentifier(const std::string& identifier) {
  auto cell = pool_.take(identifier);
  if (cell) cell->prepareForReuse();
  return cell;
}

void GridView::recycle(const std::shared_ptr<GridViewCell>& cell) {
  cell->removeFromSuperview();
  // A cell that scrolls away while pressed would otherwise come back highlighted for another item.
  cell->setHighlighted(false);
  pool_.put(cell->reuseIdentifier(), cell);
}

// ---- layout

void GridView::layoutSubviews() {
  ensureLoaded();
  // Keeps a layout pass started from a data source call from changing cells_ during the loops
  // below.
  if (layingOut_) return;
  layingOut_ = true;
  Rect visible = bounds();
  // Leaving cells go first, which lets the data source dequeue them for the items requested below.
  for (auto it = cells_.begin(); it != cells_.end();) {
    Rect r = rectForItemAtIndexPath(it->first);
    if (!r.isEmpty() && r.intersects(visible)) {
      it->second->setFrame(r);
      ++it;
      continue;
    }
    recycle(it->second);
    it = cells_.erase(it);
  }
  auto ds = dataSource();
  for (std::size_t s = 0; s < sections_.size(); ++s) {
    const auto& sec = sections_[s];
    bool inView = sec.y < visible.maxY() && sec.y + sec.height > visible.minY();
    int section = static_cast<int>(s);
    for (int i = 0; inView && i < sec.items; ++i) {
      IndexPath p{section, i};
      Rect r = rectForItemAtIndexPath(p);
      if (cells_.count(p) || !r.intersects(visible)) continue;
      auto cell = ds ? ds->cellForItemAtIndexPath(*this, p) : nullptr;
      if (!cell) cell = make<GridViewCell>();
      // A reused cell may still carry the selection of its last item.
      cell->setSelected(selected_.count(p) > 0, false);
      cell->setFrame(r);
      // Index 0 puts cells behind the header views, which addSubview() places on top.
      insertSubview(cell, 0);
      cells_[p] = cell;
    }
    auto it = headers_.find(section);
    if (!inView || sec.header <= 0) {
      if (it != headers_.end()) {
        it->second->removeFromSuperview();
        headers_.erase(it);
      }
      continue;
    }
    if (it == headers_.end()) {
      auto view = ds ? ds->viewForHeaderInSection(*this, section) : nullptr;
      if (!view) continue;
      it = headers_.emplace(section, view).first;
      addSubview(view);
    }
    it->second->setFrame({0, sec.y, bounds().width(), sec.header});
  }
  if (header_) header_->setFrame({0, 0, bounds().width(), header_->frame().height()});
  layingOut_ = false;
}

// ---- selection

void GridView::selectItemAtIndexPath(const IndexPath& path, bool animated) {
  selected_.insert(path);
  if (auto cell = cellForItemAtIndexPath(path)) cell->setSelected(true, animated);
}

void GridView::deselectItemAtIndexPath(const IndexPath& path, bool animated) {
  selected_.erase(path);
  if (auto cell = cellForItemAtIndexPath(path)) cell->setSelected(false, animated);
}

void GridView::deselectAllItems(bool animated) {
  // Walks a copy, since each call erases from selected_.
  for (auto p : std::set(selected_)) deselectItemAtIndexPath(p, animated);
}

void GridView::touchesBegan(const std::vector<Touch>& touches) {
  pressed_.reset();
  if (touches.empty() || touchStoppedScrolling() || !allowsSelection) return;
  pressed_ = indexPathForItemAtPoint(touches.front().locationIn(this));
  if (pressed_)
    if (auto cell = cellForItemAtIndexPath(*pressed_)) cell->setHighlighted(true);
}

void GridView::touchesEnded(const std::vector<Touch>& touches) {
  auto path = pressed_;
  pressed_.reset();
  if (!path || touches.empty()) return;
  if (auto cell = cellForItemAtIndexPath(*path)) cell->setHighlighted(false);
  if (indexPathForItemAtPoint(touches.front().locationIn(this)) != path) return;
  // Keeps the grid alive in case the delegate drops it; lock() gives null rather than throwing
  // when no shared_ptr owns the grid.
  auto keep = weak_from_this().lock();
  for (auto p : std::set(selected_))
    if (p != *path) deselectItemAtIndexPath(p, false);
  selectItemAtIndexPath(*path, false);
  if (auto d = delegate()) d->didSelectItemAtIndexPath(*this, *path);
}

void GridView::touchesCancelled(const std::vector<Touch>&) {
  if (pressed_)
    if (auto cell = cellForItemAtIndexPath(*pressed_)) cell->setHighlighted(false);
  pressed_.reset();
}

}  // namespace ui
