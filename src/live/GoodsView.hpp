#pragma once

#include <array>
#include <memory>

#include "platform/ui/Carousel.hpp"
#include "platform/ui/ViewController.hpp"
#include "src/kit/BPTabSegmentControl.hpp"
#include "src/kit/XTSegmentControl.hpp"
#include "src/live/ShangpinView.hpp"

// The goods tab of a live programme's detail screen: "今日抢购商品" and "往期抢购商品", two
// goods pages in a carousel under a tab control. Only the tabs turn the pages, at once. Each
// page is made once, when the screen first appears, and loads its goods then.
class GoodsView : public ui::ViewController, public ui::CarouselDataSource, public ui::CarouselDelegate {
 public:
  static constexpr const char* kClassName = "GoodsView";
  static constexpr const char* kTodayTitle = "今日抢购商品";
  static constexpr const char* kPastTitle = "往期抢购商品";
  static ui::Color pageGrey() { return ui::Color::fromWhite(0.886); }

  // A new goods screen with its view built.
  static std::shared_ptr<GoodsView> viewController();
  void initController();

  // The hosting screen (not retained), through which a tapped good opens; the pages get it.
  std::shared_ptr<ui::ViewController> VC() const { return VC_.lock(); }
  void setVC(const std::shared_ptr<ui::ViewController>& vc);

  void viewWillAppear(bool animated) override;

  int numberOfItemsInCarousel(ui::Carousel&) override { return 2; }
  ui::ViewRef viewForItemAtIndex(ui::Carousel& carousel, int index, ui::ViewRef reusing) override;
  void carouselDidScroll(ui::Carousel& carousel) override;
  void carouselDidEndScrollingAnimation(ui::Carousel& carousel) override;

  const std::shared_ptr<BPTabSegmentControl>& segCtrl() const { return segCtrl_; }
  const std::shared_ptr<ui::Carousel>& carousel() const { return carousel_; }
  // The page of a tab, once made.
  std::shared_ptr<ShangpinView> page(int index) const;
  // Never set here; the carousel's scroll calls would move it.
  std::shared_ptr<XTSegmentControl> segmentControl;

 private:
  std::shared_ptr<BPTabSegmentControl> segCtrl_;
  std::weak_ptr<ui::ViewController> VC_;
  std::shared_ptr<ui::Carousel> carousel_;
  std::array<ui::ViewRef, 2> containers_;
};
