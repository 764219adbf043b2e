#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/foundation/RunLoop.hpp"
#include "platform/ui/Carousel.hpp"
#include "platform/ui/View.hpp"
#include "src/model/MediaItem.hpp"

// The film carousel: portrait posters with their titles on a wrapping carousel whose centred
// poster is full size while its neighbours shrink towards the sides. It advances by one poster
// every kAdvanceDelay seconds for as long as it stays inside its superview; a tap on the centred
// poster calls selectionBlock with its item, a tap on another one only brings it to the centre.
class AreaMovieKVView : public ui::View, public ui::CarouselDataSource, public ui::CarouselDelegate {
 public:
  using SelectionBlock = std::function<void(const std::shared_ptr<MediaItem>&)>;
  static constexpr double kAdvanceDelay = 5.0;
  // Sub-views of an item view, found again by tag when it is reused.
  static constexpr int kPosterTag = 1;
  static constexpr int kCaptionTag = 2;

  explicit AreaMovieKVView(const ui::Rect& frame = {});
  ~AreaMovieKVView() override;
  void setUp() override { commonInit(); }

  std::vector<std::shared_ptr<MediaItem>> data;
  SelectionBlock selectionBlock;
  // A timer of its own that nothing starts; the advance is a chain of delayed steps.
  fnd::TimerRef timer;
  const std::shared_ptr<ui::Carousel>& carousel() const { return carousel_; }

  void reloadData();
  // Starts the chain of advances (once the view has lost its superview, it ends for good).
  void toStartAnimation();
  void toStopAnimation();
  // One advance, as the chain does it.
  void timerHandler(const fnd::TimerRef& timer);

  int numberOfItemsInCarousel(ui::Carousel&) override;
  ui::ViewRef viewForItemAtIndex(ui::Carousel& carousel, int index, ui::ViewRef reusing) override;
  ui::Transform itemTransformForOffset(ui::Carousel& carousel, double offset, ui::Transform base) override;
  double valueForOption(ui::Carousel& carousel, ui::CarouselOption option, double value) override;
  void didSelectItemAtIndex(ui::Carousel& carousel, int index) override;

 protected:
  void willMoveToSuperview(ui::View*) override {}

 private:
  void commonInit();
  void advance();

  std::shared_ptr<ui::Carousel> carousel_;
  // The chain's pending step: it goes with the view.
  fnd::TimerRef step_;
};
