#pragma once

#include <memory>
#include <string>

#include "platform/ui/Label.hpp"
#include "platform/ui/TableViewCell.hpp"

// What the claim screen's two rows share: a white card on the list's ground with a bold title.
namespace claim_rows {

inline constexpr double kRowHeight = 142;

// Lays the card into the cell and answers it; the title sits at its top.
std::shared_ptr<ui::View> card(ui::TableViewCell& cell, const std::string& title);
std::shared_ptr<ui::Label> label(const ui::Rect& frame, double size, const ui::Color& color);

}  // namespace claim_rows
