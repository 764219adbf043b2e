#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Json.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "platform/render/Snapshot.hpp"
#include "platform/ui/ClassRegistry.hpp"
#include "platform/ui/ImageLoader.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/Label.hpp"
#include "src/home/MasterMovieKVCell.hpp"
#include "tests/support/ui/ScrollDriver.hpp"
#include "tests/support/ui/UiDriver.hpp"
#include "tests/support/ui/UiTest.hpp"
#include "tools/standin/StandinServer.hpp"

namespace {

namespace fs = std::filesystem;
using Opened = std::vector<std::string>;

// Films of the home page's film section, with their posters on the stand-in.
std::shared_ptr<MediaSectionItemData> films(int count) {
  static const char* titles[] = {"长安十二时辰",   "流浪地球", "我和我的祖国",
                                 "哪吒之魔童降世", "少年的你", "误杀"};
  fnd::Json list = fnd::Json::array();
  for (int i = 0; i < count; ++i)
    list.push_back(
        {{"title", titles[i % 6]}, {"cover", "images/poster" + std::to_string(i % 6 + 1) + ".png"}});
  return MediaSectionItemData::initWithDictionary({{"areaCode", 102}, {"data", list}});
}

class MovieCarouselTest : public zt::UiTest {
 protected:
  static void SetUpTestSuite() {
    auto settings = standin::Settings::load(zt::builtBundle() / "config.plist");
    ASSERT_TRUE(settings.ok());
    server =
        std::make_unique<standin::StandinServer>(*settings, fs::path(ZEVO_SOURCE_DIR) / "tools/standin/data");
    ASSERT_TRUE(server->start(0).ok());
  }
  static void TearDownTestSuite() { server.reset(); }

  void SetUp() override {
    zt::UiTest::SetUp();
    ASSERT_TRUE(server && server->running());
    fnd::UserDefaults::standard().setString("ZEVO4G_img", server->baseUrl() + "/");
    useManualClock();
    cell = std::dynamic_pointer_cast<MasterMovieKVCell>(ui::ClassRegistry::makeView("MasterMovieKVCell"));
    ASSERT_TRUE(cell);
    cell->setFrame({0, 60, 320, 224});  // the film section's item at a width of 320
    window()->addSubview(cell);
  }
  void TearDown() override {
    cell.reset();
    zt::UiTest::TearDown();
  }

  std::shared_ptr<ui::Carousel> carousel() const { return cell->movieKvView->carousel(); }
  MasterMovieKVCell::SelectionBlock opener() {
    return [this](const std::shared_ptr<MediaItem>& item) { opened.push_back(item->title().value_or("")); };
  }
  void show(const std::shared_ptr<MediaSectionItemData>& section) {
    cell->configureCellWithData(section, opener());
    window()->layoutIfNeeded();
  }
  // Lets the carousel's motion end.
  void rest() {
    for (int i = 0; i < 120 && (carousel()->isScrolling() || carousel()->isDecelerating()); ++i)
      advance(ui::Carousel::kFrameInterval);
  }
  // The middle of item i's poster, in the window.
  ui::Point posterOf(int index) const {
    auto view = cell->movieKvView->carousel()->itemViewAtIndex(index);
    return view ? view->convertPoint(view->bounds().center(), nullptr) : ui::Point{-1, -1};
  }

