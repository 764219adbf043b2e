/*
 * Runs a paged comment list with a text field under it, on top of a base class that has a list of
 * its own. Refreshing and paging both end in loadCommentData, which hands the owner's block a
 * success and a failure callback; the answer goes through setData into commentArray, from which
 * the table callbacks read their rows. Sending takes the return key through
 * textViewShouldChangeText to send, and a success puts the comment at the front of the same array.
 * Since one object serves two lists, the table and scroll callbacks first ask isTalkList which one
 * is calling. setUp must run first, as it connects the outlets and callbacks.
 */
#include "src/detail/RFRecomment.hpp"

#include <type_traits>

#include "platform/foundation/RunLoop.hpp"
#include "platform/ui/ClassRegistry.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/detail/JSMessageInputView.hpp"
#include "src/detail/JSMessageTextView.hpp"
#include "src/detail/RFRecommentCell.hpp"
#include "src/service/ZEVO_API_Log.hpp"

namespace {

// Calls `block` the first time only: each load and send is answered once.
template <typename... Args>
std::function<void(Args...)> rfFirstOnly(std::type_identity_t<std::function<void(Args...)>> block) {
  // The flag is shared because std::function copies its target: copies of one wrapper still count
  // as one. It is set before the block runs, so a second call made from inside the block is
  // dropped as well. type_identity_t keeps the parameter out of deduction, which lets callers pass
  // a plain lambda.
  auto answered = std::make_shared<bool>(false);
  return [answered, block = std::move(block)](Args... args) {
    if (*answered) return;
    *answered = true;
    block(args...);
  };
}

}  // namespace

// The view file.

void RFRecommentView::setUp() {
  ui::View::setUp();
  setBackgroundColor(ui::Color::white());
  // Laid out for the phone's width; the owner's size comes after.
  const double w = std::max(bounds().width(), 320.0);
  // topView is not added as a subview here; the owner installs it as the table's header view.
  topView = ui::make<ui::View>(ui::Rect{0, 0, w, kTopHeight});
  topView->setBackgroundColor(ui::Color::rgba(0.965, 0.965, 0.965));
  auto caption = ui::make<ui::Label>(ui::Rect{12, 0, w - 24, kTopHeight});
  caption->setText(kTopText);
  caption->setFont(ui::Font::system(13));
  caption->setTextColor(ui::Color::fromWhite(0.4));
  caption->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
  topView->addSubview(caption);

  // The height stays 0 until layoutSubviews shares out the real bounds.
  tableview = ui::make<PullTableView>(ui::Rect{0, 0, w, 0}, ui::TableViewStyle::Plain);
  tableview->setBackgroundColor(ui::Color::white());
  addSubview(tableview);

  fieldBar_ = ui::make<ui::View>();
  fieldBar_->setBackgroundColor(ui::Color::rgba(0.937, 0.937, 0.937));
  tf_content = ui::make<ui::TextView>();
  tf_content->setFont(ui::Font::system(15));
  tf_content->setPlaceholder(kPlaceholder);
  tf_content->setBackgroundColor(ui::Color::white());
  tf_content->layer().cornerRadius = 4;
  tf_content->layer().borderWidth = 1;
  tf_content->layer().borderColor = ui::Color::fromWhite(0.8);
  fieldBar_->addSubview(tf_content);
  addSubview(fieldBar_);
  setNeedsLayout();
}

void RFRecommentView::layoutSubviews() {
  ui::View::layoutSubviews();
  const double w = bounds().width();
  const double h = bounds().height();
  // At a height of 480 the list gets 436 and the bar starts at y 436. Below 44 the list is held at
  // 0 instead of going negative.
  const double listHeight = std::max(0.0, h - kFieldBarHeight);
  tableview->setFrame({0, 0, w, listHeight});
  fieldBar_->setFrame({0, listHeight, w, kFieldBarHeight});
  tf_content->setFrame({8, 6, w - 16, kFieldBarHeight - 12});
  topView->setFrame({0, 0, w, kTopHeight});
}

// Building.

RFRecomment::RFRecomment(const ui::Rect& frame) : JSMessagesView(frame) {}

// Callbacks kept by this view or its subviews capture this weak pointer, since a strong one would
// form a cycle. It needs a shared_ptr owner, so it cannot be used in the constructor.
std::weak_ptr<RFRecomment> RFRecomment::weakSelf() {
  return std::static_pointer_cast<RFRecomment>(shared_from_this());
}

