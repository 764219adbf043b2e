#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.hpp"

namespace ui {

class PickerView;

// What a picker shows: its columns (components) and how many rows each has. The picker asks
// when it loads and when a column is reloaded; it never owns the data.
class PickerViewDataSource {
 public:
  virtual ~PickerViewDataSource() = default;
  virtual int numberOfComponentsInPickerView(PickerView&) = 0;
  virtual int numberOfRowsInComponent(PickerView&, int component) = 0;
};

// How a picker's rows look, and the user's choices. A row shows the delegate's view when it
// gives one, else a centred label with its title. didSelectRow comes only after the user's
// drag or click has settled on a row, never for a selection made from code.
class PickerViewDelegate {
 public:
  virtual ~PickerViewDelegate() = default;
  // Below 0: the columns share the width equally.
  virtual double widthForComponent(PickerView&, int /*component*/) { return -1; }
  virtual double rowHeightForComponent(PickerView&, int /*component*/) { return 32; }
  virtual std::string titleForRow(PickerView&, int /*row*/, int /*component*/) { return {}; }
  // A view for the row (null: the title's label). `reusing` is the row's previous view, if any.
  virtual ViewRef viewForRow(PickerView&, int /*row*/, int /*component*/, const ViewRef& /*reusing*/) {
    return nullptr;
  }
  virtual void didSelectRow(PickerView&, int /*row*/, int /*component*/) {}
};

// A set of turning columns of rows, each with one row selected under the selection band in
// the middle. The user drags a column (a finger, or the mouse wheel) and lets go: the column
// settles on the row nearest the band; a click above or below the band turns the column to
// the row clicked. Both report the row once it has settled.
class PickerView : public View {
 public:
  static constexpr double kSettleDuration = 0.2;
  // A finger that moves less than this has clicked.
  static constexpr double kClickSlop = 4;

  explicit PickerView(const Rect& frame = {});

  void setDataSource(std::weak_ptr<PickerViewDataSource> dataSource);
  void setDelegate(std::weak_ptr<PickerViewDelegate> delegate);
  std::shared_ptr<PickerViewDataSource> dataSource() const { return dataSource_.lock(); }
  std::shared_ptr<PickerViewDelegate> delegate() const { return delegate_.lock(); }

  bool showsSelectionIndicator() const { return showsSelectionIndicator_; }
  void setShowsSelectionIndicator(bool shows);

  int numberOfComponents();
  int numberOfRowsInComponent(int component);
  // Asks the data source again for everything, or for one column's rows; a selected row past
  // the new end moves to the last row (-1 for an empty column). Nothing is reported.
  void reloadAllComponents();
  void reloadComponent(int component);
  // Turns a column to the row (clamped to its rows); nothing is reported.
  void selectRow(int row, int component, bool animated);
  // -1 for a column without rows or beyond the columns.
  int selectedRowInComponent(int component);
  // The view that shows the row now, or null.
  ViewRef viewForRow(int row, int component);
  // The column's frame in the picker's coordinates (empty beyond the columns).
  Rect rectOfComponent(int component);

  void layoutSubviews() override;
  ViewRef hitTest(Point p) override;
  void touchesBegan(const std::vector<Touch>& touches) override;
  void touchesMoved(const std::vector<Touch>& touches) override;
  void touchesEnded(const std::vector<Touch>& touches) override;
  void touchesCancelled(const std::vector<Touch>& touches) override;

 private:
  struct Column {
    ViewRef clip;     // the column's window, clipping its rows
    ViewRef content;  // the rows, one under another; moved to turn the column
    std::vector<ViewRef> rows;
    int rowCount = 0;
    int selected = -1;
    double rowHeight = 32;
    double offset = 0;  // how far the content is turned, in points (row r under the band: r * height)
    // Bumped by every turn of the column, so that a settle taken over reports nothing.
    unsigned turn = 0;
  };
  struct Grab {
    int component = -1;
    double startY = 0;
    double startOffset = 0;
    bool moved = false;
    bool wheel = false;  // a mouse wheel's turn, which ends as a cancelled touch
  };

  void loadIfNeeded();
  void buildColumns();
  void fillColumn(int component);
  void placeColumns();
  void placeContent(Column& column, bool animated, std::function<void(bool)> completion = {});
  int componentAt(Point p);
  void settle(int component, int row, bool report);
  // Where a moved column comes to rest: the row nearest the band, reported.
  void settleMoved(const Grab& grab);

  std::weak_ptr<PickerViewDataSource> dataSource_;
  std::weak_ptr<PickerViewDelegate> delegate_;
  bool showsSelectionIndicator_ = false;
  bool loaded_ = false;
  std::vector<Column> columns_;
  ViewRef bandTop_, bandBottom_;
  Grab grab_;
  // Bumped when the columns are built again.
  unsigned generation_ = 0;
};

}  // namespace ui