  static std::unique_ptr<standin::StandinServer> server;
  std::shared_ptr<MasterMovieKVCell> cell;
  Opened opened;
};

std::unique_ptr<standin::StandinServer> MovieCarouselTest::server;

// Registered once for the whole binary, as the host does at start-up.
const bool registered = (registerHomeCarouselCells(), true);

TEST_F(MovieCarouselTest, PostersShrinkAndMoveApartByTheirOffset) {
  show(films(6));
  auto& view = *cell->movieKvView;
  auto& c = *carousel();
  EXPECT_EQ(c.type(), ui::CarouselType::Custom);
  const double w = 320.0 * 460 / 1080;  // the poster's width
  EXPECT_DOUBLE_EQ(c.itemWidth(), w);

  struct Case {
    double offset;
    double scale;
    double shift;  // along the carousel
  };
  const Case cases[] = {
      {0, 1, 0},         {1, 0.8, 1.1 * w},    {-1, 0.8, -1.1 * w},
      {2, 0.6, 2.2 * w}, {0.5, 0.9, 0.55 * w}, {-1.5, 0.7, -1.65 * w},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.offset);
    const auto t = view.itemTransformForOffset(c, k.offset, ui::Transform::identity());
    EXPECT_NEAR(t.a, k.scale, 1e-12);
    EXPECT_NEAR(t.d, k.scale, 1e-12);
    EXPECT_EQ(t.b, 0);
    EXPECT_EQ(t.c, 0);
    EXPECT_NEAR(t.tx, k.shift, 1e-9);  // moved by the full distance, not a scaled one
    EXPECT_EQ(t.ty, 0);
  }
  // Along y on a vertical carousel, after the base transform.
  c.setVertical(true);
  const auto t = view.itemTransformForOffset(c, 1, ui::Transform::translation(0, 5));
  EXPECT_NEAR(t.ty, 5 + 1.1 * w, 1e-9);
  EXPECT_EQ(t.tx, 0);
  c.setVertical(false);

  struct Option {
    ui::CarouselOption option;
    double custom, linear;  // answers to a default of 2, by the carousel's type
  };
  const Option options[] = {
      {ui::CarouselOption::Wrap, 1, 1},         {ui::CarouselOption::OffsetMultiplier, 3, 2},
      {ui::CarouselOption::VisibleItems, 3, 2}, {ui::CarouselOption::FadeRange, 3, 2},
      {ui::CarouselOption::Spacing, 2.2, 2.2},  {ui::CarouselOption::FadeMax, 0, 2},
      {ui::CarouselOption::FadeMin, 0.1, 0.1},  {ui::CarouselOption::FadeMinAlpha, 0.1, 0.1},
  };
  for (const auto& o : options) {
    SCOPED_TRACE(static_cast<int>(o.option));
    EXPECT_NEAR(view.valueForOption(c, o.option, 2), o.custom, 1e-12);
    c.setType(ui::CarouselType::Linear);
    EXPECT_NEAR(view.valueForOption(c, o.option, 2), o.linear, 1e-12);
    c.setType(ui::CarouselType::Custom);
  }

  // On screen: the centred poster in front at full size, its neighbours smaller on both sides.
  ASSERT_EQ(c.indexesForVisibleItems(), (std::vector<int>{0, 1, 5}));
  auto frameOf = [&](int i) { return c.itemViewAtIndex(i)->superview()->frame(); };
  EXPECT_NEAR(frameOf(0).width(), w, 1e-9);
  EXPECT_NEAR(frameOf(0).height(), w * 688 / 460, 1e-9);
  EXPECT_NEAR(frameOf(0).midX(), 160, 1e-9);
  EXPECT_NEAR(frameOf(1).width(), 0.8 * w, 1e-9);
  EXPECT_NEAR(frameOf(1).midX(), 160 + 1.1 * w, 1e-9);
  EXPECT_NEAR(frameOf(5).midX(), 160 - 1.1 * w, 1e-9);
}

