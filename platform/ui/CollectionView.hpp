#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/CollectionViewCell.hpp"
#include "platform/ui/CollectionViewDataSource.hpp"
#include "platform/ui/CollectionViewDelegate.hpp"
#include "platform/ui/CollectionViewFlowLayout.hpp"
#include "platform/ui/IndexPath.hpp"
#include "platform/ui/ReusePool.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/VisibleCells.hpp"

namespace ui {

// Items in sections, placed by a flow layout, each shown by a reusable cell of a class
// registered for its reuse identifier.
//
// Reloading is lazy: the next layout pass asks the number of sections, the number of items
// of each, then the layout's questions to the delegate (per section: inset, line spacing,
// interitem spacing, header size, each item's size, footer size), and then, for the elements
// in view in the layout's order, the cells and the header and footer views. Elements that
// leave the view wait in a pool until dequeued again. A tap on an item selects it and tells the
// delegate; a tap that stopped moving content selects nothing.
class CollectionView : public ScrollView {
 public:
  static constexpr const char* kSectionHeader = "sectionHeader";
  static constexpr const char* kSectionFooter = "sectionFooter";
  using CellFactory = std::function<std::shared_ptr<CollectionViewCell>()>;
  using ViewFactory = std::function<std::shared_ptr<CollectionReusableView>()>;

  CollectionView(const Rect& frame, std::shared_ptr<CollectionViewFlowLayout> layout);
  void setUp() override;
  void setFrame(const Rect& frame) override;

  const std::shared_ptr<CollectionViewFlowLayout>& collectionViewLayout() const { return layout_; }
  void setCollectionViewLayout(std::shared_ptr<CollectionViewFlowLayout> layout);
  // Neither is owned.
  void setDataSource(std::weak_ptr<CollectionViewDataSource> dataSource);
  std::shared_ptr<CollectionViewDataSource> dataSource() const { return dataSource_.lock(); }
  void setDelegate(std::weak_ptr<CollectionViewDelegate> delegate);
  std::shared_ptr<CollectionViewDelegate> delegate() const;

  void reloadData();
  // The layout again on the next pass, with the same data.
  void invalidateLayout();
  int numberOfSections();
  int numberOfItemsInSection(int section);

  void registerClass(const std::string& identifier, CellFactory factory);
  template <typename T>
  void registerClass(const std::string& identifier) {
    registerClass(identifier, [] { return make<T>(); });
  }
  // A cell class by its registered name (see ClassRegistry).
  void registerClassNamed(const std::string& className, const std::string& identifier);
  void registerSupplementaryClass(const std::string& kind, const std::string& identifier,
                                  ViewFactory factory);
  template <typename T>
  void registerSupplementaryClass(const std::string& kind, const std::string& identifier) {
    registerSupplementaryClass(kind, identifier, [] { return make<T>(); });
  }
  // A waiting cell (after its prepareForReuse), else a new one of the registered class, else null.
  std::shared_ptr<CollectionViewCell> dequeueReusableCellWithReuseIdentifier(const std::string& identifier,
                                                                             const IndexPath& path);
  std::shared_ptr<CollectionReusableView> dequeueReusableSupplementaryViewOfKind(
      const std::string& kind, const std::string& identifier, const IndexPath& path);

  std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(const IndexPath& path) const;
  std::vector<std::shared_ptr<CollectionViewCell>> visibleCells() const;
  std::vector<IndexPath> indexPathsForVisibleItems() const;
  std::optional<IndexPath> indexPathForCell(const CollectionViewCell& cell) const;
  std::optional<IndexPath> indexPathForItemAtPoint(Point point);
  // The header or footer view of a section in view.
  std::shared_ptr<CollectionReusableView> supplementaryViewForElementKind(const std::string& kind,
                                                                          int section) const;

  // Selection from code tells the delegate nothing.
  std::vector<IndexPath> indexPathsForSelectedItems() const { return {selected_.begin(), selected_.end()}; }
  void selectItemAtIndexPath(const IndexPath& path, bool animated);
  void deselectItemAtIndexPath(const IndexPath& path, bool animated);
  bool allowsSelection = true;
  bool allowsMultipleSelection = false;

  void layoutSubviews() override;
  void touchesBegan(const std::vector<Touch>& touches) override;
  void touchesEnded(const std::vector<Touch>& touches) override;
  void touchesCancelled(const std::vector<Touch>& touches) override;

 private:
  using Key = std::pair<std::string, int>;  // kind and section of a supplementary view
  void prepare();
  void recycle(const std::shared_ptr<CollectionViewCell>& cell);
  void recycle(const std::string& kind, const std::shared_ptr<CollectionReusableView>& view);
  void userSelected(const IndexPath& path);

  std::shared_ptr<CollectionViewFlowLayout> layout_;
  std::weak_ptr<CollectionViewDataSource> dataSource_;
  std::vector<int> counts_;
  VisibleCells<CollectionViewCell> cells_;
  std::map<Key, std::shared_ptr<CollectionReusableView>> supplementary_;
  std::set<IndexPath> selected_;
  ReusePool<CollectionViewCell> cellPool_;
  ReusePool<CollectionReusableView> viewPool_;  // by kind + "\n" + identifier
  std::map<std::string, CellFactory> cellFactories_;
  std::map<std::string, ViewFactory> viewFactories_;
  std::optional<IndexPath> pressed_;
  bool countsLoaded_ = false;
  bool prepared_ = false;
  bool layingOut_ = false;
};

}  // namespace ui
