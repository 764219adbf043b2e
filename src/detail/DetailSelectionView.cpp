/*
 * Builds the episode buttons in a scroll view and keeps their pictures, check marks and badges in
 * step with the downloads manager. display() rebuilds everything from detailList_, while
 * drawRect() only repaints existing buttons, and runs from layoutSubviews() after askForRedraw().
 * A repeating timer drives updateCells(), which compares each record with the status remembered in
 * badgeStatus_. Button tags carry the episode index from makeButton() to the tap and long-press
 * handlers, which call the owner's blocks. setUp() must come before display(), since it makes the
 * scroll view and the scratch page record.
 */
#include "src/detail/DetailSelectionView.hpp"

#include "platform/ui/Image.hpp"
#include "platform/ui/LongPressGestureRecognizer.hpp"
#include "src/detail/ClickParameter.hpp"
#include "src/detail/TipBar.hpp"
#include "src/download/DownLoadManager.hpp"
#include "src/model/DownLoadInfo.hpp"
#include "src/model/VideoInfo.hpp"
#include "src/model/VideoPageInfo.hpp"
#include "src/service/ZEVO_API_Log.hpp"

namespace {

constexpr double kStartX = 10;
constexpr double kStartY = 10;
constexpr double kCheckWidth = 16;
constexpr double kCheckHeight = 14;
const ui::Color kTitleGrey = ui::Color::rgba(0.2, 0.2, 0.2, 1.0);
const ui::Color kScrollGrey = ui::Color::rgba(0.882, 0.882, 0.882, 1.0);

// A check mark is known by its picture alone, so this relies on named() giving an equal image for
// the same name. A view without an image does not match, even if the lookup finds none.
bool isCheckMark(const ui::View& view) {
  const auto* picture = dynamic_cast<const ui::ImageView*>(&view);
  return picture && picture->image() && picture->image() == ui::Image::named(DetailSelectionView::kCheckPicture);
}

}  // namespace

// The timer blocks hold the view weakly and would do nothing after this, but repeating timers go
// on until they are invalidated.
DetailSelectionView::~DetailSelectionView() {
  if (updaterTimer_) updaterTimer_->invalidate();
  if (tipTimer_) tipTimer_->invalidate();
}

void DetailSelectionView::setUp() {
  TWView::setUp();
  const double w = bounds().size.width;
  // At width 320 a button is 44 wide and the step is 64, so buttons start at 10, 74, 138, 202 and
  // 266; the next x, 330, is past the edge and begins a new row.
  blockWidth_ = (w - 100) / 5;

  const TipBar tip = TipBar::make(w, ui::Font::system(12), kTipIconPicture);
  tipBar_ = tip.bar;
  tipLabel_ = tip.label;
  addSubview(tipBar_);

  scrollView_ = ui::make<ui::ScrollView>(ui::Rect{0, 0, w, bounds().size.height + 30});
  scrollView_->setBackgroundColor(ui::Color::clear());
  addSubview(scrollView_);

  std::weak_ptr<DetailSelectionView> weak = std::static_pointer_cast<DetailSelectionView>(shared_from_this());
  tipTimer_ = fnd::RunLoop::main().schedule(1.0, true, [weak] {
    if (auto self = weak.lock()) self->timeraa();
  });
  observers_.add(kScrollbarNotification, [weak](const fnd::Notification&) {
    if (auto self = weak.lock()) self->scrollbar();
  });
  observers_.add(kScrollbarGBNotification, [weak](const fnd::Notification&) {
    if (auto self = weak.lock()) self->scrollbarGB();
  });
  videoPageInfo_ = std::make_shared<VideoPageInfo>();
  setBackgroundColor(ui::Color::red());
}

void DetailSelectionView::layoutSubviews() {
  TWView::layoutSubviews();
  // Only a pending request repaints, so ordinary layout passes cost nothing extra and several
  // requests before one pass are met by a single drawRect().
  if (needsRedraw_) drawRect();
}

void DetailSelectionView::askForRedraw() {
  needsRedraw_ = true;
  setNeedsLayout();
}

void DetailSelectionView::useVarietyList() {
  const double w = bounds().size.width;
  // At width 320 the button is 300 wide and the next x is 330, so each row holds one. Rows step by
  // 40 + 40 - 36 = 44, leaving a gap of 4; the grid's 27 + 27 - 9 = 45 leaves 18. Nothing in the
  // class switches back to the grid.
  blockWidth_ = w - 20;
  blockHeight_ = 40;
  blockHeights_ = 36;
  templateBLZY_ = true;
}

