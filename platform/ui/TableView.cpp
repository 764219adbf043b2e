/*
 * Shows a long list with cells for the visible rows only. Heights are read from the delegate, or
 * from the table's own defaults, into sections_, and turned into running y positions; lookups by
 * point and layout then work on those numbers without asking again. Each layout pass recycles the
 * cells that left the view, asks the data source for those that came in, and places headers and
 * footers. Loading is lazy: a new data source or delegate only clears loaded_, and the next query
 * or layout reloads. Selection is kept by index path, apart from the cells, so it outlives their
 * reuse.
 */
#include "platform/ui/TableView.hpp"

#include <algorithm>

#include "platform/ui/ClassRegistry.hpp"

namespace ui {

TableView::TableView(const Rect& frame, TableViewStyle style)
    : ScrollView(frame),
      style_(style),
      headerHeight_(style == TableViewStyle::Grouped ? 10 : 0),
      footerHeight_(style == TableViewStyle::Grouped ? 10 : 0) {
  alwaysBounceVertical = true;
  setBackgroundColor(style == TableViewStyle::Grouped ? Color::rgba(0.937, 0.937, 0.957) : Color::white());
}

void TableView::setUp() {
  ScrollView::setUp();
  attachSwipe();
}

void TableView::didMoveToSuperview() {
  ScrollView::didMoveToSuperview();
  attachSwipe();
}

void TableView::attachSwipe() {
  // weak_from_this is empty until a shared pointer owns the table, so this is tried from setUp and
  // again on entering a superview. The swipe_ check keeps a second recogniser from being added.
  if (swipe_ || weak_from_this().expired()) return;
  swipe_ = std::make_shared<SwipeGestureRecognizer>([](GestureRecognizer& g) {
    // The table is found through the recogniser's view, so the callback needs no pointer to it.
    if (auto table = std::dynamic_pointer_cast<TableView>(g.view())) table->swiped(g);
  });
  swipe_->direction = SwipeGestureRecognizer::Direction::Left;
  addGestureRecognizer(swipe_);
}

void TableView::setDataSource(std::weak_ptr<TableViewDataSource> dataSource) {
  dataSource_ = std::move(dataSource);
  loaded_ = false;
  setNeedsLayout();
}

void TableView::setDelegate(std::weak_ptr<TableViewDelegate> delegate) {
  // The scroll view holds the one delegate there is, and the getter below casts it back. A
  // delegate that is only a scroll delegate therefore reads as null here, and the table falls back
  // to its own heights.
  ScrollView::setDelegate(std::weak_ptr<ScrollViewDelegate>(delegate.lock()));
  loaded_ = false;
  setNeedsLayout();
}

std::shared_ptr<TableViewDelegate> TableView::delegate() const {
  return std::dynamic_pointer_cast<TableViewDelegate>(ScrollView::delegate());
}

// ---- data

void TableView::ensureLoaded() {
  if (!loaded_) reloadData();
}

void TableView::reloadData() {
  // Set before the data source is asked, so a query it makes on the table from inside its answers
  // does not start another reload.
  loaded_ = true;
  pressed_.reset();
  // Walks a copy, so the loop does not depend on cells_ staying unchanged while the cells are
  // taken out of the view.
  for (auto& [path, cell] : std::map(cells_)) recycle(cell);
  cells_.clear();
  for (auto* views : {&headers_, &footers_}) {
    for (auto& [section, view] : *views) view->removeFromSuperview();
    views->clear();
  }
  selected_.clear();
  loadGeometry();
  setNeedsLayout();
}

void TableView::loadGeometry() {
  auto ds = dataSource();
  auto d = delegate();
  sections_.clear();
  // A missing data source gives no sections, and a negative count is taken as zero, since it goes
  // into resize as an unsigned size.
  int count = ds ? std::max(0, ds->numberOfSectionsInTableView(*this)) : 0;
  sections_.resize(static_cast<std::size_t>(count));
  for (int s = 0; s < count; ++s) {
    auto& sec = sections_[static_cast<std::size_t>(s)];
    int rows = std::max(0, ds->numberOfRowsInSection(*this, s));
    // The table's own height counts only when there is no delegate; a delegate's answer replaces
    // it even when it is 0.
    sec.header = std::max(0.0, d ? d->heightForHeaderInSection(*this, s) : headerHeight_);
    sec.footer = std::max(0.0, d ? d->heightForFooterInSection(*this, s) : footerHeight_);
    sec.rowH.resize(static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r)
      sec.rowH[static_cast<std::size_t>(r)] =
          std::max(0.0, d ? d->heightForRowAtIndexPath(*this, {s, r}) : rowHeight_);
  }
  placeSections();
}

// Turns heights into positions without asking the delegate. With a table header of 40, a section
// header of 20, two rows of 44 and a footer of 10, the section starts at 40, its rows at 60 and
// 104, its height is 118 and the content ends at 158.
void TableView::placeSections() {
  double y = tableHeader_ ? tableHeader_->frame().height() : 0;
  for (auto& sec : sections_) {
    sec.y = y;
    y += sec.header;
    sec.rowY.resize(sec.rowH.size());
    for (std::size_t r = 0; r < sec.rowH.size(); ++r) {
      sec.rowY[r] = y;
      y += sec.rowH[r];
    }
    y += sec.footer;
    sec.height = y - sec.y;
  }
  if (tableFooter_) y += tableFooter_->frame().height();
  setContentSize({bounds().width(), y});
}

void TableView::reloadRowsAtIndexPaths(const std::vector<IndexPath>& paths, TableViewRowAnimation) {
  ensureLoaded();
  // Heights are read again for the whole table, as one changed row moves all those below it. Cells
  // of rows not named are kept and only placed anew.
  loadGeometry();
  for (const auto& p : paths) {
    // A reloaded row loses its selection, without a call to the delegate.
    selected_.erase(p);
    auto it = cells_.find(p);
    if (it == cells_.end()) continue;
    recycle(it->second);
    cells_.erase(it);
  }
  layoutVisible();
}

bool TableView::contains(const IndexPath& p) const {
  return p.section >= 0 && p.section < static_cast<int>(sections_.size()) && p.row >= 0 &&
         p.row < static_cast<int>(sections_[static_cast<std::size_t>(p.section)].rowH.size());
}

int TableView::numberOfSections() {
  ensureLoaded();
  return static_cast<int>(sections_.size());
}

int TableView::numberOfRowsInSection(int section) {
  ensureLoaded();
  if (section < 0 || section >= static_cast<int>(sections_.size())) return 0;
  return static_cast<int>(sections_[static_cast<std::size_t>(section)].rowH.size());
}

Rect TableView::rectForSection(int section) {
  ensureLoaded();
  if (section < 0 || section >= static_cast<int>(sections_.size())) return {};
  const auto& sec = sections_[static_cast<std::size_t>(section)];
  return {0, sec.y, bounds().width(), sec.height};
}

Rect TableView::rectForHeaderInSection(int section) {
  ensureLoaded();
  if (section < 0 || section >= static_cast<int>(sections_.size())) return {};
  const auto& sec = sections_[static_cast<std::size_t>(section)];
  return {0, sec.y, bounds().width(), sec.header};
}

Rect TableView::rectForRowAtIndexPath(const IndexPath& p) {
  ensureLoaded();
  if (!contains(p)) return {};
  const auto& sec = sections_[static_cast<std::size_t>(p.section)];
  auto r = static_cast<std::size_t>(p.row);
  return {0, sec.rowY[r], bounds().width(), sec.rowH[r]};
}

std::optional<IndexPath> TableView::indexPathForRowAtPoint(Point point) {
  ensureLoaded();
  for (std::size_t s = 0; s < sections_.size(); ++s) {
    const auto& sec = sections_[s];
    if (point.y < sec.y || point.y >= sec.y + sec.height || sec.rowY.empty()) continue;
    // Finds the last row that starts at or above the point. With rows of 44 at 60 and 104, y 110
    // gives row 1, y 50 lies before the first row, and y 150 is past the end of row 1 at 148.
    auto it = std::upper_bound(sec.rowY.begin(), sec.rowY.end(), point.y);
    if (it == sec.rowY.begin()) return std::nullopt;  // in the header
    auto r = static_cast<std::size_t>(it - sec.rowY.begin() - 1);
    if (point.y >= sec.rowY[r] + sec.rowH[r]) return std::nullopt;  // in the footer
    return IndexPath{static_cast<int>(s), static_cast<int>(r)};
  }
  return std::nullopt;
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell& cell) const {
  return cells_.pathOf(cell);
}

std::shared_ptr<TableViewCell> TableView::cellForRowAtIndexPath(const IndexPath& path) const {
  return cells_.cellAt(path);
}

std::vector<std::shared_ptr<TableViewCell>> TableView::visibleCells() const {
  return cells_.cells();
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() const {
  return cells_.paths();
}

ViewRef TableView::headerViewForSection(int section) const {
  auto it = headers_.find(section);
  return it == headers_.end() ? nullptr : it->second;
}

void TableView::scrollToRowAtIndexPath(const IndexPath& path, TableViewScrollPosition position,
                                       bool animated) {
  ensureLoaded();
  if (!contains(path)) return;
  Rect row = rectForRowAtIndexPath(path);
  const EdgeInsets& in = contentInset();
  // The offset is the content y at the top edge of the bounds, so the insets have to be taken off
  // to find the part left free.
  double h = bounds().height(), visible = h - in.top - in.bottom;
  Point p = contentOffset();
  switch (position) {
    case TableViewScrollPosition::Top:
      p.y = row.y() - in.top;
      break;
    case TableViewScrollPosition::Middle:
      // For a row from 440 to 484, a height of 480 and a top inset of 64, this is 462 - 208 - 64 =
      // 190, which puts the row's middle 272 down, the centre of the free part.
      p.y = row.midY() - visible / 2 - in.top;
      break;
    case TableViewScrollPosition::Bottom:
      p.y = row.maxY() - h + in.bottom;
      break;
    case TableViewScrollPosition::None:
      scrollRectToVisible(row, animated);
      return;
  }
  // Rows near the ends cannot reach the wanted place without showing space past the content, so
  // the offset is held to the scroll range.
  Point lo = minimumContentOffset(), hi = maximumContentOffset();
  setContentOffset({p.x, std::clamp(p.y, lo.y, hi.y)}, animated);
}

// ---- reuse

void TableView::registerClass(const std::string& identifier, CellFactory factory) {
  factories_[identifier] = std::move(factory);
}

void TableView::registerClassNamed(const std::string& className, const std::string& identifier) {
  registerClass(identifier, [className](const std::string& id) {
    return ClassRegistry::makeCell(className, TableViewCellStyle::Default, id);
  });
}

std::shared_ptr<TableViewCell> TableView::dequeueReusableCellWithIdentifier(const std::string& identifier) {
  // A pooled cell comes before a new one, and only a pooled one gets prepareForReuse. The result
  // is null when the pool has none and no factory is registered.
  if (auto cell = pool_.take(identifier)) {
    cell->prepareForReuse();
    return cell;
  }
  auto it = factories_.find(identifier);
  return it == factories_.end() || !it->second ? nullptr : it->second(identifier);
}

std::shared_ptr<TableViewCell> TableView::dequeueReusableCellWithIdentifier(const std::string& identifier,
                                                                            const IndexPath&) {
  return dequeueReusableCellWithIdentifier(identifier);
}

// Clears the highlight and the delete button so they do not turn up on the next row. Selection and
// editing state are left, because makeCell sets both again.
void TableView::recycle(const std::shared_ptr<TableViewCell>& cell) {
  cell->removeFromSuperview();
  cell->setHighlighted(false);
  cell->showDeleteConfirmation(false);
  pool_.put(cell->reuseIdentifier(), cell);
}

// ---- look

void TableView::setRowHeight(double height) {
  if (height == rowHeight_) return;
  rowHeight_ = height;
  // Before the first load there is nothing to measure; ensureLoaded will read the new height then.
  if (loaded_) loadGeometry();
  setNeedsLayout();
}

void TableView::setSectionHeaderHeight(double height) {
  if (height == headerHeight_) return;
  headerHeight_ = height;
  if (loaded_) loadGeometry();
  setNeedsLayout();
}

void TableView::setSectionFooterHeight(double height) {
  if (height == footerHeight_) return;
  footerHeight_ = height;
  if (loaded_) loadGeometry();
  setNeedsLayout();
}

void TableView::setTableHeaderView(ViewRef view) {
  if (view == tableHeader_) return;
  if (tableHeader_) tableHeader_->removeFromSuperview();
  tableHeader_ = std::move(view);
  if (tableHeader_) addSubview(tableHeader_);
  // The stored row heights still hold, so only the positions are worked out again and the delegate
  // is not asked.
  placeSections();
  setNeedsLayout();
}

void TableView::setTableFooterView(ViewRef view) {
  if (view == tableFooter_) return;
  if (tableFooter_) tableFooter_->removeFromSuperview();
  tableFooter_ = std::move(view);
  if (tableFooter_) addSubview(tableFooter_);
  placeSections();
  setNeedsLayout();
}

// ---- layout

void TableView::layoutSubviews() {
  ensureLoaded();
  layoutVisible();
}

void TableView::layoutVisible() {
  if (layingOut_) return;  // a data source that scrolls or reloads from inside a cell request
  layingOut_ = true;
  double w = bounds().width();
  if (contentSize().width != w) setContentSize({w, contentSize().height});
  Rect visible = bounds();

  // Rows: drop those that left, make those that came, in row order.
  for (auto it = cells_.begin(); it != cells_.end();) {
    // The path is checked first because the table may have fewer rows than when the cell was made.
    // Leaving cells are recycled before new ones are requested, so the same pass can use them
    // again.
    if (contains(it->first) && rectForRowAtIndexPath(it->first).intersects(visible)) {
      ++it;
      continue;
    }
    recycle(it->second);
    it = cells_.erase(it);
  }
  for (std::size_t s = 0; s < sections_.size(); ++s) {
    const auto& sec = sections_[s];
    if (sec.y >= visible.maxY() || sec.y + sec.height <= visible.minY()) continue;
    // Starts at the row under the top edge: with rows at 0, 44 and 88 and the edge at 50, the
    // search stops at 88 and one step back gives row 1. The max covers an edge that lies above the
    // first row, in the header.
    auto first = std::upper_bound(sec.rowY.begin(), sec.rowY.end(), visible.minY());
    auto r = static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, first - sec.rowY.begin() - 1));
    for (; r < sec.rowY.size() && sec.rowY[r] < visible.maxY(); ++r) {
      IndexPath p{static_cast<int>(s), static_cast<int>(r)};
      if (cells_.count(p) || !Rect(0, sec.rowY[r], w, sec.rowH[r]).intersects(visible)) continue;
      auto cell = makeCell(p);
      if (!contains(p)) break;  // the data changed under the request
      cells_[p] = cell;
    }
  }
  for (auto& [p, cell] : cells_) {
    cell->setFrame(rectForRowAtIndexPath(p));
    // Goes in at the back, so that rows stay behind the headers and footers.
    if (cell->superview().get() != this) insertSubview(cell, 0);
  }

