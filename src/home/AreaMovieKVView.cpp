/*
 * Shows posters on a custom carousel that moves on by itself. commonInit builds the carousel,
 * makes this view its data source and delegate, and starts a chain of one-shot delayed steps, each
 * of which advances by one and schedules the next. The carousel then asks back for the count,
 * views, transforms and options. Items come straight from the public data vector, so reloadData
 * has to follow a change to it.
 */
#include "src/home/AreaMovieKVView.hpp"

#include <cmath>
#include <string>

#include "platform/ui/Image.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/Label.hpp"

AreaMovieKVView::AreaMovieKVView(const ui::Rect& frame) : ui::View(frame) {}

AreaMovieKVView::~AreaMovieKVView() {
  // Steps hold the view only weakly, so a late one would do nothing; invalidating just drops it
  // before its delay is up.
  if (timer) timer->invalidate();
  if (step_) step_->invalidate();
}

void AreaMovieKVView::commonInit() {
  carousel_ = ui::make<ui::Carousel>(bounds());
  // shared_from_this needs a shared_ptr that already owns the view, so this cannot run from the
  // constructor.
  auto self = std::static_pointer_cast<AreaMovieKVView>(shared_from_this());
  carousel_->setDataSource(std::static_pointer_cast<ui::CarouselDataSource>(self));
  carousel_->setDelegate(std::static_pointer_cast<ui::CarouselDelegate>(self));
  carousel_->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
  addSubview(carousel_);
  carousel_->setVertical(false);
  // valueForOption looks at this type too: its 3.0 and 0 answers are given for Custom only.
  carousel_->setType(ui::CarouselType::Custom);
  toStartAnimation();
}

void AreaMovieKVView::reloadData() {
  if (carousel_) carousel_->reloadData();
}

void AreaMovieKVView::toStartAnimation() {
  if (timer && timer->isValid()) timer->invalidate();
  if (step_) step_->invalidate();  // one chain at a time
  std::weak_ptr<ui::View> weak = weak_from_this();
  step_ = fnd::RunLoop::main().after(
      kAdvanceDelay,
      [weak] {
        auto self = std::static_pointer_cast<AreaMovieKVView>(weak.lock());
        // A view still without a superview when the step fires, 5 seconds after commonInit, loses
        // its chain as well; toStartAnimation must then be called again.
        if (!self || !self->carousel_ || !self->superview()) return;  // the chain ends here
        self->advance();
        self->toStartAnimation();
      },
      fnd::TimerMode::Common);
}

void AreaMovieKVView::toStopAnimation() {
  if (timer && timer->isValid()) timer->invalidate();
}

void AreaMovieKVView::timerHandler(const fnd::TimerRef&) {
  advance();
}

void AreaMovieKVView::advance() {
  // From the last poster this asks for an index equal to data.size(), so it relies on the Wrap
  // answer of 1.0 to come round to the first.
  if (carousel_) carousel_->scrollToItemAtIndex(carousel_->currentItemIndex() + 1, true);
}

// ---- the carousel's questions

int AreaMovieKVView::numberOfItemsInCarousel(ui::Carousel&) {
  return static_cast<int>(data.size());
}

ui::ViewRef AreaMovieKVView::viewForItemAtIndex(ui::Carousel& carousel, int index, ui::ViewRef view) {
  std::shared_ptr<ui::ImageView> poster;
  std::shared_ptr<ui::Label> caption;
  if (!view) {
    // A carousel 1080 wide gets posters of 460 by 688. The double stands first in both products,
    // so no integer division cuts them short.
    const double width = carousel.frame().width() * 460 / 1080;
    const double height = width * 688 / 460;
    view = std::make_shared<ui::View>(ui::Rect{0, 0, width, height});
    poster = std::make_shared<ui::ImageView>(view->bounds());
    poster->setBackgroundColor(ui::Color::clear());
    poster->setTag(kPosterTag);
    view->addSubview(poster);
    caption = std::make_shared<ui::Label>(ui::Rect{0, height - 30, width, 30});
    caption->setBackgroundColor(ui::Color::fromWhite(1, 0.9));
    caption->setTextAlignment(ui::TextAlignment::Center);
    caption->setFont(ui::Font::system(14));
    caption->setTextColor(ui::Color::black());
    caption->setTag(kCaptionTag);
    view->addSubview(caption);
  } else {
    // A part that is missing or of another type comes back null and is skipped below.
    poster = std::dynamic_pointer_cast<ui::ImageView>(view->viewWithTag(kPosterTag));
    caption = std::dynamic_pointer_cast<ui::Label>(view->viewWithTag(kCaptionTag));
  }
  // An index outside data gives a null item. Picture and caption are set even then, so a reused
  // view does not keep the last poster's title.
  const auto item = index >= 0 && static_cast<std::size_t>(index) < data.size()
                        ? data[static_cast<std::size_t>(index)]
                        : nullptr;
  if (poster)
    poster->setImageWithURL(item ? item->imageURL().value_or("") : "", ui::Image::named("tujian.png"));
  if (caption) caption->setText(item ? item->title().value_or("") : "");
  return view;
}

ui::Transform AreaMovieKVView::itemTransformForOffset(ui::Carousel& carousel, double offset,
                                                      ui::Transform base) {
  // With items 100 wide, the poster at offset 1 moves by 1.1 * 1 * 100 = 110 and is scaled to 0.8;
  // at offset -2 it moves by -220 and is scaled to 0.6.
  const double along =
      valueForOption(carousel, ui::CarouselOption::Spacing, 1.0) * offset * carousel.itemWidth();
  const auto moved =
      carousel.isVertical() ? ui::Transform::translation(0, along) : ui::Transform::translation(along, 0);
  const double scale = 1 - 0.2 * std::abs(offset);
  return ui::Transform::scale(scale, scale).concat(moved).concat(base);
}

double AreaMovieKVView::valueForOption(ui::Carousel& carousel, ui::CarouselOption option, double value) {
  const bool custom = carousel.type() == ui::CarouselType::Custom;
  switch (option) {
    case ui::CarouselOption::OffsetMultiplier:
    case ui::CarouselOption::VisibleItems:
    case ui::CarouselOption::FadeRange:
      return custom ? 3.0 : value;
    case ui::CarouselOption::Spacing:
      return value * 1.1;
    case ui::CarouselOption::FadeMax:
      return custom ? 0 : value;
    case ui::CarouselOption::FadeMin:
    case ui::CarouselOption::FadeMinAlpha:
      return 0.1;
    case ui::CarouselOption::Wrap:
    // An option not listed above also gets 1.0, whatever default the carousel passed in.
    default:
      return 1.0;
  }
}

void AreaMovieKVView::didSelectItemAtIndex(ui::Carousel& carousel, int index) {
  if (!selectionBlock || index != carousel.currentItemIndex()) return;
  // data is public and may have shrunk since the carousel last loaded, so the index is checked
  // again.
  if (index < 0 || static_cast<std::size_t>(index) >= data.size()) return;
  selectionBlock(data[static_cast<std::size_t>(index)]);
}