TEST_F(MovieCarouselTest, ItemViewsKeepTheirPosterAndCaptionOnReuse) {
  show(films(6));
  auto& c = *carousel();
  auto first = c.itemViewAtIndex(0);
  ASSERT_TRUE(first);
  auto poster = std::dynamic_pointer_cast<ui::ImageView>(first->viewWithTag(AreaMovieKVView::kPosterTag));
  auto caption = std::dynamic_pointer_cast<ui::Label>(first->viewWithTag(AreaMovieKVView::kCaptionTag));
  ASSERT_TRUE(poster);
  ASSERT_TRUE(caption);
  EXPECT_EQ(poster->frame(), first->bounds());
  EXPECT_EQ(caption->frame(), (ui::Rect{0, first->bounds().height() - 30, first->bounds().width(), 30}));
  EXPECT_EQ(caption->text(), "长安十二时辰");
  EXPECT_EQ(caption->textAlignment(), ui::TextAlignment::Center);
  EXPECT_EQ(poster->imageURL(), server->baseUrl() + "/images/poster1.png");

  // Three posters on, the first item's view shows item 3 with the same sub-views.
  for (int i = 1; i <= 3; ++i) {
    c.scrollToItemAtIndex(i, true);
    rest();
  }
  EXPECT_EQ(c.itemViewAtIndex(0), nullptr);
  std::vector<ui::ViewRef> shown;
  for (int i : c.indexesForVisibleItems()) shown.push_back(c.itemViewAtIndex(i));
  EXPECT_NE(std::find(shown.begin(), shown.end(), first), shown.end());
  for (int i : c.indexesForVisibleItems()) {
    auto view = c.itemViewAtIndex(i);
    EXPECT_EQ(zt::textOf(*view->viewWithTag(AreaMovieKVView::kCaptionTag)),
              films(6)->data()[static_cast<std::size_t>(i)]->title().value_or(""));
  }
  EXPECT_EQ(first->viewWithTag(AreaMovieKVView::kPosterTag), poster);
  EXPECT_EQ(first->subviews().size(), 2u);
}

TEST_F(MovieCarouselTest, OnlyTheCentredPosterOpens) {
  show(films(6));
  // A tap on the right-hand neighbour only brings it to the centre.
  zt::tapAt(*window(), {300, posterOf(1).y});
  EXPECT_TRUE(opened.empty());
  rest();
  EXPECT_EQ(carousel()->currentItemIndex(), 1);
  // Now centred, it opens through the home page's handler.
  zt::tapAt(*window(), posterOf(1));
  EXPECT_EQ(opened, Opened{"流浪地球"});
  // The left-hand neighbour is the first film again.
  zt::tapAt(*window(), {20, posterOf(0).y});
  EXPECT_EQ(opened.size(), 1u);
  rest();
  zt::tapAt(*window(), {160, posterOf(0).y});
  EXPECT_EQ(opened, (Opened{"流浪地球", "长安十二时辰"}));
}

TEST_F(MovieCarouselTest, AdvancesEveryFiveSecondsUntilItLeavesItsSuperview) {
  show(films(3));
  auto c = carousel();
  const double start = fnd::Clock::nowSeconds();  // the chain started with the view
  std::vector<int> centred;
  for (int step = 1; step <= 4; ++step) {
    advance(start + step * AreaMovieKVView::kAdvanceDelay - 0.05 - fnd::Clock::nowSeconds());
    EXPECT_FALSE(c->isScrolling());
    advance(0.1);
    EXPECT_TRUE(c->isScrolling());
    rest();
    centred.push_back(c->currentItemIndex());
  }
  // Past the last it comes back to the first.
  EXPECT_EQ(centred, (std::vector<int>{1, 2, 0, 1}));

  // Out of its superview, the chain ends; back in, it does not start again.
  auto view = cell->movieKvView;
  auto holder = view->superview();
  view->removeFromSuperview();
  advance(AreaMovieKVView::kAdvanceDelay * 2);
  holder->addSubview(view);
  advance(AreaMovieKVView::kAdvanceDelay * 3);
  EXPECT_FALSE(c->isScrolling());
  EXPECT_EQ(c->currentItemIndex(), 1);

  // The chain holds the view weakly: a view let go of is gone, its pending step does nothing.
  std::weak_ptr<AreaMovieKVView> gone;
  {
    auto other = ui::make<AreaMovieKVView>(ui::Rect{0, 0, 320, 224});
    gone = other;
  }
  EXPECT_TRUE(gone.expired());
}