  // Headers and footers of the sections in view; a plain table keeps the header on top.
  auto d = delegate();
  // The line where a plain header sticks, below whatever covers the top inset.
  double top = visible.minY() + contentInset().top;
  for (std::size_t i = 0; i < sections_.size(); ++i) {
    const auto& sec = sections_[i];
    int s = static_cast<int>(i);
    bool inView = sec.y < visible.maxY() && sec.y + sec.height > visible.minY();
    auto place = [&](std::map<int, ViewRef>& views, double height, double y, bool header) {
      auto it = views.find(s);
      // A view is asked for when its section comes into view and kept until it leaves or the
      // height becomes 0. If the delegate gives none, it is asked again on the next pass.
      if (!inView || height <= 0) {
        if (it != views.end()) {
          it->second->removeFromSuperview();
          views.erase(it);
        }
        return;
      }
      if (it == views.end()) {
        ViewRef v = d ? (header ? d->viewForHeaderInSection(*this, s) : d->viewForFooterInSection(*this, s))
                      : nullptr;
        if (!v) return;
        it = views.emplace(s, v).first;
        addSubview(v);
      }
      it->second->setFrame({0, y, w, height});
    };
    double headerY = sec.y;
    // The header follows the top edge but stops where the section's footer begins. For a section
    // at 100, 500 high with a header of 30 and a footer of 10, an edge at 300 puts it at 300, and
    // an edge at 580 leaves it at 560.
    if (style_ == TableViewStyle::Plain)
      headerY = std::max(sec.y, std::min(top, sec.y + sec.height - sec.header - sec.footer));
    place(headers_, sec.header, headerY, true);
    place(footers_, sec.footer, sec.y + sec.height - sec.footer, false);
  }
  // Headers have to cover the rows and footers that scroll beneath them.
  for (auto& [s, v] : headers_) bringSubviewToFront(v.get());
  if (tableHeader_) tableHeader_->setFrame({0, 0, w, tableHeader_->frame().height()});
  if (tableFooter_) {
    double y = sections_.empty() ? (tableHeader_ ? tableHeader_->frame().height() : 0)
                                 : sections_.back().y + sections_.back().height;
    tableFooter_->setFrame({0, y, w, tableFooter_->frame().height()});
  }
  layingOut_ = false;
}

