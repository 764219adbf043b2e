#pragma once

#include <string>

#include "platform/ui/IndexPath.hpp"
#include "platform/ui/ScrollViewDelegate.hpp"
#include "platform/ui/TableViewCell.hpp"
#include "platform/ui/View.hpp"

namespace ui {

class TableView;

// How a table lays out and what it tells: heights (the table's own row, header and footer
// heights unless answered), header and footer views (asked when their section comes into
// view), selection, and editing. The scroll view's calls come too.
class TableViewDelegate : public virtual ScrollViewDelegate {
 public:
  virtual double heightForRowAtIndexPath(TableView& table, const IndexPath& path);
  virtual double heightForHeaderInSection(TableView& table, int section);
  virtual double heightForFooterInSection(TableView& table, int section);
  virtual ViewRef viewForHeaderInSection(TableView&, int /*section*/) { return nullptr; }
  virtual ViewRef viewForFooterInSection(TableView&, int /*section*/) { return nullptr; }
  virtual void didSelectRowAtIndexPath(TableView&, const IndexPath&) {}
  virtual void didDeselectRowAtIndexPath(TableView&, const IndexPath&) {}
  virtual TableViewCellEditingStyle editingStyleForRowAtIndexPath(TableView&, const IndexPath&) {
    return TableViewCellEditingStyle::Delete;
  }
  virtual bool shouldIndentWhileEditingRowAtIndexPath(TableView&, const IndexPath&) { return true; }
  virtual std::string titleForDeleteConfirmationButtonForRowAtIndexPath(TableView&, const IndexPath&) {
    return "Delete";
  }
};

}  // namespace ui