void DetailSelectionView::display(const fnd::Json& clickParam) {
  // The switch comes before the layout because makeButton() reads the block sizes and the title
  // choice.
  if (clickParameterValue(clickParam) == 4) useVarietyList();
  display();
}

int DetailSelectionView::statusOf(const Text& contentId) {
  // The page record is only scratch: the status of the episode at hand.
  videoPageInfo_->setDownLoadStatus(DownLoadManager::sharedInstance()->isIndownLoadListById(contentId));
  return static_cast<int>(videoPageInfo_->downLoadStatus());
}

std::shared_ptr<ui::Button> DetailSelectionView::makeButton(long index, ui::Point origin) {
  const auto& episode = *detailList_[static_cast<std::size_t>(index)];
  auto button = ui::make<ui::Button>(ui::Rect{origin.x, origin.y, blockWidth_, blockHeight_});
  // The tag is the way back to the episode: index 0 becomes 1001, and select() and drag() subtract
  // the base again. The index must be within detailList_, as it is not checked here.
  button->setTag(kButtonTagBase + static_cast<int>(index));
  button->setTitle((templateBLZY_ ? episode.title() : episode.seriesId()).value_or(""));
  button->titleLabel()->setFont(ui::Font::system(12));
  button->setTitleColor(kTitleGrey);
  button->titleLabel()->setLineBreakMode(ui::LineBreakMode::TruncateTail);
  std::weak_ptr<DetailSelectionView> weak = std::static_pointer_cast<DetailSelectionView>(shared_from_this());
  button->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control& control) {
    if (auto self = weak.lock()) self->select(static_cast<ui::Button&>(control));
  });
  auto press = std::make_shared<ui::LongPressGestureRecognizer>([weak](ui::GestureRecognizer& recognizer) {
    if (auto self = weak.lock()) self->drag(recognizer);
  });
  press->minimumPressDuration = kLongPressSeconds;
  button->addGestureRecognizer(press);
  return button;
}

ui::Point DetailSelectionView::checkOrigin(const ui::Button& button) const {
  const ui::Rect f = button.frame();
  // In the grid the mark ends at the button's right edge: a button from 10 to 54 gets it at 38. In
  // the list a button 300 wide at x 10 gets it at 298, reaching 4 points past its edge at 310.
  return {templateBLZY_ ? f.width() - 2 : f.maxX() - kCheckWidth, f.y()};
}

void DetailSelectionView::addCheckMark(ui::Point origin) {
  // Overlap is tested, not equality, because updateCells() puts the mark at the badge's origin, 3
  // points above checkOrigin(), and the redraw that follows would otherwise add a second one.
  const ui::Rect place{origin.x, origin.y, kCheckWidth, kCheckHeight};
  // One mark to a button, however often the states are drawn again.
  for (const auto& view : scrollView_->subviews())
    if (isCheckMark(*view) && view->frame().intersects(place)) return;
  auto check = std::make_shared<ui::ImageView>(place);
  check->setImage(ui::Image::named(kCheckPicture));
  scrollView_->addSubview(check);
}

std::shared_ptr<PICircularProgressView> DetailSelectionView::addBadge(const ui::Button& button, const Text& contentId) {
  const ui::Point check = checkOrigin(button);
  auto badge = ui::make<PICircularProgressView>(
      ui::Rect{check.x, check.y - 3, PICircularProgressView::kSide, PICircularProgressView::kSide});
  // The id is what badgeFor() later finds the badge by. The remembered status is left to the
  // caller, which knows whether the download is running.
  badge->setContentId(contentId);
  scrollView_->addSubview(badge);
  scrollView_->bringSubviewToFront(badge.get());
  return badge;
}

void DetailSelectionView::startBadgeTimer() {
  // One timer serves all badges, so further calls change nothing; it runs until the view is
  // destroyed. Common mode keeps it ticking while the user scrolls.
  if (updaterTimer_) return;
  std::weak_ptr<DetailSelectionView> weak = std::static_pointer_cast<DetailSelectionView>(shared_from_this());
  updaterTimer_ = fnd::RunLoop::main().schedule(
      kBadgeRefreshInterval, true,
      [weak] {
        if (auto self = weak.lock()) self->updateCells();
      },
      fnd::TimerMode::Common);
}

