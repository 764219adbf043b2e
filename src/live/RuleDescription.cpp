/*
 * Shows two pages of activity rules in a carousel below a two-tab bar. Titles and page texts are
 * both read from rules_ at the moment they are drawn, so replacing the rules and calling
 * reloadData is enough to refresh the screen. Defaults are put in place first, then setRules may
 * replace them before or after the view is loaded. A tap on a tab scrolls the carousel, which asks
 * viewForItemAtIndex for its pages.
 */
#include "src/live/RuleDescription.hpp"

#include "platform/ui/TextView.hpp"
#include "src/live/RuleModel.hpp"

namespace {

using ui::Autoresize;

constexpr const char* kDefaultNote =
    "每一场活动的规则都由直播互动后台填写，各场不同：出价方式、抢拍券的用法与领取、"
    "成交后的付款与发货，分“怎么拍”和“抢拍券”两个页签图文展示。";

// The blank line goes between copies only: "a" twice gives "a\n\na", and zero times gives an empty
// text.
std::string repeated(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += (i ? "\n\n" : "") + text;
  return out;
}

// Compares the contents, so a newly made object with the same four texts counts as unchanged.
bool sameRules(const ActivityRules& a, const ActivityRules& b) {
  return a.tab1() == b.tab1() && a.tab2() == b.tab2() && a.tab1Msg() == b.tab1Msg() && a.tab2Msg() == b.tab2Msg();
}

// The text view of a page: page > grey background > white card > text.
std::shared_ptr<ui::TextView> textViewOf(const ui::ViewRef& page) {
  if (!page || page->subviews().empty()) return nullptr;
  const auto& background = page->subviews().front();
  if (background->subviews().empty()) return nullptr;
  const auto& card = background->subviews().front();
  return card->subviews().empty() ? nullptr : std::dynamic_pointer_cast<ui::TextView>(card->subviews().front());
}

}  // namespace

std::shared_ptr<RuleDescription> RuleDescription::viewController() {
  // The set-up runs after the screen is owned by a shared pointer, because viewDidLoad calls
  // shared_from_this, which needs such an owner.
  auto screen = ui::make<RuleDescription>();
  screen->initViewController();
  return screen;
}

void RuleDescription::initViewController() {
  const RuleModel first(kDefaultTab1, kDefaultNote), second(kDefaultTab2, repeated(kDefaultNote, 12));
  auto defaults = std::make_shared<ActivityRules>();
  defaults->setTab1(first.tab);
  defaults->setTab1Msg(first.tabMsg);
  defaults->setTab2(second.tab);
  defaults->setTab2Msg(second.tabMsg);
  // Set before view() is touched below, so that viewDidLoad finds the titles even if that call
  // loads the view.
  rules_ = std::move(defaults);
  view()->setBackgroundColor(pageGrey());
}

void RuleDescription::setRules(const std::shared_ptr<ActivityRules>& rules) {
  // Null keeps the rules held. The object is shared, not copied: handing in the same one after
  // editing it returns here, and the edit shows only at the next reload, such as in
  // viewWillAppear.
  if (!rules || rules == rules_ || (rules_ && sameRules(*rules, *rules_))) return;
  rules_ = rules;
  reloadData();
}

std::string RuleDescription::tabTitle(int index) const {
  // The empty Text operand makes the whole conditional a temporary, which the const reference
  // keeps alive until the return. An unset title falls back to its tab's default; any index but 0
  // means the second tab.
  const auto& title = !rules_ ? ActivityRules::Text{} : index == 0 ? rules_->tab1() : rules_->tab2();
  return title.value_or(index == 0 ? kDefaultTab1 : kDefaultTab2);
}

std::string RuleDescription::tabText(int index) const {
  if (!rules_) return "";
  // Unlike a title, an unset text has no default and leaves the page blank.
  return (index == 0 ? rules_->tab1Msg() : rules_->tab2Msg()).value_or("");
}

void RuleDescription::reloadData() {
  // Rules set before the view is loaded are not lost: viewDidLoad and viewWillAppear read them
  // later. segCtrl_ is made after carousel_, so checking it covers both.
  if (!isViewLoaded() || !segCtrl_) return;
  segCtrl_->setTitles({tabTitle(0), tabTitle(1)});
  carousel_->reloadData();
}