void RFRecomment::setUp() {
  JSMessagesView::setUp();
  inputToolBarView()->textView()->setText("");
  currentPage = 1;
  auto weak = weakSelf();
  auto self = weak.lock();

  auto loaded = std::dynamic_pointer_cast<RFRecommentView>(ui::ClassRegistry::makeView(kViewFile));
  // Covers a registry that returns nothing as well as one that returns a view of another type.
  if (!loaded) loaded = ui::make<RFRecommentView>();
  loaded->setFrame({loaded->frame().x(), loaded->frame().y(), bounds().width(), bounds().height()});
  loaded->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
  loaded->layoutIfNeeded();
  // These are weak pointers: the local `loaded` keeps the views alive until addSubview at the end
  // takes over. They are set before the list gets its data source and delegate, because isTalkList
  // compares with tableview_ and would not recognise the list in an early callback.
  topView_ = loaded->topView;
  tableview_ = loaded->tableview;
  tf_content_ = loaded->tf_content;

  auto list = loaded->tableview;
  list->registerClassNamed(RFRecommentCell::kClassName, kCellIdentifier);
  list->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
  list->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
  list->setPullDelegate(std::static_pointer_cast<PullTableViewDelegate>(self));
  list->setTableHeaderView(loaded->topView);

  refreshControl_ = ui::make<ui::RefreshControl>();
  refreshControl_->addTarget(ui::ControlEvent::ValueChanged, [weak](ui::Control&) {
    if (auto me = weak.lock()) me->updateCommentData();
  });
  list->addSubview(refreshControl_);
  loadMoreData = [weak] {
    if (auto me = weak.lock()) me->loadMoreCommentData();
  };

  commentArray.clear();
  // Both start at 1, so loadMoreCommentData finds 1 > 1 false and can ask for the first page even
  // without a refresh before it.
  totalPage = 1;
  currentPage = 1;
  noComment();

  // If the talk is already gone, the change is let through.
  loaded->tf_content->shouldChangeText = [weak](ui::TextRange, const std::string& replacement) {
    auto me = weak.lock();
    return me ? me->textViewShouldChangeText(replacement) : true;
  };
  addSubview(loaded);
}

// Can be called again: the picture and label are made once, and only the empty footer is replaced.
// It needs tableview_, so setUp connects the outlets first. Both views start hidden, and showHint
// later decides.
void RFRecomment::noComment() {
  auto list = tableview();
  if (!list) return;
  const double middle = JSMessageInputView::keyWindowWidth() / 2;
  if (!imagehint_) {
    imagehint_ = ui::make<ui::ImageView>(ui::Rect{middle - 20, 99, 35, 35});
    imagehint_->setImage(ui::Image::named("nocomment.png"));
    imagehint_->setHidden(true);
    list->addSubview(imagehint_);
  }
  if (!hintText_) {
    hintText_ = ui::make<ui::Label>(ui::Rect{middle - 56, 131, 140, 35});
    hintText_->setText(kEmptyText);
    hintText_->setTextColor(ui::Color::fromWhite(0.667));
    hintText_->setBackgroundColor(ui::Color::clear());
    hintText_->setFont(ui::Font::system(14));
    hintText_->setHidden(true);
    list->addSubview(hintText_);
  }
  list->setTableFooterView(ui::make<ui::View>());
}

// Loading.

void RFRecomment::updateCommentData() {
  endEditing(true);
  currentPage = 1;
  // Undoes the hiding that loadMoreCommentData does after the last page. The old rows stay on
  // screen until page 1 arrives.
  if (auto list = tableview(); list && list->footerView()) list->footerView()->setHidden(false);
  loadCommentData();
}

void RFRecomment::loadMoreCommentData() {
  // currentPage is the next page to ask for, so with 3 pages it is 4 once page 3 has landed, and
  // the pull ends without a request.
  if (currentPage > totalPage) {
    // The last page is in: nothing more to ask for, and the pull that asked ends here.
    if (auto list = tableview(); list && list->footerView()) list->footerView()->setHidden(true);
    doneLoadData();
    return;
  }
  loadCommentData();
}