void DetailSelectionView::display() {
  // The loop walks its own copy of the subviews, since each removal changes the scroll view's
  // list.
  for (auto views = scrollView_->subviews(); auto& view : views) view->removeFromSuperview();
  buttons_.clear();
  badgeStatus_.clear();
  if (!detailList_.empty()) {
    // Only the first episode is looked at, and it decides the layout for the whole list.
    const Text& product = detailList_.front()->productId();
    if (product && product->find(kVarietyProductMark) != std::string::npos) useVarietyList();
  }
  const double w = bounds().size.width;
  double x = kStartX, y = kStartY;
  for (std::size_t i = 0; i < detailList_.size(); ++i) {
    auto button = makeButton(static_cast<long>(i), {x, y});
    x += button->frame().width() + space_ + 20;
    // x already stands where the next button would start, so passing the width means this button
    // was the last of its row.
    if (x > w) {
      x = kStartX;
      y = button->frame().y() + button->frame().height() + blockHeight_ - blockHeights_;
    }
    scrollView_->addSubview(button);
    buttons_.push_back(button);
    button->setBackgroundImage(
        ui::Image::named(selectedIndex_ == static_cast<long>(i) + 1 ? kCurrentPicture : kButtonPicture));
    const Text& contentId = detailList_[i]->contentId();
    const int status = statusOf(contentId);
    if (status == DownLoadInfo::kStatusFinished) {
      addCheckMark(checkOrigin(*button));
    } else if (status == DownLoadInfo::kStatusDownloading || status == DownLoadInfo::kStatusPaused) {
      addBadge(*button, contentId);
      // Remembering the status now lets the first refresh notice a download that was running here
      // and has failed since.
      if (contentId) badgeStatus_[*contentId] = status;
      startBadgeTimer();
    }
  }
  scrollView_->setBackgroundColor(kScrollGrey);
  scrollView_->setContentSize({scrollView_->bounds().size.width, y + blockHeight_ + 300});
  // The title colours and the complete picture are applied by drawRect(), so a layout is finished
  // only after that pass.
  askForRedraw();
}

std::shared_ptr<ui::Button> DetailSelectionView::buttonAt(long index) const {
  // The bound is the last layout's buttons, not detailList_, which setDetailList() can replace
  // before display() runs. A selected index of 0 arrives here as -1 and highlights nothing.
  if (index < 0 || index >= static_cast<long>(buttons_.size())) return nullptr;
  const auto& button = buttons_[static_cast<std::size_t>(index)];
  return button->superview() == scrollView_ ? button : nullptr;
}

std::shared_ptr<PICircularProgressView> DetailSelectionView::badgeFor(const Text& contentId) const {
  for (const auto& view : scrollView_->subviews())
    if (auto badge = std::dynamic_pointer_cast<PICircularProgressView>(view); badge && badge->contentId() == contentId)
      return badge;
  return nullptr;
}

void DetailSelectionView::drawRect() {
  needsRedraw_ = false;
  for (std::size_t i = 0; i < detailList_.size(); ++i) {
    auto button = buttonAt(static_cast<long>(i));
    if (!button) continue;
    // Each button is first put back to plain, then marked complete; the current one is painted
    // last, so its highlight wins over the complete picture.
    button->setTitleColor(ui::Color::black());
    button->setBackgroundImage(ui::Image::named(kButtonPicture));
    if (statusOf(detailList_[i]->contentId()) == DownLoadInfo::kStatusFinished) {
      button->setBackgroundImage(ui::Image::named(kCompletePicture));
      addCheckMark(checkOrigin(*button));
    }
  }
  // Until an episode has been chosen, a view flagged by setHasBacked() goes to the first one,
  // whatever setSelectedIndex() was given.
  if (!chooseCertainJuji_ && hasBacked_) selectedIndex_ = 1;
  if (auto current = buttonAt(selectedIndex_ - 1)) {
    current->setTitleColor(ui::Color::white());
    current->setBackgroundImage(ui::Image::named(kCurrentPicture));
  }
}

void DetailSelectionView::setSelectedIndex(long index) {
  selectedIndex_ = index;
  askForRedraw();
}

void DetailSelectionView::select(ui::Button& button) {
  for (std::size_t i = 0; i < detailList_.size(); ++i) {
    if (auto other = buttonAt(static_cast<long>(i))) {
      other->setTitleColor(ui::Color::black());
      other->setBackgroundImage(ui::Image::named(kButtonPicture));
    }
  }
  chooseCertainJuji_ = true;
  button.setTitleColor(ui::Color::white());
  button.setBackgroundImage(ui::Image::named(kCurrentPicture));
  // The block gets a 0-based index (tag 1003 gives 2), while setSelectedIndex() counts from 1.
  // selectedIndex_ is not changed here, so a later redraw goes by the value it already holds.
  if (selectIndexs_) selectIndexs_(button.tag() - kButtonTagBase);
}

