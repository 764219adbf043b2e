#pragma once

#include <any>
#include <memory>

#include "platform/ui/Label.hpp"
#include "src/kit/TWCell.hpp"

// A row of the search list: the word, and before it, when the row has one, a short grey tag
// (a hot word's note). Filled with a std::shared_ptr<MediaInfo>: `name` and `title`.
class SearchCell : public TWCell {
 public:
  static constexpr const char* kIdentifier = "TableSampleIdentifier";
  static constexpr double kHeight = 40;
  static constexpr double kNameLeftWithTitle = 77;
  static constexpr double kNameLeft = 35;

  using TWCell::TWCell;
  void setUp() override;
  void configureCellWithCellDatas(const std::any& data) override;

  const std::shared_ptr<ui::Label>& lblName() const { return lblName_; }
  const std::shared_ptr<ui::Label>& lblLenth() const { return lblLenth_; }

 private:
  std::shared_ptr<ui::Label> lblName_;
  std::shared_ptr<ui::Label> lblLenth_;
};
