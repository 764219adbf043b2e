/*
 * Shows columns of rows that turn under a fixed band, the row in the middle being the selected
 * one. Columns are built from the data source and delegate on first need, and again after either
 * is replaced. A column's offset says how far its content is shifted up, and placeContent() turns
 * it into a frame. Touches change the offset directly, then settle() brings a row to the middle
 * and reports it once the animation finishes. The turn and generation counters let a later touch,
 * selection or reload silence an earlier report.
 */
#include "platform/ui/PickerView.hpp"

#include <algorithm>
#include <cmath>

#include "platform/ui/Label.hpp"

namespace ui {

namespace {

const Color kBandColor = Color::fromWhite(0.78);
constexpr double kBandLine = 0.5;

}  // namespace

PickerView::PickerView(const Rect& frame) : View(frame) {
  setClipsToBounds(true);
}

void PickerView::setDataSource(std::weak_ptr<PickerViewDataSource> dataSource) {
  dataSource_ = std::move(dataSource);
  // Only marks the columns stale; the next layout or query rebuilds them, so setting both data
  // source and delegate costs one build.
  loaded_ = false;
  setNeedsLayout();
}

void PickerView::setDelegate(std::weak_ptr<PickerViewDelegate> delegate) {
  delegate_ = std::move(delegate);
  loaded_ = false;
  setNeedsLayout();
}

void PickerView::setShowsSelectionIndicator(bool shows) {
  if (showsSelectionIndicator_ == shows) return;
  showsSelectionIndicator_ = shows;
  setNeedsLayout();
}

void PickerView::loadIfNeeded() {
  if (!loaded_) buildColumns();
}

int PickerView::numberOfComponents() {
  loadIfNeeded();
  return static_cast<int>(columns_.size());
}

int PickerView::numberOfRowsInComponent(int component) {
  loadIfNeeded();
  if (component < 0 || component >= static_cast<int>(columns_.size())) return 0;
  return columns_[static_cast<std::size_t>(component)].rowCount;
}

// Starts from new columns, so earlier selections are dropped, whereas reloadComponent() keeps the
// selected row as far as the new count allows.
void PickerView::reloadAllComponents() {
  buildColumns();
}

void PickerView::reloadComponent(int component) {
  loadIfNeeded();
  if (component < 0 || component >= static_cast<int>(columns_.size())) return;
  // Makes a settle under way in this column end without a report, as its row may no longer exist.
  ++columns_[static_cast<std::size_t>(component)].turn;
  fillColumn(component);
  placeColumns();
}

void PickerView::selectRow(int row, int component, bool animated) {
  loadIfNeeded();
  if (component < 0 || component >= static_cast<int>(columns_.size())) return;
  auto& column = columns_[static_cast<std::size_t>(component)];
  if (column.rowCount == 0) return;
  // A selection from code cancels the report of a running settle and makes none of its own.
  ++column.turn;
  column.selected = std::clamp(row, 0, column.rowCount - 1);
  column.offset = column.selected * column.rowHeight;
  placeContent(column, animated);
}

// Gives -1 for an unknown component and for a column without rows.
int PickerView::selectedRowInComponent(int component) {
  loadIfNeeded();
  if (component < 0 || component >= static_cast<int>(columns_.size())) return -1;
  return columns_[static_cast<std::size_t>(component)].selected;
}

ViewRef PickerView::viewForRow(int row, int component) {
  loadIfNeeded();
  if (component < 0 || component >= static_cast<int>(columns_.size())) return nullptr;
  const auto& rows = columns_[static_cast<std::size_t>(component)].rows;
  if (row < 0 || row >= static_cast<int>(rows.size())) return nullptr;
  return rows[static_cast<std::size_t>(row)];
}

Rect PickerView::rectOfComponent(int component) {
  loadIfNeeded();
  if (component < 0 || component >= static_cast<int>(columns_.size())) return {};
  return columns_[static_cast<std::size_t>(component)].clip->frame();
}

void PickerView::buildColumns() {
  // Set before the data source and delegate are asked, so a query they make on the picker
  // meanwhile doesn't start another build.
  loaded_ = true;
  ++generation_;
  for (auto& column : columns_) column.clip->removeFromSuperview();
  columns_.clear();
  auto source = dataSource_.lock();
  const int count = source ? std::max(0, source->numberOfComponentsInPickerView(*this)) : 0;
  columns_.resize(static_cast<std::size_t>(count));
  for (int c = 0; c < count; ++c) {
    auto& column = columns_[static_cast<std::size_t>(c)];
    column.clip = std::make_shared<View>();
    column.clip->setClipsToBounds(true);
    column.clip->setUserInteractionEnabled(false);
    column.content = std::make_shared<View>();
    column.clip->addSubview(column.content);
    addSubview(column.clip);
    fillColumn(c);
  }
  // The band's two lines are made once and kept through later rebuilds.
  if (!bandTop_) {
    bandTop_ = std::make_shared<View>();
    bandBottom_ = std::make_shared<View>();
    for (auto& line : {bandTop_, bandBottom_}) {
      line->setBackgroundColor(kBandColor);
      line->setUserInteractionEnabled(false);
    }
  }
  addSubview(bandTop_);
  addSubview(bandBottom_);
  placeColumns();
}

void PickerView::fillColumn(int component) {
  auto& column = columns_[static_cast<std::size_t>(component)];
  auto source = dataSource_.lock();
  auto delegate = delegate_.lock();
  column.rowCount = source ? std::max(0, source->numberOfRowsInComponent(*this, component)) : 0;
  column.rowHeight = delegate ? delegate->rowHeightForComponent(*this, component) : 32;
  // Click and drag handling divide by the row height, so it has to be positive.
  if (column.rowHeight <= 0) column.rowHeight = 32;
  std::vector<ViewRef> previous = std::move(column.rows);
  for (auto& row : previous) row->removeFromSuperview();
  column.rows.clear();
  for (int r = 0; r < column.rowCount; ++r) {
    // The old view at the same index is offered for reuse; rows beyond the old count get null.
    const ViewRef reusing = r < static_cast<int>(previous.size()) ? previous[static_cast<std::size_t>(r)] : nullptr;
    ViewRef row = delegate ? delegate->viewForRow(*this, r, component, reusing) : nullptr;
    if (!row) {
      auto label = std::make_shared<Label>();
      label->setTextAlignment(TextAlignment::Center);
      label->setText(delegate ? delegate->titleForRow(*this, r, component) : std::string());
      row = label;
    }
    row->setUserInteractionEnabled(false);
    column.rows.push_back(row);
    column.content->addSubview(row);
  }
  // An empty column selects -1, which the clamp turns into row 0 when rows come back.
  column.selected = column.rowCount == 0 ? -1 : std::clamp(column.selected, 0, column.rowCount - 1);
  column.offset = std::max(0, column.selected) * column.rowHeight;
}

void PickerView::layoutSubviews() {
  loadIfNeeded();
  placeColumns();
}

void PickerView::placeColumns() {
  const Rect b = bounds();
  auto delegate = delegate_.lock();
  const int count = static_cast<int>(columns_.size());
  // Each column starts with an equal share, and a negative answer from the delegate keeps it. At
  // 300 points, three columns get 100 each; if one asks for 60, the total is 260 and the row of
  // columns starts at x = 20.
  std::vector<double> widths(static_cast<std::size_t>(count), count ? b.size.width / count : 0);
  double total = 0;
  for (int c = 0; c < count; ++c) {
    const double asked = delegate ? delegate->widthForComponent(*this, c) : -1;
    if (asked >= 0) widths[static_cast<std::size_t>(c)] = asked;
    total += widths[static_cast<std::size_t>(c)];
  }
  double x = std::max(0.0, (b.size.width - total) / 2);
  for (int c = 0; c < count; ++c) {
    auto& column = columns_[static_cast<std::size_t>(c)];
    const double w = widths[static_cast<std::size_t>(c)];
    column.clip->setFrame({x, 0, w, b.size.height});
    for (int r = 0; r < column.rowCount; ++r)
      column.rows[static_cast<std::size_t>(r)]->setFrame({0, r * column.rowHeight, w, column.rowHeight});
    placeContent(column, false);
    x += w;
  }
  // The band takes its height from the first column, even when others have different row heights.
  const double h = columns_.empty() ? 32 : columns_.front().rowHeight;
  const double mid = b.size.height / 2;
  if (bandTop_) {
    bandTop_->setFrame({0, mid - h / 2, b.size.width, kBandLine});
    bandBottom_->setFrame({0, mid + h / 2 - kBandLine, b.size.width, kBandLine});
    bandTop_->setHidden(!showsSelectionIndicator_);
    bandBottom_->setHidden(!showsSelectionIndicator_);
    bringSubviewToFront(bandTop_.get());
    bringSubviewToFront(bandBottom_.get());
  }
}

void PickerView::placeContent(Column& column, bool animated, std::function<void(bool)> completion) {
  const Rect clip = column.clip->bounds();
  // Puts the row at the offset in the middle. With a height of 216, rows of 32 and offset 96 (row
  // 3), the content's y is 108 - 16 - 96 = -4, so row 3 starts at 92, the band's top.
  const Rect target{0, clip.size.height / 2 - column.rowHeight / 2 - column.offset, clip.size.width,
                    column.rowCount * column.rowHeight};
  auto content = column.content;
  if (!animated) {
    content->setFrame(target);
    if (completion) completion(true);
    return;
  }
  View::animate(kSettleDuration, [&] { content->setFrame(target); }, std::move(completion));
}

ViewRef PickerView::hitTest(Point p) {
  // The rows are the picker's own: every touch on it turns a column.
  if (isHidden() || alpha() <= 0.01 || !isUserInteractionEnabled() || !pointInside(p)) return nullptr;
  return shared_from_this();
}

// A point on the border of two columns belongs to the right one; beside the columns the result is
// -1.
int PickerView::componentAt(Point p) {
  for (int c = 0; c < static_cast<int>(columns_.size()); ++c) {
    const Rect f = columns_[static_cast<std::size_t>(c)].clip->frame();
    if (p.x >= f.origin.x && p.x < f.origin.x + f.size.width) return c;
  }
  return -1;
}

void PickerView::touchesBegan(const std::vector<Touch>& touches) {
  loadIfNeeded();
  grab_ = {};
  if (touches.empty()) return;
  const Point p = touches.front().locationIn(this);
  const int c = componentAt(p);
  if (c < 0 || columns_[static_cast<std::size_t>(c)].rowCount == 0) return;
  auto& column = columns_[static_cast<std::size_t>(c)];
  // Catch the column where it is on screen, stopping a settle under way.
  ++column.turn;
  const Rect clip = column.clip->bounds();
  // During an animation the frame already holds the target, so the visible position comes from the
  // presentation. The next line is placeContent()'s formula solved for the offset.
  const double shownY = column.content->presentation().frame().origin.y;
  column.offset = clip.size.height / 2 - column.rowHeight / 2 - shownY;
  placeContent(column, false);
  grab_ = {c, p.y, column.offset, false, touches.front().wheel};
}

void PickerView::touchesMoved(const std::vector<Touch>& touches) {
  if (grab_.component < 0 || touches.empty()) return;
  auto& column = columns_[static_cast<std::size_t>(grab_.component)];
  const double dy = touches.front().locationIn(this).y - grab_.startY;
  // Stays set for the rest of the touch, so a drag brought back to its start isn't taken for a
  // click.
  if (std::abs(dy) > kClickSlop) grab_.moved = true;
  if (!grab_.moved) return;
  const double last = (column.rowCount - 1) * column.rowHeight;
  // Moving the finger down lowers the offset. The column may go one row past either end: five rows
  // of 32 allow -32 to 160.
  column.offset = std::clamp(grab_.startOffset - dy, -column.rowHeight, last + column.rowHeight);
  placeContent(column, false);
}

void PickerView::touchesEnded(const std::vector<Touch>& touches) {
  const Grab grab = grab_;
  grab_ = {};
  if (grab.component < 0 || touches.empty()) return;
  if (grab.moved) {
    settleMoved(grab);
    return;
  }
  // A click turns the column to the row under it.
  auto& column = columns_[static_cast<std::size_t>(grab.component)];
  const double y = touches.front().locationIn(this).y;
  const double top = bounds().size.height / 2 - column.rowHeight / 2 - column.offset;
  // With the top at 28, a click at y = 140 gives 112 / 32 = 3.5, so row 3. Rounding down matters
  // above the first row, where a cast alone would turn -0.5 into row 0.
  const int row = static_cast<int>(std::floor((y - top) / column.rowHeight));
  // Settling on the selected row is still needed, since touchesBegan() may have stopped the column
  // between two rows.
  if (row < 0 || row >= column.rowCount || row == column.selected)
    settle(grab.component, column.selected, false);
  else
    settle(grab.component, row, true);
}

void PickerView::touchesCancelled(const std::vector<Touch>&) {
  const Grab grab = grab_;
  grab_ = {};
  if (grab.component < 0) return;
  // The wheel's turns end this way; a finger taken away goes back to where it was.
  if (grab.wheel && grab.moved)
    settleMoved(grab);
  else
    settle(grab.component, columns_[static_cast<std::size_t>(grab.component)].selected, false);
}

void PickerView::settleMoved(const Grab& grab) {
  const auto& column = columns_[static_cast<std::size_t>(grab.component)];
  // Picks the nearest row: offset 80 with rows of 32 gives 2.5, rounded to 3. Past the top, -32
  // gives -1, which settle() clamps to 0.
  settle(grab.component, static_cast<int>(std::lround(column.offset / column.rowHeight)), true);
}

// The selection changes at once, while the delegate hears of it only when the column comes to
// rest, and only if report is set.
void PickerView::settle(int component, int row, bool report) {
  auto& column = columns_[static_cast<std::size_t>(component)];
  if (column.rowCount == 0) return;
  column.selected = std::clamp(row, 0, column.rowCount - 1);
  column.offset = column.selected * column.rowHeight;
  const unsigned turn = ++column.turn;
  const unsigned generation = generation_;
  // The animation may outlast the picker, so the callback holds it weakly.
  std::weak_ptr<View> weak = weak_from_this();
  const int chosen = column.selected;
  placeContent(column, true, [weak, turn, generation, component, chosen, report](bool finished) {
    auto self = std::static_pointer_cast<PickerView>(weak.lock());
    // The generation is checked before the column is looked up, because a rebuild may have left
    // fewer columns than this index needs.
    if (!self || !finished || !report || generation != self->generation_) return;
    if (self->columns_[static_cast<std::size_t>(component)].turn != turn) return;
    if (auto delegate = self->delegate_.lock()) delegate->didSelectRow(*self, chosen, component);
  });
}

}  // namespace ui
