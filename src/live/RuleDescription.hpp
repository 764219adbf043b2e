#pragma once

#include <memory>
#include <string>

#include "platform/ui/Carousel.hpp"
#include "platform/ui/ViewController.hpp"
#include "src/kit/BPTabSegmentControl.hpp"
#include "src/kit/XTSegmentControl.hpp"
#include "src/live/ActivityRules.hpp"

// The rules tab of a live programme's detail screen: the two rule pages of the current auction
// (how to bid, what an auction coupon is) in a carousel under a segment control with their two
// titles. Only the segment control turns the pages. Until the host gives an activity's rules,
// the screen shows its built-in pages; afterwards it keeps the last rules given.
class RuleDescription : public ui::ViewController,
                        public ui::CarouselDataSource,
                        public ui::CarouselDelegate {
 public:
  static constexpr const char* kClassName = "RuleDescription";
  static constexpr double kSegmentHeight = 40;
  static constexpr const char* kDefaultTab1 = "教你怎么拍";
  static constexpr const char* kDefaultTab2 = "抢拍卷是什么";
  static ui::Color pageGrey() { return ui::Color::fromWhite(0.886); }

  // A new screen with the built-in rules and its view loaded.
  static std::shared_ptr<RuleDescription> viewController();
  void initViewController();

  // New rules (by their texts) are kept and shown; the same texts, or none, change nothing.
  void setRules(const std::shared_ptr<ActivityRules>& rules);
  const std::shared_ptr<ActivityRules>& rules() const { return rules_; }
  // With the view loaded: the titles into the segment control, the texts into the pages.
  void reloadData();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  int numberOfItemsInCarousel(ui::Carousel&) override { return 2; }
  ui::ViewRef viewForItemAtIndex(ui::Carousel& carousel, int index, ui::ViewRef reusing) override;
  void carouselDidScroll(ui::Carousel& carousel) override;
  void carouselDidEndScrollingAnimation(ui::Carousel& carousel) override;

  // A title of the held rules, the built-in one where the record has none.
  std::string tabTitle(int index) const;
  // A page's text of the held rules.
  std::string tabText(int index) const;

  const std::shared_ptr<BPTabSegmentControl>& segCtrl() const { return segCtrl_; }
  const std::shared_ptr<ui::Carousel>& carousel() const { return carousel_; }
  // Never set here; the carousel's scroll calls would move it.
  std::shared_ptr<XTSegmentControl> segmentControl;

 private:
  std::shared_ptr<BPTabSegmentControl> segCtrl_;
  std::shared_ptr<ActivityRules> rules_;
  std::shared_ptr<ui::Carousel> carousel_;
};