std::shared_ptr<TableViewCell> TableView::makeCell(const IndexPath& p) {
  auto ds = dataSource();
  auto cell = ds ? ds->cellForRowAtIndexPath(*this, p) : nullptr;
  // A plain cell stands in when the data source is gone or returns null, so callers can use the
  // result without a check.
  if (!cell) cell = make<TableViewCell>();
  // A reused cell still carries the look of its last row, so the selection is set from selected_
  // either way.
  cell->setSelected(selected_.count(p) > 0, false);
  // The style and button title must be in place before the cell enters editing.
  if (editing_) configureEditing(*cell, p);
  cell->setEditing(editing_, false);
  return cell;
}

// ---- selection

std::optional<IndexPath> TableView::indexPathForSelectedRow() const {
  if (selected_.empty()) return std::nullopt;
  return *selected_.begin();
}

// Selection by the program, which does not call the delegate, unlike userSelected. An empty path
// clears the whole selection, also when several rows may be selected.
void TableView::selectRowAtIndexPath(const std::optional<IndexPath>& path, bool animated,
                                     TableViewScrollPosition position) {
  if (!allowsMultipleSelection || !path)
    for (auto p : std::set(selected_))
      if (p != path) deselectRowAtIndexPath(p, animated);
  if (!path || !contains(*path)) return;
  selected_.insert(*path);
  // A row out of view has no cell; it gets its selected look from makeCell when it scrolls in.
  if (auto cell = cellForRowAtIndexPath(*path)) cell->setSelected(true, animated);
  if (position != TableViewScrollPosition::None) scrollToRowAtIndexPath(*path, position, animated);
}

