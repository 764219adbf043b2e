#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Json.hpp"
#include "platform/foundation/Observable.hpp"
#include "platform/ui/Label.hpp"
#include "src/kit/TWCell.hpp"

// A help text: a bold title over a text of any length, whose label takes the height of its
// text each time the text changes.
class HelpCenterTableCell : public TWCell {
 public:
  static constexpr const char* kClassName = "HelpCenterTableCell";
  static constexpr double kTextWidth = 290;
  static constexpr double kTextMaxHeight = 100;
  static constexpr double kExtraHeight = 45;

  using TWCell::TWCell;
  ~HelpCenterTableCell() override;
  void setUp() override;

  // The row height for a text: 0 for none (or JSON null), else its height in 14 pt wrapped
  // at 290 pt (at most 100 pt) plus 45.
  static double getHeight(const std::optional<std::string>& text);
  static double getHeight(const fnd::Json& text);

  const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<ui::Label>& detailTextView() const { return detailTextView_; }

 private:
  std::shared_ptr<ui::Label> titleLabel_;
  std::shared_ptr<ui::Label> detailTextView_;
  fnd::ChangeToken textToken_ = 0;
};