TEST_F(MovieCarouselTest, AnEqualSectionKeepsTheFirstBlockAndIsNotDrawnAgain) {
  EXPECT_FALSE(cell->movieKvView);  // made on the first drawing
  const auto section = films(6);
  show(section);
  ASSERT_TRUE(cell->movieKvView);
  EXPECT_EQ(cell->movieKvView->frame(), cell->contentView()->bounds());
  EXPECT_EQ(cell->movieKvView->superview(), cell->contentView());
  EXPECT_EQ(cell->movieKvView->backgroundColor(), ui::Color::fromWhite(226.0 / 255));
  EXPECT_EQ(carousel()->numberOfItems(), 6);
  carousel()->setCurrentItemIndex(2);

  // The same section again, with another block: nothing changes, the first block still opens.
  Opened other;
  cell->configureCellWithData(
      section, [&](const std::shared_ptr<MediaItem>& item) { other.push_back(item->title().value_or("")); });
  window()->layoutIfNeeded();
  EXPECT_EQ(carousel()->currentItemIndex(), 2);
  zt::tapAt(*window(), posterOf(2));
  EXPECT_EQ(opened, Opened{"我和我的祖国"});
  EXPECT_TRUE(other.empty());

  // A new section (a reload of the page) is drawn with its own block.
  auto view = cell->movieKvView;
  cell->configureCellWithData(
      films(2), [&](const std::shared_ptr<MediaItem>& item) { other.push_back(item->title().value_or("")); });
  window()->layoutIfNeeded();
  EXPECT_EQ(cell->movieKvView, view);  // one carousel per cell
  EXPECT_EQ(carousel()->numberOfItems(), 2);
  zt::tapAt(*window(), posterOf(carousel()->currentItemIndex()));
  EXPECT_EQ(other.size(), 1u);
  EXPECT_EQ(opened.size(), 1u);

  // Without a block (the plain configuration) a tap opens nothing; no section shows nothing.
  cell->configureCellWithData(films(1));
  window()->layoutIfNeeded();
  zt::tapAt(*window(), posterOf(0));
  EXPECT_EQ(other.size() + opened.size(), 2u);
  cell->configureCellWithData(std::shared_ptr<MediaSectionItemData>());
  window()->layoutIfNeeded();
  EXPECT_EQ(carousel()->numberOfItems(), 0);

  // Pressed, the cell dims.
  cell->setHighlighted(true);
  EXPECT_DOUBLE_EQ(cell->alpha(), MasterMovieKVCell::kHighlightedAlpha);
  cell->setHighlighted(false);
  EXPECT_DOUBLE_EQ(cell->alpha(), 1.0);
}

TEST_F(MovieCarouselTest, FewManyOrChangingFilmsAdvanceWithinTheList) {
  // Every five seconds the next film, round the ring, however few there are.
  struct Case {
    int films;
    std::vector<int> centred;  // after each of three advances
  };
  const Case cases[] = {{0, {-1, -1, -1}}, {1, {0, 0, 0}}, {2, {1, 0, 1}}, {20000, {1, 2, 3}}};
  window()->layoutIfNeeded();  // the chain starts with the cell's carousel
  const double start = fnd::Clock::nowSeconds();
  auto toNextStep = [&] {
    const double now = fnd::Clock::nowSeconds();
    const double next = start + (std::floor((now - start) / AreaMovieKVView::kAdvanceDelay) + 1) *
                                    AreaMovieKVView::kAdvanceDelay;
    advance(next - now + 0.01);
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.films);
    show(films(k.films));
    auto c = carousel();
    c->setCurrentItemIndex(0);
    std::vector<int> centred;
    for (int step = 0; step < 3; ++step) {
      toNextStep();
      rest();
      centred.push_back(c->currentItemIndex());
    }
    EXPECT_EQ(centred, k.centred);
    // Views only for the posters in sight, each showing its own film.
    EXPECT_LE(c->indexesForVisibleItems().size(), 3u);
    EXPECT_LE(c->subviews().size(), 3u);
    for (int i : c->indexesForVisibleItems())
      EXPECT_EQ(zt::textOf(*c->itemViewAtIndex(i)->viewWithTag(AreaMovieKVView::kCaptionTag)),
                films(6)->data()[static_cast<std::size_t>(i % 6)]->title().value_or(""));
  }

  // The cell given a shorter section while an advance runs: the carousel stays on its films,
  // the next step goes on from there and the centred film opens with the new block.
  show(films(6));
  carousel()->setCurrentItemIndex(5);
  toNextStep();
  ASSERT_TRUE(carousel()->isScrolling());
  Opened other;
  cell->configureCellWithData(
      films(4), [&](const std::shared_ptr<MediaItem>& item) { other.push_back(item->title().value_or("")); });
  window()->layoutIfNeeded();
  EXPECT_FALSE(carousel()->isScrolling());
  EXPECT_EQ(carousel()->currentItemIndex(), 0);  // the film it was going to
  toNextStep();
  rest();
  EXPECT_EQ(carousel()->currentItemIndex(), 1);
  zt::tapAt(*window(), posterOf(1));
  EXPECT_EQ(other, Opened{"流浪地球"});
}