void TableView::deselectRowAtIndexPath(const IndexPath& path, bool animated) {
  selected_.erase(path);
  if (auto cell = cellForRowAtIndexPath(path)) cell->setSelected(false, animated);
}

void TableView::userSelected(const IndexPath& path) {
  // Holds the table for the length of the call, since a delegate may let go of it while being
  // told.
  auto keep = weak_from_this().lock();
  auto d = delegate();
  // With multiple selection a second tap takes the row out again. With single selection it stays
  // selected and the delegate is told of the selection once more.
  if (allowsMultipleSelection && selected_.count(path)) {
    deselectRowAtIndexPath(path, false);
    if (d) d->didDeselectRowAtIndexPath(*this, path);
    return;
  }
  // The old row is reported before the new one: with row 1 selected, a tap on row 2 gives
  // didDeselect for 1, then didSelect for 2.
  if (!allowsMultipleSelection)
    for (auto p : std::set(selected_))
      if (p != path) {
        deselectRowAtIndexPath(p, false);
        if (d) d->didDeselectRowAtIndexPath(*this, p);
      }
  selected_.insert(path);
  if (auto cell = cellForRowAtIndexPath(path)) cell->setSelected(true, false);
  if (d) d->didSelectRowAtIndexPath(*this, path);
}

void TableView::touchesBegan(const std::vector<Touch>& touches) {
  pressed_.reset();
  if (touches.empty()) return;
  bool confirming = std::any_of(cells_.begin(), cells_.end(),
                                [](const auto& e) { return e.second->showingDeleteConfirmation(); });
  if (confirming) {
    hideDeleteConfirmations();  // the touch only takes the delete button away
    return;
  }
  if (touchStoppedScrolling() || !allowsSelection || (editing_ && !allowsSelectionDuringEditing)) return;
  auto path = indexPathForRowAtPoint(touches.front().locationIn(this));
  if (!path) return;
  pressed_ = path;
  if (auto cell = cellForRowAtIndexPath(*path)) cell->setHighlighted(true, false);
}