void RFRecomment::loadCommentData() {
  if (!loadCommentBlock) return;
  auto weak = weakSelf();
  // Page and generation are copied now because both members can change before the answer comes. If
  // request 5 is pending and a refresh starts request 6, `current` gives null for 5, so its rows
  // and its failure are both ignored. The count goes up before the block is called, so an answer
  // given at once also matches.
  const unsigned page = currentPage;
  const unsigned generation = ++loadGeneration_;
  auto current = [weak, generation]() -> std::shared_ptr<RFRecomment> {
    auto me = weak.lock();
    return me && me->loadGeneration_ == generation ? me : nullptr;
  };
  LoadFinished finished = rfFirstOnly<const CommentList&>([current, page](const CommentList& list) {
    auto me = current();
    if (!me) return;
    // Page 1 replaces the rows, later pages extend a copy of them: 20 rows held plus 20 from page
    // 2 give 40. Null entries are skipped, so commentArray gets no null rows from a load.
    CommentList rows = page < 2 ? CommentList{} : me->commentArray;
    for (const auto& comment : list)
      if (comment) rows.push_back(comment);
    if (rows.empty())
      if (auto table = me->tableview()) table->setRefreshType(0);
    // Has to come before the test below, which reads the new commentArray.
    me->setData(std::move(rows));
    me->doneLoadData();
    // A thread that was empty offered the pull-down only; with rows its later pages are
    // within reach of a pull-up again.
    if (auto table = me->tableview(); table && !me->commentArray.empty() && !table->footerView())
      table->setRefreshType(1);
    if (auto table = me->tableview()) table->reloadData();
    // Relies on the owner having set totalPage before this callback. Page 3 of 3 moves currentPage
    // to 4, which stops the next pull-up; if the total is below the page, currentPage stays.
    if (me->totalPage >= page) me->currentPage = page + 1;
  });
  Failed failed = rfFirstOnly<const std::optional<ServiceError>&>([current](const std::optional<ServiceError>&) {
    // currentPage is left alone, so the next pull-up asks for the same page again.
    if (auto me = current()) me->doneLoadData();
  });
  loadCommentBlock(std::move(finished), std::move(failed), page);
}

// A load can start from the table's own pull or from the refresh control, so both are ended
// whichever it was.
void RFRecomment::doneLoadData() {
  if (auto list = tableview()) list->stopPullTableViewRefresh();
  if (refreshControl_) refreshControl_->endRefreshing();
}

void RFRecomment::setData(CommentList rows) {
  commentArray = std::move(rows);
  if (!commentArray.empty()) {
    showHint(false);
    if (auto list = tableview()) list->reloadData();
  } else {
    showHint(true);
    // The table is not reloaded on this branch; loadCommentData does that after setData, which
    // clears the old rows from view.
    if (auto list = tableview()) list->setTableFooterView(ui::make<ui::View>());
  }
}

void RFRecomment::showHint(bool shown) {
  if (imagehint_) imagehint_->setHidden(!shown);
  if (hintText_) hintText_->setHidden(!shown);
}

// Typing and sending.

bool RFRecomment::textViewShouldChangeText(const std::string& replacement) {
  // Only a replacement that is exactly one newline counts as the return key; pasted text with a
  // newline inside it goes in as text. Returning false further down keeps the newline out of the
  // field.
  if (replacement != "\n") return true;
  auto field = tf_content();
  if (!field) return false;
  field->resignFirstResponder();
  const std::string text = field->text();
  if (!text.empty())
    send(text);
  else
    ZEVOAlertView::showZVHudWithBody(kEmptyFieldText, 5, kEmptyFieldSeconds);
  return false;
}

void RFRecomment::send(const std::string& text) {
  auto& data = DataCenter::sharedDataCenter();
  // Built before the request, so the row shown later is this local object and not the one the
  // server's answer carries.
  auto comment = CommentInfo::outgoingComment(text, data.isLogin(), data.getUserNickname());
  endEditing(true);
  // The field empties once the comment leaves: a draft under a dismissed keyboard stays.
  if (auto field = tf_content()) field->setText("");
  if (!sendText) return;
  auto weak = weakSelf();
  SendSuccess success = rfFirstOnly<const std::shared_ptr<CommentInfo>&>([weak, comment](const std::shared_ptr<CommentInfo>&) {
    auto me = weak.lock();
    if (!me) return;
    // The hint may be showing if this is the first comment. The insert does not depend on
    // loadGeneration_, so a page load in the meantime does not cancel it.
    me->showHint(false);
    me->commentArray.insert(me->commentArray.begin(), comment);
    if (auto list = me->tableview()) list->reloadData();
  });
  Failed failure = rfFirstOnly<const std::optional<ServiceError>&>([weak, text](const std::optional<ServiceError>&) {
    ZEVO_API_Log::error("RFRecomment", "发表评论error----");
    // A refused comment goes back into the field to be sent again, unless another one is
    // being written there by now.
    auto me = weak.lock();
    if (auto field = me ? me->tf_content() : nullptr; field && field->text().empty()) field->setText(text);
  });
  sendText(std::move(success), std::move(failure), text);
}