void RuleDescription::viewDidLoad() {
  const ui::Rect b = view()->bounds();
  carousel_ = ui::make<ui::Carousel>(ui::Rect{0, kSegmentHeight, b.width(), b.height() - kSegmentHeight});
  carousel_->setAutoresizingMask(Autoresize::FlexibleWidth | Autoresize::FlexibleHeight);
  carousel_->setBackgroundColor(ui::Color::white());
  auto self = std::static_pointer_cast<RuleDescription>(shared_from_this());
  carousel_->setDataSource(std::static_pointer_cast<ui::CarouselDataSource>(self));
  carousel_->setDelegate(std::static_pointer_cast<ui::CarouselDelegate>(self));
  carousel_->decelerationRate = 0.7;
  carousel_->setType(ui::CarouselType::Linear);
  carousel_->setPagingEnabled(true);
  carousel_->edgeRecognition = true;
  carousel_->bounceDistance = 0.4;
  // With scrolling by hand off, the pages are changed through the tabs.
  carousel_->setScrollEnabled(false);
  view()->addSubview(carousel_);

  // The screen owns the control and the control owns this callback, so a strong pointer in it
  // would keep the screen alive for good.
  std::weak_ptr<RuleDescription> weak = self;
  segCtrl_ = ui::make<BPTabSegmentControl>(ui::Rect{0, 0, b.width(), kSegmentHeight},
                                           std::vector<std::string>{tabTitle(0), tabTitle(1)}, [weak](int index) {
                                             if (auto screen = weak.lock()) screen->carousel_->scrollToItemAtIndex(index, false);
                                           });
  segCtrl_->setAutoresizingMask(Autoresize::FlexibleWidth);
  view()->addSubview(segCtrl_);
}

void RuleDescription::viewWillAppear(bool) {
  reloadData();
}

ui::ViewRef RuleDescription::viewForItemAtIndex(ui::Carousel& carousel, int index, ui::ViewRef reusing) {
  const ui::Rect frame{0, 0, carousel.bounds().width(), carousel.bounds().height()};
  // A page that comes back takes the texts of the rules held now, not of those it was built
  // for, and the carousel's size now (the host sizes the screen after making it).
  if (auto text = textViewOf(reusing)) {
    text->setText(tabText(index));
    reusing->setFrame(frame);
    return reusing;
  }
  auto page = std::make_shared<ui::View>(frame);
  page->setAutoresizingMask(Autoresize::FlexibleWidth | Autoresize::FlexibleHeight);
  auto background = std::make_shared<ui::View>(frame);
  background->setAutoresizingMask(Autoresize::FlexibleWidth | Autoresize::FlexibleHeight);
  background->setBackgroundColor(pageGrey());
  page->addSubview(background);
  // For a page of 320 by 400 the inset gives a card at (8, 4) of 304 by 392. Moving it down 4
  // leaves 8 points free above it and none below.
  ui::Rect card = background->bounds().insetBy(8, 4);
  card.origin.y += 4;
  auto cardView = std::make_shared<ui::View>(card);
  cardView->setAutoresizingMask(Autoresize::FlexibleWidth | Autoresize::FlexibleHeight);
  cardView->setBackgroundColor(ui::Color::white());
  background->addSubview(cardView);
  // The text is the card's first subview, where textViewOf looks for it when the page is reused.
  auto text = ui::make<ui::TextView>(cardView->bounds().insetBy(10, 10));
  text->setText(tabText(index));
  text->textColor = ui::Color::fromWhite(0.275);
  text->editable = false;
  text->setFont(ui::Font::system(14));
  text->setAutoresizingMask(Autoresize::FlexibleWidth | Autoresize::FlexibleHeight);
  cardView->addSubview(text);
  return page;
}

void RuleDescription::carouselDidScroll(ui::Carousel& carousel) {
  // Offsets of zero or less, such as a bounce before the first page, are not passed on.
  if (segmentControl && carousel.scrollOffset() > 0) segmentControl->moveIndexWithProgress(carousel.scrollOffset());
}

void RuleDescription::carouselDidEndScrollingAnimation(ui::Carousel& carousel) {
  if (segmentControl) segmentControl->endMoveIndex(carousel.currentItemIndex());
}
