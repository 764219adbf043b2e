#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Button.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/View.hpp"

namespace ui {

enum class TableViewCellStyle { Default, Value1, Value2, Subtitle };
enum class TableViewCellAccessoryType {
  None,
  DisclosureIndicator,
  DetailDisclosureButton,
  Checkmark,
  DetailButton
};
enum class TableViewCellSelectionStyle { None, Blue, Gray, Default };
enum class TableViewCellEditingStyle { None, Delete, Insert };

// One row of a table. Its content goes into contentView (which leaves room for the
// accessory and, while editing, for the editing control). The standard styles lay out a text
// label, a detail label (none in the default style) and an image view, each made on first use.
// Tables reuse cells by their reuse identifier: prepareForReuse runs before a cell is handed
// out again. Made with ui::make (setUp builds the content view); subclasses that override
// setUp call this one first.
class TableViewCell : public View {
 public:
  static constexpr double kMargin = 15;
  static constexpr double kAccessoryWidth = 33;
  static constexpr double kEditingIndent = 38;
  static constexpr double kDeleteButtonWidth = 82;

  explicit TableViewCell(TableViewCellStyle style = TableViewCellStyle::Default,
                         const std::string& reuseIdentifier = "");
  void setUp() override;

  TableViewCellStyle style() const { return style_; }
  const std::string& reuseIdentifier() const { return reuseIdentifier_; }
  virtual void prepareForReuse() {}

  const std::shared_ptr<View>& contentView();
  const std::shared_ptr<Label>& textLabel();
  // Null in the default style.
  std::shared_ptr<Label> detailTextLabel();
  const std::shared_ptr<ImageView>& imageView();

  TableViewCellAccessoryType accessoryType() const { return accessoryType_; }
  void setAccessoryType(TableViewCellAccessoryType type);
  const ViewRef& accessoryView() const { return accessoryView_; }
  void setAccessoryView(ViewRef view);
  const ViewRef& backgroundView() const { return backgroundView_; }
  void setBackgroundView(ViewRef view);
  // Shown instead of the background while the cell is selected or highlighted.
  const ViewRef& selectedBackgroundView() const { return selectedBackgroundView_; }
  void setSelectedBackgroundView(ViewRef view);
  TableViewCellSelectionStyle selectionStyle = TableViewCellSelectionStyle::Default;
  int indentationLevel = 0;
  double indentationWidth = 10;

  bool isSelected() const { return selected_; }
  void setSelected(bool selected) { setSelected(selected, false); }
  virtual void setSelected(bool selected, bool animated);
  bool isHighlighted() const { return highlighted_; }
  void setHighlighted(bool highlighted) { setHighlighted(highlighted, false); }
  virtual void setHighlighted(bool highlighted, bool animated);
  bool isEditing() const { return editing_; }
  void setEditing(bool editing) { setEditing(editing, false); }
  virtual void setEditing(bool editing, bool animated);

  // Set by the table: how the cell edits and what its delete button says and does.
  void configureEditing(TableViewCellEditingStyle style, bool indent, const std::string& deleteTitle,
                        std::function<void()> onDelete);
  bool showingDeleteConfirmation() const { return deleteButton_ != nullptr; }
  void showDeleteConfirmation(bool show);

  void layoutSubviews() override;

 private:
  void refreshSelection();

  TableViewCellStyle style_;
  std::string reuseIdentifier_;
  std::shared_ptr<View> contentView_;
  std::shared_ptr<Label> textLabel_, detailTextLabel_;
  std::shared_ptr<ImageView> imageView_;
  TableViewCellAccessoryType accessoryType_ = TableViewCellAccessoryType::None;
  ViewRef accessoryView_, backgroundView_, selectedBackgroundView_;
  std::shared_ptr<Button> editingControl_, deleteButton_;
  TableViewCellEditingStyle editingStyle_ = TableViewCellEditingStyle::None;
  std::string deleteTitle_ = "Delete";
  std::function<void()> onDelete_;
  bool indentWhileEditing_ = true;
  bool selected_ = false;
  bool highlighted_ = false;
  bool editing_ = false;
};

}  // namespace ui
