/*
 * Computes the frames of all headers, cells and footers in one walk and keeps them in a list that
 * the lookups scan. A running position moves along the scroll direction while items gather in a
 * line until the next one no longer fits, and the line is then placed as a whole. The lookups
 * answer from the last prepareLayout, so that has to run first.
 */
#include "platform/ui/CollectionViewFlowLayout.hpp"

#include <algorithm>

#include "platform/ui/CollectionView.hpp"

namespace ui {

void CollectionViewFlowLayout::invalidateLayout() {
  if (auto cv = collectionView()) cv->invalidateLayout();
}

void CollectionViewFlowLayout::prepareLayout() {
  attributes_.clear();
  contentSize_ = {};
  auto cv = collectionView();
  if (!cv) return;
  auto d = cv->delegate();
  const bool vertical = scrollDirection == CollectionViewScrollDirection::Vertical;
  // "Along" runs in the scroll direction, "across" over it.
  auto along = [&](Size s) { return vertical ? s.height : s.width; };
  auto across = [&](Size s) { return vertical ? s.width : s.height; };
  // Turns the direction-free numbers back into x and y: 100 along and 20 across is x 20, y 100
  // when vertical, and x 100, y 20 when horizontal.
  auto place = [&](double a, double c, Size s) {
    return vertical ? Rect{c, a, s.width, s.height} : Rect{a, c, s.width, s.height};
  };
  using Kind = CollectionViewLayoutAttributes::Kind;
  const double width = across(cv->bounds().size);
  double pos = 0;
  // A header or footer spans the full width, outside the section's insets. Without depth it adds
  // no element, so no view is asked for.
  auto addBand = [&](Kind kind, int section, Size reference) {
    double depth = along(reference);
    if (depth <= 0) return;
    Size s = vertical ? Size{width, depth} : Size{depth, width};
    attributes_.push_back({kind, {section, 0}, place(pos, 0, s)});
    pos += depth;
  };

  const int sections = cv->numberOfSections();
  for (int s = 0; s < sections; ++s) {
    EdgeInsets in = d ? d->insetForSectionAtIndex(*cv, *this, s) : sectionInset;
    double lineGap = d ? d->minimumLineSpacingForSectionAtIndex(*cv, *this, s) : minimumLineSpacing;
    double itemGap = d ? d->minimumInteritemSpacingForSectionAtIndex(*cv, *this, s) : minimumInteritemSpacing;
    addBand(Kind::Header, s, d ? d->referenceSizeForHeaderInSection(*cv, *this, s) : headerReferenceSize);
    double start = vertical ? in.left : in.top;
    double room = width - start - (vertical ? in.right : in.bottom);
    pos += vertical ? in.top : in.left;

    std::vector<std::pair<int, Size>> line;
    double used = 0;
    auto flush = [&] {
      if (line.empty()) return;
      double depth = 0, total = 0;
      for (auto& [i, size] : line) {
        depth = std::max(depth, along(size));
        total += across(size);
      }
      // Several items reach from edge to edge; a single one stands in the middle.
      double gap = line.size() > 1 ? (room - total) / static_cast<double>(line.size() - 1) : 0;
      double c = line.size() > 1 ? start : start + (room - total) / 2;
      for (auto& [i, size] : line) {
        attributes_.push_back({Kind::Cell, {s, i}, place(pos + (depth - along(size)) / 2, c, size)});
        c += across(size) + gap;
      }
      pos += depth;
      line.clear();
      used = 0;
    };
    const int items = cv->numberOfItemsInSection(s);
    for (int i = 0; i < items; ++i) {
      Size size = d ? d->sizeForItemAtIndexPath(*cv, *this, {s, i}) : itemSize;
      double need = line.empty() ? across(size) : used + itemGap + across(size);
      // With room 300, spacing 10 and items of 80, the needs are 80, 170, 260 and 350, so the
      // fourth starts a new line. The small tolerance keeps rounding from pushing out an item that
      // fits exactly. An item wider than the room still gets a line of its own.
      if (!line.empty() && need > room + 1e-9) {
        flush();
        // Added only between lines, so none follows the last one.
        pos += lineGap;
        need = across(size);
      }
      line.push_back({i, size});
      used = need;
    }
    // Places the last line; a section without items has none and takes up just its insets and
    // bands.
    flush();
    pos += vertical ? in.bottom : in.right;
    addBand(Kind::Footer, s, d ? d->referenceSizeForFooterInSection(*cv, *this, s) : footerReferenceSize);
  }
  contentSize_ = vertical ? Size{width, pos} : Size{pos, width};
}

std::vector<CollectionViewLayoutAttributes> CollectionViewFlowLayout::layoutAttributesForElementsInRect(
    const Rect& rect) const {
  std::vector<CollectionViewLayoutAttributes> out;
  // Keeps the order of the walk: header, items, footer, section by section.
  for (const auto& a : attributes_)
    if (a.frame.intersects(rect)) out.push_back(a);
  return out;
}

std::optional<CollectionViewLayoutAttributes> CollectionViewFlowLayout::layoutAttributesForItemAtIndexPath(
    const IndexPath& path) const {
  // The kind must be checked too, because a header or footer carries the same path as its
  // section's first item.
  for (const auto& a : attributes_)
    if (a.kind == CollectionViewLayoutAttributes::Kind::Cell && a.indexPath == path) return a;
  return std::nullopt;
}

}  // namespace ui
