#pragma once

#include <memory>

#include "platform/ui/CollectionViewCell.hpp"
#include "src/model/DataModelSetup.hpp"

// What every cell of the home collection answers: it is filled with one record (an item, a
// child block, a category, a section's content or a section).
class BaseCollectionViewCell {
 public:
  virtual ~BaseCollectionViewCell() = default;
  virtual void configureCellWithData(const std::shared_ptr<DataModelSetup>& data) = 0;
};

// The base of the home's collection cells: it dims to 0.62 while pressed. Kept in this header
// alone so that the cells of other subsystems hosted by the home collection can derive from it.
class BPBaseCollectionViewCell : public ui::CollectionViewCell, public BaseCollectionViewCell {
 public:
  static constexpr double kHighlightedAlpha = 0.62;

  using ui::CollectionViewCell::CollectionViewCell;
  void setHighlighted(bool highlighted) override {
    ui::CollectionViewCell::setHighlighted(highlighted);
    setAlpha(highlighted ? kHighlightedAlpha : 1.0);
  }
  void configureCellWithData(const std::shared_ptr<DataModelSetup>&) override {}
};