void TableView::touchesEnded(const std::vector<Touch>& touches) {
  auto path = pressed_;
  pressed_.reset();
  if (!path || touches.empty()) return;
  if (auto cell = cellForRowAtIndexPath(*path)) cell->setHighlighted(false, false);
  // The finger must lift over the row it pressed; anywhere else only takes the highlight away. A
  // reload in between clears pressed_, so the touch then selects nothing.
  if (indexPathForRowAtPoint(touches.front().locationIn(this)) == path) userSelected(*path);
}

void TableView::touchesCancelled(const std::vector<Touch>&) {
  if (pressed_)
    if (auto cell = cellForRowAtIndexPath(*pressed_)) cell->setHighlighted(false, false);
  pressed_.reset();
}

// ---- editing

void TableView::configureEditing(TableViewCell& cell, const IndexPath& path) {
  auto ds = dataSource();
  auto d = delegate();
  // The delegate chooses the style only for rows the data source lets be edited; without a
  // delegate those rows get Delete.
  bool editable = ds && ds->canEditRowAtIndexPath(*this, path);
  auto style = !editable ? TableViewCellEditingStyle::None
               : d       ? d->editingStyleForRowAtIndexPath(*this, path)
                         : TableViewCellEditingStyle::Delete;
  bool indent = d ? d->shouldIndentWhileEditingRowAtIndexPath(*this, path) : true;
  std::string title =
      d && editable ? d->titleForDeleteConfirmationButtonForRowAtIndexPath(*this, path) : "Delete";
  // Weak pointers keep the callback from owning the table or the cell it is handed to.
  std::weak_ptr<View> weakTable = weak_from_this(), weakCell = cell.weak_from_this();
  cell.configureEditing(style, indent, title, [weakTable, weakCell] {
    auto table = std::static_pointer_cast<TableView>(weakTable.lock());
    auto c = std::static_pointer_cast<TableViewCell>(weakCell.lock());
    if (!table || !c) return;
    // The path is looked up when the button is used, because the cell may stand for another row by
    // then. A cell no longer in the table gives no path and nothing is committed.
    auto at = table->indexPathForCell(*c);
    auto ds = table->dataSource();
    if (at && ds) ds->commitEditingStyle(*table, TableViewCellEditingStyle::Delete, *at);
  });
}

void TableView::hideDeleteConfirmations() {
  for (auto& [p, cell] : cells_) cell->showDeleteConfirmation(false);
}

void TableView::setEditing(bool editing, bool animated) {
  if (editing == editing_) return;
  editing_ = editing;
  hideDeleteConfirmations();
  for (auto& [p, cell] : cells_) {
    // Only visible cells are handled here; rows that come in later are set up by makeCell.
    if (editing) configureEditing(*cell, p);
    cell->setEditing(editing, animated);
  }
}

void TableView::swiped(GestureRecognizer& g) {
  // In editing mode the swipe is ignored, as is one that failed.
  if (g.state() != GestureState::Ended || editing_) return;
  auto path = indexPathForRowAtPoint(g.locationIn(this));
  auto cell = path ? cellForRowAtIndexPath(*path) : nullptr;
  if (!cell) return;
  // Closes any other row's button first, so one row at a time offers deletion.
  hideDeleteConfirmations();
  // Outside editing mode makeCell skips this set-up, so the swiped cell needs it before its button
  // is shown.
  configureEditing(*cell, *path);
  cell->showDeleteConfirmation(true);
}

}  // namespace ui