// The talk list.

bool RFRecomment::isTalkList(const ui::ScrollView& view) const {
  auto list = tableview_.lock();
  // Both sides are compared as ScrollView pointers, so the table and scroll callbacks can share
  // the test. Once the list is gone the answer is false.
  return list && static_cast<const ui::ScrollView*>(list.get()) == &view;
}

int RFRecomment::numberOfRowsInSection(ui::TableView& table, int) {
  return isTalkList(table) ? static_cast<int>(commentArray.size()) : 0;
}

std::shared_ptr<ui::TableViewCell> RFRecomment::cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) {
  if (!isTalkList(table)) return JSMessagesView::cellForRowAtIndexPath(table, path);
  auto cell = table.dequeueReusableCellWithIdentifier(kCellIdentifier);
  if (!cell) {
    // If the first dequeue gives nothing, the class is registered again and the dequeue tried once
    // more.
    table.registerClassNamed(RFRecommentCell::kClassName, kCellIdentifier);
    cell = table.dequeueReusableCellWithIdentifier(kCellIdentifier);
  }
  auto row = std::dynamic_pointer_cast<RFRecommentCell>(cell);
  // A row past the end of commentArray leaves the cell unfilled, and heightForRowAtIndexPath gives
  // such a row height 0.
  if (row && path.row >= 0 && static_cast<std::size_t>(path.row) < commentArray.size())
    row->fillWithObject(commentArray[static_cast<std::size_t>(path.row)]);
  return cell;
}

double RFRecomment::heightForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) {
  if (!isTalkList(table)) return JSMessagesView::heightForRowAtIndexPath(table, path);
  if (path.row < 0 || static_cast<std::size_t>(path.row) >= commentArray.size()) return 0;
  return RFRecommentCell::cellHeight(commentArray[static_cast<std::size_t>(path.row)], table.bounds().width());
}

void RFRecomment::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) {
  // Taps on the other list are dropped here, not passed to the base class as in the neighbouring
  // callbacks.
  if (!isTalkList(table)) return;
  endEditing(true);
  table.deselectRowAtIndexPath(path, true);
}

void RFRecomment::scrollViewDidScroll(ui::ScrollView& scrollView) {
  if (!isTalkList(scrollView)) return JSMessagesView::scrollViewDidScroll(scrollView);
  // This object is the list's delegate, so it has to pass scrolling on to the pull table; the end
  // of a drag is passed on in the same way.
  if (auto list = tableview()) list->pullTableViewDidScroll(*list);
}

void RFRecomment::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) {
  if (!isTalkList(scrollView)) return JSMessagesView::scrollViewDidEndDragging(scrollView, willDecelerate);
  if (auto list = tableview()) list->pullTableViewDidEndDragging(*list);
}

void RFRecomment::pullTableViewDidStartPullDownRefresh(PullTableView& table) {
  if (!isTalkList(table)) return JSMessagesView::pullTableViewDidStartPullDownRefresh(table);
  auto weak = weakSelf();
  // The view may be gone when the delay ends, so the pointer is locked only then. The refresh
  // control calls updateCommentData without this delay.
  fnd::RunLoop::main().after(kPullDelay, [weak] {
    if (auto me = weak.lock()) me->updateCommentData();
  });
}

void RFRecomment::pullTableViewDidStartPullUpLoadMore(PullTableView& table) {
  if (!isTalkList(table)) return JSMessagesView::pullTableViewDidStartPullUpLoadMore(table);
  auto weak = weakSelf();
  // The page is chosen when the delay ends, from the value currentPage has by then.
  fnd::RunLoop::main().after(kPullDelay, [weak] {
    if (auto me = weak.lock()) me->loadMoreCommentData();
  });
}
