/*
 * Turns the data source's counts and the layout's rectangles into the cells and supplementary
 * views on screen. Changes of data, layout or size mostly just clear flags; the next
 * layoutSubviews has the layout computed again, compares the elements in the bounds with those
 * held, puts the leavers into pools and asks the data source for the newcomers, which can dequeue
 * from those pools. A press is remembered as an index path and becomes a selection when the finger
 * lifts over the same item. Selection is kept as paths, not in cells, so it outlasts a cell's trip
 * through the pool.
 */
#include "platform/ui/CollectionView.hpp"

#include <algorithm>

#include "platform/ui/ClassRegistry.hpp"

namespace ui {

using Kind = CollectionViewLayoutAttributes::Kind;

CollectionView::CollectionView(const Rect& frame, std::shared_ptr<CollectionViewFlowLayout> layout)
    : ScrollView(frame), layout_(layout ? std::move(layout) : std::make_shared<CollectionViewFlowLayout>()) {}

void CollectionView::setUp() {
  ScrollView::setUp();
  // Done here and not in the constructor, because shared_from_this works only once a shared_ptr
  // owns the view.
  layout_->collection_ = std::static_pointer_cast<CollectionView>(shared_from_this());
}

void CollectionView::setFrame(const Rect& frame) {
  // Read before the base class applies the frame; a move without a change of size keeps the
  // prepared layout.
  Size old = bounds().size;
  ScrollView::setFrame(frame);
  if (bounds().size != old) prepared_ = false;  // the lines depend on the width
}

void CollectionView::setCollectionViewLayout(std::shared_ptr<CollectionViewFlowLayout> layout) {
  if (!layout || layout == layout_) return;
  layout_ = std::move(layout);
  layout_->collection_ = std::static_pointer_cast<CollectionView>(shared_from_this());
  invalidateLayout();
}

void CollectionView::setDataSource(std::weak_ptr<CollectionViewDataSource> dataSource) {
  dataSource_ = std::move(dataSource);
  reloadData();
}

void CollectionView::setDelegate(std::weak_ptr<CollectionViewDelegate> delegate) {
  ScrollView::setDelegate(std::weak_ptr<ScrollViewDelegate>(delegate.lock()));
  // Sizes, insets and spacings may come from the delegate, so the ones computed so far no longer
  // hold.
  invalidateLayout();
}

std::shared_ptr<CollectionViewDelegate> CollectionView::delegate() const {
  // ScrollViewDelegate is a virtual base, from which a static cast cannot go down. A scroll
  // delegate of another type gives null.
  return std::dynamic_pointer_cast<CollectionViewDelegate>(ScrollView::delegate());
}

// ---- data and layout

void CollectionView::reloadData() {
  pressed_.reset();
  // Walks a copy, so the loop does not depend on cells_ staying unchanged while cells are
  // recycled.
  for (auto& [path, cell] : std::map(cells_)) recycle(cell);
  cells_.clear();
  for (auto& [key, view] : std::map(supplementary_)) recycle(key.first, view);
  supplementary_.clear();
  // The selected paths named items of the old data.
  selected_.clear();
  countsLoaded_ = false;
  invalidateLayout();
}

void CollectionView::invalidateLayout() {
  prepared_ = false;
  setNeedsLayout();
}

int CollectionView::numberOfSections() {
  if (!countsLoaded_) {
    // Set before the data source is asked, so that a call back into this method returns the counts
    // gathered so far instead of recursing. Negative answers count as zero, and without a data
    // source there are no sections.
    countsLoaded_ = true;
    counts_.clear();
    auto ds = dataSource();
    int sections = ds ? std::max(0, ds->numberOfSectionsInCollectionView(*this)) : 0;
    for (int s = 0; s < sections; ++s) counts_.push_back(std::max(0, ds->numberOfItemsInSection(*this, s)));
  }
  return static_cast<int>(counts_.size());
}

int CollectionView::numberOfItemsInSection(int section) {
  // Asking numberOfSections first also loads the counts, so counts_ is filled before it is
  // indexed.
  if (section < 0 || section >= numberOfSections()) return 0;
  return counts_[static_cast<std::size_t>(section)];
}

void CollectionView::prepare() {
  if (prepared_) return;
  // Set before the work, so that a delegate call that leads back here returns at once. If the
  // delegate invalidates the layout meanwhile, the flag is cleared again and the next prepare
  // recomputes.
  prepared_ = true;
  layout_->collection_ = std::static_pointer_cast<CollectionView>(shared_from_this());
  layout_->prepareLayout();
  setContentSize(layout_->collectionViewContentSize());
}

void CollectionView::layoutSubviews() {
  // Inserting and sizing views, or the data source's own calls, may ask for layout again; a nested
  // pass would change the maps this one is walking.
  if (layingOut_) return;
  layingOut_ = true;
  prepare();
  auto ds = dataSource();
  // A copy of the attributes, so the loops below stay valid even if the layout is computed again
  // while the data source answers.
  auto shown = layout_->layoutAttributesForElementsInRect(bounds());
  std::set<IndexPath> items;
  std::set<Key> views;
  for (const auto& a : shown) {
    if (a.kind == Kind::Cell)
      items.insert(a.indexPath);
    else
      views.insert({a.kind == Kind::Header ? kSectionHeader : kSectionFooter, a.indexPath.section});
  }
  // Leavers are recycled before newcomers are asked for, so a cell scrolled out at the top can be
  // dequeued in this same pass for the item coming in at the bottom.
  for (auto it = cells_.begin(); it != cells_.end();) {
    if (items.count(it->first)) {
      ++it;
      continue;
    }
    recycle(it->second);
    it = cells_.erase(it);
  }
  for (auto it = supplementary_.begin(); it != supplementary_.end();) {
    if (views.count(it->first)) {
      ++it;
      continue;
    }
    recycle(it->first.first, it->second);
    it = supplementary_.erase(it);
  }
  for (const auto& a : shown) {
    if (a.kind == Kind::Cell) {
      // A new path gets a null entry here, which the next lines fill; a cell already in view is
      // just given its frame.
      auto& cell = cells_[a.indexPath];
      if (!cell) {
        cell = ds ? ds->cellForItemAtIndexPath(*this, a.indexPath) : nullptr;
        if (!cell) cell = make<CollectionViewCell>();
        // A dequeued cell may still carry the selected state of its former item, so the state is
        // set from selected_ both ways.
        cell->setSelected(selected_.count(a.indexPath) > 0);
      }
      cell->setFrame(a.frame);
      // Goes in at the back, below the subviews already there; a cell that is already a subview
      // keeps its place in the order.
      if (cell->superview().get() != this) insertSubview(cell, 0);
      continue;
    }
    Key key{a.kind == Kind::Header ? kSectionHeader : kSectionFooter, a.indexPath.section};
    auto it = supplementary_.find(key);
    if (it == supplementary_.end()) {
      auto view = ds ? ds->viewForSupplementaryElementOfKind(*this, key.first, a.indexPath) : nullptr;
      // No entry is kept for a null answer, so the data source is asked again in each pass while
      // the band is in view.
      if (!view) continue;
      it = supplementary_.emplace(key, view).first;
    }
    it->second->setFrame(a.frame);
    if (it->second->superview().get() != this) insertSubview(it->second, 0);
  }
  layingOut_ = false;
}

// ---- reuse

void CollectionView::registerClass(const std::string& identifier, CellFactory factory) {
  cellFactories_[identifier] = std::move(factory);
}

void CollectionView::registerClassNamed(const std::string& className, const std::string& identifier) {
  // The name is looked up when a cell is needed, so the class may be registered after this call. A
  // name that makes some other kind of view gives null.
  registerClass(identifier, [className] {
    return std::dynamic_pointer_cast<CollectionViewCell>(ClassRegistry::makeView(className));
  });
}

void CollectionView::registerSupplementaryClass(const std::string& kind, const std::string& identifier,
                                                ViewFactory factory) {
  // The same key is used for the pool, so a header and a footer with the same identifier never
  // take each other's views.
  viewFactories_[kind + '\n' + identifier] = std::move(factory);
}

std::shared_ptr<CollectionViewCell> CollectionView::dequeueReusableCellWithReuseIdentifier(
    const std::string& identifier, const IndexPath&) {
  if (auto cell = cellPool_.take(identifier)) {
    cell->prepareForReuse();
    return cell;
  }
  auto it = cellFactories_.find(identifier);
  auto cell = it == cellFactories_.end() || !it->second ? nullptr : it->second();
  // The identifier is what recycle files the cell under when it leaves the view.
  if (cell) cell->reuseIdentifier_ = identifier;
  return cell;
}

std::shared_ptr<CollectionReusableView> CollectionView::dequeueReusableSupplementaryViewOfKind(
    const std::string& kind, const std::string& identifier, const IndexPath&) {
  std::string key = kind + '\n' + identifier;
  if (auto view = viewPool_.take(key)) {
    view->prepareForReuse();
    return view;
  }
  auto it = viewFactories_.find(key);
  auto view = it == viewFactories_.end() || !it->second ? nullptr : it->second();
  if (view) view->reuseIdentifier_ = identifier;
  return view;
}

void CollectionView::recycle(const std::shared_ptr<CollectionViewCell>& cell) {
  cell->removeFromSuperview();
  // The highlight belongs to a touch on the old item and must not travel with the cell to the next
  // one.
  cell->setHighlighted(false);
  cellPool_.put(cell->reuseIdentifier(), cell);
}

void CollectionView::recycle(const std::string& kind, const std::shared_ptr<CollectionReusableView>& view) {
  view->removeFromSuperview();
  // A view without an identifier, such as one the data source made itself, is let go instead of
  // pooled.
  if (!view->reuseIdentifier().empty()) viewPool_.put(kind + '\n' + view->reuseIdentifier(), view);
}

// ---- what is shown

std::shared_ptr<CollectionViewCell> CollectionView::cellForItemAtIndexPath(const IndexPath& path) const {
  return cells_.cellAt(path);
}

std::vector<std::shared_ptr<CollectionViewCell>> CollectionView::visibleCells() const {
  return cells_.cells();
}

std::vector<IndexPath> CollectionView::indexPathsForVisibleItems() const {
  return cells_.paths();
}

std::optional<IndexPath> CollectionView::indexPathForCell(const CollectionViewCell& cell) const {
  return cells_.pathOf(cell);
}

std::optional<IndexPath> CollectionView::indexPathForItemAtPoint(Point point) {
  // Makes the answer right even between a reload and the next layout pass.
  prepare();
  // The small rectangle only narrows the candidates; contains decides. A point on a header, a
  // footer or a gap finds nothing.
  for (const auto& a : layout_->layoutAttributesForElementsInRect({point.x, point.y, 1, 1}))
    if (a.kind == Kind::Cell && a.frame.contains(point)) return a.indexPath;
  return std::nullopt;
}

std::shared_ptr<CollectionReusableView> CollectionView::supplementaryViewForElementKind(
    const std::string& kind, int section) const {
  auto it = supplementary_.find({kind, section});
  return it == supplementary_.end() ? nullptr : it->second;
}

// ---- selection

void CollectionView::selectItemAtIndexPath(const IndexPath& path, bool) {
  // Walks a copy, because deselecting erases from selected_.
  if (!allowsMultipleSelection)
    for (auto p : std::set(selected_)) deselectItemAtIndexPath(p, false);
  selected_.insert(path);
  if (auto cell = cellForItemAtIndexPath(path)) cell->setSelected(true);
}

void CollectionView::deselectItemAtIndexPath(const IndexPath& path, bool) {
  selected_.erase(path);
  // An item out of view has no cell; its path is enough, as the cell gets its state when it comes
  // into view.
  if (auto cell = cellForItemAtIndexPath(path)) cell->setSelected(false);
}

void CollectionView::userSelected(const IndexPath& path) {
  // Holds the view alive to the end of the method, since a delegate call may release its last
  // other owner.
  auto keep = weak_from_this().lock();
  auto d = delegate();
  // With multiple selection, a second tap on an item takes its selection back.
  if (allowsMultipleSelection && selected_.count(path)) {
    deselectItemAtIndexPath(path, false);
    if (d) d->didDeselectItemAtIndexPath(*this, path);
    return;
  }
  // Old selections are taken back and reported before the new one: with {0,1} selected, a tap on
  // {0,3} reports the deselection of {0,1}, then the selection of {0,3}. A tap on the item already
  // selected deselects nothing but reports the selection again.
  if (!allowsMultipleSelection)
    for (auto p : std::set(selected_))
      if (p != path) {
        deselectItemAtIndexPath(p, false);
        if (d) d->didDeselectItemAtIndexPath(*this, p);
      }
  selected_.insert(path);
  if (auto cell = cellForItemAtIndexPath(path)) cell->setSelected(true);
  if (d) d->didSelectItemAtIndexPath(*this, path);
}

void CollectionView::touchesBegan(const std::vector<Touch>& touches) {
  pressed_.reset();
  if (touches.empty() || touchStoppedScrolling() || !allowsSelection) return;
  pressed_ = indexPathForItemAtPoint(touches.front().locationIn(this));
  if (pressed_)
    if (auto cell = cellForItemAtIndexPath(*pressed_)) cell->setHighlighted(true);
}

void CollectionView::touchesEnded(const std::vector<Touch>& touches) {
  // Copied and cleared first, so no press is left over when the delegate is called.
  auto path = pressed_;
  pressed_.reset();
  if (!path || touches.empty()) return;
  if (auto cell = cellForItemAtIndexPath(*path)) cell->setHighlighted(false);
  // The finger must lift over the item it pressed; over a gap the lookup gives no path, which
  // differs from the pressed one.
  if (indexPathForItemAtPoint(touches.front().locationIn(this)) == path) userSelected(*path);
}

void CollectionView::touchesCancelled(const std::vector<Touch>&) {
  // A cancelled touch takes back the highlight and selects nothing.
  if (pressed_)
    if (auto cell = cellForItemAtIndexPath(*pressed_)) cell->setHighlighted(false);
  pressed_.reset();
}

}  // namespace ui
