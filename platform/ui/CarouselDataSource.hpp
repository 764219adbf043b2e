#pragma once

#include "platform/ui/View.hpp"

namespace ui {

class Carousel;

// What a carousel shows: a number of items and the view of each item it brings into sight.
class CarouselDataSource {
 public:
  virtual ~CarouselDataSource() = default;
  virtual int numberOfItemsInCarousel(Carousel&) = 0;
  // The view of item `index`, sized by the data source. `reusing` is a view of an item that
  // left the carousel, to be filled again and returned (null when none waits); a null answer
  // leaves the item empty.
  virtual ViewRef viewForItemAtIndex(Carousel&, int index, ViewRef reusing) = 0;
};

}  // namespace ui
