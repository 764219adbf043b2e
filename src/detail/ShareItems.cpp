/*
 * Sorts a mixed list of share items into the fields of ShareItems, and checks whether a list holds
 * anything to send.
 */
#include "src/detail/ShareItems.hpp"

#include <algorithm>

#include "src/detail/UIActivityDescription.hpp"

namespace {
// Joins several lambdas into one callable, so that std::visit picks the one for the item's type.
template <class... F>
struct Visitor : F... {
  using F::operator()...;
};
template <class... F>
Visitor(F...) -> Visitor<F...>;
}  // namespace

ShareItems ShareItems::from(const ui::ActivityItems& items) {
  ShareItems out;
  for (const auto& item : items) {
    std::visit(Visitor{[&](const std::string& text) { out.title = text; },
                       [&](const ui::ImageRef& image) {
                         // A null picture does not wipe out an earlier one.
                         if (image) out.image = image;
                       },
                       [&](const ui::ActivityURL& url) { out.url = url.absoluteString; },
                       [&](const std::shared_ptr<const ui::ActivityItemObject>& object) {
                         if (auto d = std::dynamic_pointer_cast<const UIActivityDescription>(object))
                           out.desc = d->desc();
                       }},
               item);
  }
  return out;
}

bool ShareItems::hasPictureOrURL(const ui::ActivityItems& items) {
  return std::any_of(items.begin(), items.end(), [](const ui::ActivityItem& item) {
    // A null picture does not count as something to send.
    if (auto image = std::get_if<ui::ImageRef>(&item)) return *image != nullptr;
    return std::holds_alternative<ui::ActivityURL>(item);
  });
}
