/*
 * Keeps one table row's subviews and selection state, and places everything in a single layout
 * pass. The lazy getters and the setters record a change and ask for layout; layoutSubviews then
 * derives the frames from the fields as they stand. Selected and highlighted are separate flags
 * that refreshSelection merges into one look. For editing, configureEditing stores the style and
 * delete action, setEditing adds the control, and showDeleteConfirmation shows the button that
 * runs the action. configureEditing has to come before setEditing, which decides from the stored
 * style whether a control is made.
 */
#include "platform/ui/TableViewCell.hpp"

#include <algorithm>

namespace ui {

TableViewCell::TableViewCell(TableViewCellStyle style, const std::string& reuseIdentifier)
    : View({0, 0, 320, 44}), style_(style), reuseIdentifier_(reuseIdentifier) {
  setBackgroundColor(Color::white());
}

void TableViewCell::setUp() {
  contentView();
}

// Built on the first call, so the getters below can add to it whichever of them runs first.
const std::shared_ptr<View>& TableViewCell::contentView() {
  if (!contentView_) {
    contentView_ = make<View>(bounds());
    contentView_->setBackgroundColor(Color::clear());
    addSubview(contentView_);
  }
  return contentView_;
}

// A call creates the label, so code that only updates an existing one tests textLabel_ instead;
// otherwise plain cells would gain labels they never use.
const std::shared_ptr<Label>& TableViewCell::textLabel() {
  if (!textLabel_) {
    textLabel_ = make<Label>();
    textLabel_->setFont(style_ == TableViewCellStyle::Value2 ? Font::boldSystem(12) : Font::system(17));
    if (style_ == TableViewCellStyle::Value2) {
      textLabel_->setTextColor(Color::rgba(0, 122 / 255.0, 1));
      textLabel_->setTextAlignment(TextAlignment::Right);
    }
    textLabel_->setHighlightedTextColor(Color::white());
    contentView()->addSubview(textLabel_);
    setNeedsLayout();
  }
  return textLabel_;
}

std::shared_ptr<Label> TableViewCell::detailTextLabel() {
  if (style_ == TableViewCellStyle::Default) return nullptr;
  if (!detailTextLabel_) {
    detailTextLabel_ = make<Label>();
    bool small = style_ == TableViewCellStyle::Subtitle;
    detailTextLabel_->setFont(Font::system(small ? 12 : 17));
    detailTextLabel_->setTextColor(style_ == TableViewCellStyle::Value2 ? Color::black() : Color::gray());
    if (style_ == TableViewCellStyle::Value1) detailTextLabel_->setTextAlignment(TextAlignment::Right);
    detailTextLabel_->setHighlightedTextColor(Color::white());
    contentView()->addSubview(detailTextLabel_);
    setNeedsLayout();
  }
  return detailTextLabel_;
}

const std::shared_ptr<ImageView>& TableViewCell::imageView() {
  if (!imageView_) {
    imageView_ = make<ImageView>();
    // Index 0 keeps the image ahead of the labels in subview order, even when they were made
    // earlier.
    contentView()->insertSubview(imageView_, 0);
    setNeedsLayout();
  }
  return imageView_;
}

void TableViewCell::setAccessoryType(TableViewCellAccessoryType type) {
  if (type == accessoryType_) return;
  accessoryType_ = type;
  setNeedsLayout();
  setNeedsDisplay();
}

void TableViewCell::setAccessoryView(ViewRef view) {
  if (view == accessoryView_) return;
  if (accessoryView_) accessoryView_->removeFromSuperview();
  accessoryView_ = std::move(view);
  if (accessoryView_) addSubview(accessoryView_);
  setNeedsLayout();
}

void TableViewCell::setBackgroundView(ViewRef view) {
  if (view == backgroundView_) return;
  if (backgroundView_) backgroundView_->removeFromSuperview();
  backgroundView_ = std::move(view);
  // Index 0 puts it below the content view, which would otherwise be covered.
  if (backgroundView_) insertSubview(backgroundView_, 0);
  setNeedsLayout();
}

void TableViewCell::setSelectedBackgroundView(ViewRef view) {
  if (view == selectedBackgroundView_) return;
  if (selectedBackgroundView_) selectedBackgroundView_->removeFromSuperview();
  selectedBackgroundView_ = std::move(view);
  // The new view is not added here: refreshSelection inserts it at once if the cell is marked now,
  // else at the next selection or highlight.
  refreshSelection();
}

void TableViewCell::setSelected(bool selected, bool) {
  if (selected == selected_) return;
  selected_ = selected;
  refreshSelection();
}

void TableViewCell::setHighlighted(bool highlighted, bool) {
  if (highlighted == highlighted_) return;
  highlighted_ = highlighted;
  refreshSelection();
}

void TableViewCell::refreshSelection() {
  // Either flag is enough, so lifting the finger from a selected row keeps the marked look.
  // selectionStyle is a plain field read here; assigning it shows at the next refresh.
  bool marked = (selected_ || highlighted_) && selectionStyle != TableViewCellSelectionStyle::None;
  // White text reads only on the blue selection; on the grey one the labels keep their colour.
  bool lightText = marked && selectionStyle == TableViewCellSelectionStyle::Blue;
  if (textLabel_) textLabel_->setHighlighted(lightText);
  if (detailTextLabel_) detailTextLabel_->setHighlighted(lightText);
  if (imageView_) imageView_->setHighlighted(marked);
  if (selectedBackgroundView_) {
    // The superview test avoids a second insertion when a highlighted cell also becomes selected.
    if (marked && !selectedBackgroundView_->superview()) {
      insertSubviewBelow(selectedBackgroundView_, contentView().get());
      setNeedsLayout();
    } else if (!marked) {
      selectedBackgroundView_->removeFromSuperview();
    }
  }
  setNeedsDisplay();
}

void TableViewCell::setEditing(bool editing, bool) {
  if (editing == editing_) return;
  editing_ = editing;
  // Leaving editing also closes an open delete button, so the row gets its full width back.
  if (!editing) showDeleteConfirmation(false);
  bool control = editing && editingStyle_ != TableViewCellEditingStyle::None;
  if (control && !editingControl_) {
    editingControl_ = make<Button>();
    editingControl_->setTitle("\u2212");
    editingControl_->setTitleColor(Color::red());
    // The cell owns the button and the button keeps this handler, so a strong pointer here would
    // form a cycle and neither would be freed.
    std::weak_ptr<View> weak = weak_from_this();
    editingControl_->addTarget(ControlEvent::TouchUpInside, [weak](Control&) {
      auto self = std::static_pointer_cast<TableViewCell>(weak.lock());
      if (self) self->showDeleteConfirmation(!self->showingDeleteConfirmation());
    });
    addSubview(editingControl_);
  } else if (!control && editingControl_) {
    editingControl_->removeFromSuperview();
    editingControl_.reset();
  }
  setNeedsLayout();
}

void TableViewCell::configureEditing(TableViewCellEditingStyle style, bool indent,
                                     const std::string& deleteTitle, std::function<void()> onDelete) {
  editingStyle_ = style;
  indentWhileEditing_ = indent;
  deleteTitle_ = deleteTitle;
  onDelete_ = std::move(onDelete);
  // A button already on screen takes the new title; its handler reads onDelete_ when tapped, so
  // the new action applies too.
  if (deleteButton_) deleteButton_->setTitle(deleteTitle_);
}

void TableViewCell::showDeleteConfirmation(bool show) {
  // Past this check, hiding means deleteButton_ is set, so the branch below can use it without a
  // null test.
  if (show == showingDeleteConfirmation()) return;
  if (!show) {
    deleteButton_->removeFromSuperview();
    deleteButton_.reset();
    setNeedsLayout();
    return;
  }
  if (editingStyle_ != TableViewCellEditingStyle::Delete) return;
  deleteButton_ = make<Button>();
  deleteButton_->setTitle(deleteTitle_);
  deleteButton_->setTitleColor(Color::white());
  deleteButton_->setBackgroundColor(Color::red());
  std::weak_ptr<View> weak = weak_from_this();
  deleteButton_->addTarget(ControlEvent::TouchUpInside, [weak](Control&) {
    auto self = std::static_pointer_cast<TableViewCell>(weak.lock());
    if (!self) return;
    // Copied before the button goes, so the action runs from its own copy even if it reconfigures
    // this cell.
    auto commit = self->onDelete_;
    self->showDeleteConfirmation(false);
    if (commit) commit();
  });
  addSubview(deleteButton_);
  setNeedsLayout();
}

void TableViewCell::layoutSubviews() {
  // Width is shared out from both edges. A 320 wide cell with a checkmark gives the content 320 -
  // 33 = 287; editing with indent leaves 249. An accessory view 50 wide claims max(33, 65) = 65.
  // An open delete button replaces the accessory's share with 82, and the accessory view is hidden
  // meanwhile.
  double w = bounds().width(), h = bounds().height();
  bool control = editing_ && editingStyle_ != TableViewCellEditingStyle::None;
  double left = control && indentWhileEditing_ ? kEditingIndent : 0;
  double right = (accessoryView_ || accessoryType_ != TableViewCellAccessoryType::None) ? kAccessoryWidth : 0;
  if (accessoryView_) right = std::max(right, accessoryView_->frame().width() + kMargin);
  if (deleteButton_) right = kDeleteButtonWidth;
  double cw = std::max(0.0, w - left - right);
  contentView()->setFrame({left, 0, cw, h});
  if (backgroundView_) backgroundView_->setFrame(bounds());
  if (selectedBackgroundView_) selectedBackgroundView_->setFrame(bounds());
  if (editingControl_) editingControl_->setFrame({0, 0, kEditingIndent, h});
  if (deleteButton_) deleteButton_->setFrame({w - kDeleteButtonWidth, 0, kDeleteButtonWidth, h});
  if (accessoryView_) {
    accessoryView_->setHidden(deleteButton_ != nullptr);
    Size s = accessoryView_->frame().size;
    accessoryView_->setFrame({w - right + (right - s.width) / 2, (h - s.height) / 2, s.width, s.height});
  }

  // The standard labels and image, inside the content view.
  double x = kMargin + indentationLevel * indentationWidth;
  if (imageView_ && imageView_->image()) {
    Size s = imageView_->image()->size();
    // Only the height is capped to the row; the width stays, so a tall image is not scaled in
    // proportion here.
    s.height = std::min(s.height, h);
    imageView_->setFrame({x, (h - s.height) / 2, s.width, s.height});
    x += s.width + kMargin;
  }
  double room = std::max(0.0, cw - x - kMargin);
  switch (style_) {
    case TableViewCellStyle::Default:
      if (textLabel_) textLabel_->setFrame({x, 0, room, h});
      break;
    case TableViewCellStyle::Subtitle: {
      // An empty label counts as zero high, which centres the other one alone. In a 44 high row,
      // heights 21 and 15 give y = 4, with the detail at 25.
      double th = textLabel_ && !textLabel_->text().empty() ? textLabel_->sizeThatFits({room, h}).height : 0;
      double dh = detailTextLabel_ && !detailTextLabel_->text().empty()
                      ? detailTextLabel_->sizeThatFits({room, h}).height
                      : 0;
      double y = (h - th - dh) / 2;
      if (textLabel_) textLabel_->setFrame({x, y, room, th});
      if (detailTextLabel_) detailTextLabel_->setFrame({x, y + th, room, dh});
      break;
    }
    case TableViewCellStyle::Value1: {
      // The text takes its width first and the detail gets the rest less a gap of 10. With cw 287,
      // x 15 and room 257, text 100 wide leaves at most 147, so a longer detail starts at 287 - 15
      // - 147 = 125.
      double tw = textLabel_ ? std::min(room, textLabel_->sizeThatFits({room, h}).width) : 0;
      if (textLabel_) textLabel_->setFrame({x, 0, tw, h});
      double dw = detailTextLabel_ ? std::min(std::max(0.0, room - tw - 10),
                                              detailTextLabel_->sizeThatFits({room, h}).width)
                                   : 0;
      if (detailTextLabel_) detailTextLabel_->setFrame({cw - kMargin - dw, 0, dw, h});
      break;
    }
    case TableViewCellStyle::Value2:
      // Fixed columns: the title is 67 wide and the detail starts 73 in, leaving a gap of 6.
      if (textLabel_) textLabel_->setFrame({x, 0, 67, h});
      if (detailTextLabel_) detailTextLabel_->setFrame({x + 73, 0, std::max(0.0, room - 73), h});
      break;
  }
}

}  // namespace ui