TEST_F(MovieCarouselTest, ATapStopsAFlingAndOpensOnlyTheCentredFilm) {
  show(films(6));
  auto c = carousel();
  zt::fling(c, {300, 100}, {200, 100}, 5, 0.1);
  advance(0.03);
  ASSERT_TRUE(c->isDecelerating());
  // A tap on the film beside the centre stops the fling and does not open it.
  const int centred = c->currentItemIndex();
  zt::tapAt(*window(), posterOf((centred + 1) % 6));
  EXPECT_TRUE(opened.empty());
  rest();
  EXPECT_DOUBLE_EQ(c->scrollOffset(), std::round(c->scrollOffset()));
  EXPECT_EQ(c->currentItemIndex(), (centred + 1) % 6);
  zt::tapAt(*window(), posterOf(c->currentItemIndex()));
  EXPECT_EQ(opened.size(), 1u);
}

TEST_F(MovieCarouselTest, AViewLetGoMidAdvanceLeavesNoTimer) {
  window()->layoutIfNeeded();
  const auto before = fnd::RunLoop::main().pendingTimerCount();
  {
    auto other = ui::make<MasterMovieKVCell>(ui::Rect{0, 300, 320, 224});
    window()->addSubview(other);
    other->configureCellWithData(films(6), opener());
    window()->layoutIfNeeded();
    advance(AreaMovieKVView::kAdvanceDelay + 0.1);
    ASSERT_TRUE(other->movieKvView->carousel()->isScrolling());
    other->removeFromSuperview();
  }
  EXPECT_EQ(fnd::RunLoop::main().pendingTimerCount(), before);
  advance(AreaMovieKVView::kAdvanceDelay * 2);
  EXPECT_TRUE(opened.empty());
}

// A picture of the cell as a person sees it, for a look by eye: written to ZEVO_SNAPSHOT_DIR
// when set, else to a temporary folder.
TEST_F(MovieCarouselTest, SnapshotWithPostersFromTheStandin) {
  window()->setBackgroundColor(ui::Color::white());
  show(films(6));
  carousel()->scrollToItemAtIndex(2, false);
  // The posters arrive over HTTP on the image loader's thread.
  auto loaded = [&] {
    for (int i : carousel()->indexesForVisibleItems()) {
      auto poster = std::dynamic_pointer_cast<ui::ImageView>(
          carousel()->itemViewAtIndex(i)->viewWithTag(AreaMovieKVView::kPosterTag));
      // The placeholder is 4 points square; the posters are 180 x 260.
      if (!poster->image() || poster->image()->size().width < 100) return false;
    }
    return true;
  };
  ASSERT_TRUE(runUntil(loaded, 10));
  window()->layoutIfNeeded();
  const char* dir = std::getenv("ZEVO_SNAPSHOT_DIR");
  const fs::path folder = dir ? fs::path(dir) : zt::makeTempDir("zevo-home-snapshots");
  fs::create_directories(folder);
  const auto picture = render::snapshotView(*window(), 2);
  ASSERT_FALSE(picture.isNull());
  ASSERT_TRUE(picture.writePng(folder / "home-film-carousel.png"));

  // Half-way through an advance: the going and the coming poster, each at nine tenths.
  carousel()->scrollToItemAtIndex(3, true);
  advance(ui::Carousel::kScrollDuration / 2);
  ASSERT_TRUE(runUntil(loaded, 10));
  const auto moving = render::snapshotView(*window(), 2);
  ASSERT_TRUE(moving.writePng(folder / "home-film-carousel-moving.png"));
}

}  // namespace
