/*
 * Clips its content and offers the clear button during editing.
 */
#include "src/shell/TWTextField.hpp"

TWTextField::TWTextField(const ui::Rect& frame) : ui::TextField(frame) {
  setClipsToBounds(true);
  setFont(ui::Font::system(15));
  clearButtonMode = ClearButtonMode::WhileEditing;
}