void DetailSelectionView::updateCells() {
  auto manager = DownLoadManager::sharedInstance();
  if (manager->downloadList().empty()) return;
  // The loop runs over a copy, so a change to the manager's list during the pass cannot upset it.
  // Records without a badge on screen are skipped.
  for (const auto& record : std::vector(manager->downloadList())) {
    auto badge = badgeFor(record->contentID());
    if (!badge) continue;
    // A download that was on its way and failed has no badge, as a new layout would show it.
    const int status = record->downStatus();
    auto& before = badgeStatus_[record->contentID().value_or("")];
    // This must be read before the assignment below, which overwrites the remembered status
    // through the reference.
    const bool wasRunning =
        before == DownLoadInfo::kStatusDownloading || before == DownLoadInfo::kStatusPaused;
    before = status;
    // A badge remembered as failed stays, since drag() stores that status for a retry. Once a
    // refresh has seen it downloading or paused, the next failure removes it.
    if (status == DownLoadInfo::kStatusFailed && wasRunning) {
      badge->removeFromSuperview();
      continue;
    }
    badge->setProgressTS(record->percent());
    // Progress is a fraction, and exactly 1 means complete. The mark takes over the badge's origin
    // before the badge goes.
    if (record->percent() != 1.0f) continue;
    addCheckMark(badge->frame().origin);
    badge->removeFromSuperview();
    for (std::size_t i = 0; i < detailList_.size(); ++i) {
      auto button = buttonAt(static_cast<long>(i));
      if (button && statusOf(detailList_[i]->contentId()) == DownLoadInfo::kStatusFinished)
        button->setBackgroundImage(ui::Image::named(kCompletePicture));
    }
    // The loop above may have painted over the current episode's highlight; the redraw puts it
    // back.
    askForRedraw();
  }
}

void DetailSelectionView::timeraa() {
  // Starting from 5, four ticks leave 4, 3, 2 and 1 and return here; the fifth reaches 0 and hides
  // the bar. The timer ends with it, so the scroll view grows by 10 only once.
  if (--t_ > 0) return;
  tipBar_->setAlpha(0);
  const ui::Rect f = scrollView_->frame();
  scrollView_->setFrame({0, 0, bounds().size.width, f.height() + 10});
  if (tipTimer_) tipTimer_->invalidate();
  tipTimer_.reset();
}

void DetailSelectionView::drag(ui::GestureRecognizer& press) {
  // A long press reports several states; acting on the first alone gives one download for each
  // press.
  if (press.state() != ui::GestureState::Began || !downloadIndexs_) return;
  auto button = std::dynamic_pointer_cast<ui::Button>(press.view());
  if (!button) return;
  const long index = button->tag() - kButtonTagBase;
  if (index < 0 || index >= static_cast<long>(detailList_.size())) return;
  // The id is copied, so it stays valid even if the owner's block replaces the episode list.
  const Text contentId = detailList_[static_cast<std::size_t>(index)]->contentId();
  // An episode already on its way keeps its badge whatever the answer.
  if (auto shown = badgeFor(contentId)) {
    downloadIndexs_(contentId, shown);
    return;
  }
  // The badge of an episode whose download failed before waits for it to run again; any other
  // is on its way at once, and goes when its download fails, however soon.
  const int before = statusOf(contentId);
  auto badge = addBadge(*button, contentId);
  if (contentId)
    badgeStatus_[*contentId] =
        before == DownLoadInfo::kStatusFailed ? DownLoadInfo::kStatusFailed : DownLoadInfo::kStatusDownloading;
  if (downloadIndexs_(contentId, badge))
    startBadgeTimer();
  else
    badge->removeFromSuperview();
}

double DetailSelectionView::fixHeight() {
  // The height comes from the last display(), so that has to run first. A view at y 100 with
  // content 382 high becomes 382 high and answers 482.
  const double height = scrollView_->contentSize().height;
  ui::Rect f = frame();
  f.size.height = height;
  setFrame(f);
  scrollView_->setFrame({0, 0, bounds().size.width, height});
  return f.y() + height;
}

void DetailSelectionView::chaKanGengDuo() {
  ZEVO_API_Log::debug("DetailSelectionView", "查看更多.........");
}
