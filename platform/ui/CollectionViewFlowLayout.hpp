#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/Geometry.hpp"
#include "platform/ui/IndexPath.hpp"

namespace ui {

class CollectionView;

enum class CollectionViewScrollDirection { Vertical, Horizontal };

// Where one element of a collection view goes.
struct CollectionViewLayoutAttributes {
  enum class Kind { Cell, Header, Footer };
  Kind kind = Kind::Cell;
  IndexPath indexPath;
  Rect frame;
};

// Lays items out in lines: across the scroll direction as many as fit with the interitem
// spacing, lines apart by the line spacing, each section inside its insets with its header
// before and its footer after (each as deep as its reference size and as wide as the view).
// A line of several items spreads them from one edge to the other; a line of one item centres
// it. The collection view's delegate can answer every size, inset and spacing per section;
// else the values here hold. Changes take effect at the next reloadData or invalidateLayout.
class CollectionViewFlowLayout {
 public:
  virtual ~CollectionViewFlowLayout() = default;

  Size itemSize{50, 50};
  double minimumLineSpacing = 10;
  double minimumInteritemSpacing = 10;
  EdgeInsets sectionInset;
  Size headerReferenceSize;
  Size footerReferenceSize;
  CollectionViewScrollDirection scrollDirection = CollectionViewScrollDirection::Vertical;

  // The collection view the layout serves (null before it is given to one).
  std::shared_ptr<CollectionView> collectionView() const { return collection_.lock(); }
  // Asks the collection view (and its data source and delegate) for everything it places.
  virtual void prepareLayout();
  virtual Size collectionViewContentSize() const { return contentSize_; }
  // In section order: a section's header, its items, its footer.
  virtual std::vector<CollectionViewLayoutAttributes> layoutAttributesForElementsInRect(
      const Rect& rect) const;
  std::optional<CollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(
      const IndexPath& path) const;
  void invalidateLayout();

 private:
  friend class CollectionView;
  std::weak_ptr<CollectionView> collection_;
  std::vector<CollectionViewLayoutAttributes> attributes_;
  Size contentSize_;
};

}  // namespace ui
