/*
 * Feeds a chat-style message table from commentArray, with the view acting as its own delegate and
 * data source. A load runs from a pull or refresh through loadCommentData() to the owner's block,
 * and the answer comes back through setData() and doneLoadData(). Sending puts a row in first and
 * lets the answer change that same CommentInfo object later. The callbacks hold the view weakly,
 * so a late answer does not keep it alive. setUp() has to run before a load or a send, since it
 * makes the refresh control and hint views they use.
 */
#include "src/detail/CommentView.hpp"

#include <cstdio>
#include <type_traits>

#include "platform/foundation/UserDefaults.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/detail/JSMessageSoundEffect.hpp"
#include "src/support/UIDeviceDeviceInfo.hpp"

namespace {

// Calls `block` the first time only: each load and send is answered once.
template <typename... Args>
std::function<void(Args...)> once(const std::shared_ptr<bool>& answered,
                                  std::type_identity_t<std::function<void(Args...)>> block) {
  // The flag is shared by the success and failure blocks of one request, so whichever comes first
  // silences both. It is set before the block runs, so a repeat call from inside the block is
  // dropped too.
  return [answered, block = std::move(block)](Args... args) {
    if (*answered) return;
    *answered = true;
    block(args...);
  };
}

}  // namespace

CommentView::CommentView(const ui::Rect& frame) : JSMessagesView(frame) {}

void CommentView::setUp() {
  JSMessagesView::setUp();
  // shared_from_this() needs the view to be owned by a shared_ptr already, so this work cannot
  // move into the constructor.
  auto self = std::static_pointer_cast<CommentView>(shared_from_this());
  std::weak_ptr<CommentView> weak = self;
  commentArray.clear();

  refreshControl_ = ui::make<ui::RefreshControl>();
  refreshControl_->addTarget(ui::ControlEvent::ValueChanged, [weak](ui::Control&) {
    if (auto me = weak.lock()) me->updateCommentData();
  });
  tableView()->addSubview(refreshControl_);
  loadMoreData = [weak] {
    if (auto me = weak.lock()) me->loadMoreCommentData();
  };
  setDelegate(std::static_pointer_cast<JSMessagesViewDelegate>(self));
  setDataSource(std::static_pointer_cast<JSMessagesViewDataSource>(self));
  totalPage = 1;
  currentPage = 1;

  const bool flat = UIDeviceDeviceInfo::systemVersionAtLeast(7);
  const double middle = JSMessageInputView::keyWindowWidth() / 2;
  // Both hints sit 48 points lower from system version 7 on (99 against 51, 131 against 83), and
  // the label starts 32 points below the top of the picture in either case.
  imagehint_ = ui::make<ui::ImageView>(ui::Rect{middle - 20, flat ? 99.0 : 51.0, 35, 35});
  imagehint_->setImage(ui::Image::named("nocomment.png"));
  imagehint_->setHidden(true);
  tableView()->addSubview(imagehint_);
  hintText_ = ui::make<ui::Label>(ui::Rect{middle - 56, flat ? 131.0 : 83.0, 140, 35});
  hintText_->setText(kEmptyText);
  hintText_->setTextColor(ui::Color::fromWhite(0.667));
  hintText_->setBackgroundColor(ui::Color::clear());
  hintText_->setFont(ui::Font::system(14));
  hintText_->setHidden(true);
  tableView()->addSubview(hintText_);
}

void CommentView::updateCommentData() {
  // The page goes back to 1 first because loadCommentData() takes its page number from
  // currentPage.
  currentPage = 1;
  loadCommentData();
  if (const auto& footer = tableView()->footerView()) footer->setHidden(false);
}

void CommentView::loadMoreCommentData() {
  // With totalPage 2, the first pull moves the page from 1 to 2 and loads; the next moves it to 3,
  // loads nothing and hides the footer.
  ++currentPage;
  if (currentPage <= totalPage) {
    loadCommentData();
    return;
  }
  if (const auto& footer = tableView()->footerView()) footer->setHidden(true);
  // Nothing loads: the pull that asked ends here, so the list keeps taking pulls.
  doneLoadData();
}

void CommentView::loadCommentData() {
  if (!loadCommentBlock) return;
  std::weak_ptr<CommentView> weak = std::static_pointer_cast<CommentView>(shared_from_this());
  auto answered = std::make_shared<bool>(false);
  // The answer is placed by the page it answers: a pull-up or a refresh that starts while
  // this page is on its way has already moved currentPage on.
  const unsigned page = currentPage;
  LoadFinished finished = once<const CommentList&>(answered, [weak, page](const CommentList& list) {
    auto me = weak.lock();
    if (!me) return;
    // A first page replaces the list. The reload is needed here because setData() does not reload
    // for an empty list, and the table would go on showing the old rows.
    if (page < 2) {
      me->commentArray.clear();
      me->tableView()->reloadData();
    }
    CommentList rows = me->commentArray;
    for (const auto& comment : list)
      if (comment) rows.push_back(comment);
    // Judged on the joined list, so an empty later page changes nothing while earlier rows exist.
    if (rows.empty()) me->tableView()->setRefreshType(0);
    me->setData(std::move(rows));
    me->doneLoadData();
    // A thread that was empty offered the pull-down only; with rows its later pages are
    // within reach of a pull-up again.
    if (const auto& table = me->tableView(); !me->commentArray.empty() && !table->footerView())
      table->setRefreshType(1);
  });
  // A failure keeps the rows already shown and only ends the loading indicators.
  Failed failed = once<const std::optional<ServiceError>&>(answered, [weak](const std::optional<ServiceError>&) {
    if (auto me = weak.lock()) me->doneLoadData();
  });
  loadCommentBlock(std::move(finished), std::move(failed), page);
}

void CommentView::doneLoadData() {
  // A load can start from the table's pull or from the refresh control, so both are ended
  // whichever it was.
  tableView()->stopPullTableViewRefresh();
  refreshControl_->endRefreshing();
}

void CommentView::setData(CommentList rows) {
  commentArray = std::move(rows);
  if (!commentArray.empty()) {
    showHint(false);
    tableView()->reloadData();
  } else {
    showHint(true);
  }
}

void CommentView::showHint(bool shown) {
  imagehint_->setHidden(!shown);
  hintText_->setHidden(!shown);
}

void CommentView::jianpan() {
  endEditing(true);
}

void CommentView::sendPressed(ui::Button*, const std::string& text) {
  auto& data = DataCenter::sharedDataCenter();
  auto comment = CommentInfo::outgoingComment(text, data.isLogin(), data.getUserNickname());
  comment->setCommentStatus(kSending);
  showHint(false);
  // A sent comment goes to the front, while loaded pages are appended at the back.
  commentArray.insert(commentArray.begin(), comment);

  if (sendText) {
    std::weak_ptr<CommentView> weak = std::static_pointer_cast<CommentView>(shared_from_this());
    auto answered = std::make_shared<bool>(false);
    // An answer updates its row and the list; the field is left as the user has it now.
    SendSuccess success = once<const std::shared_ptr<CommentInfo>&>(answered, [weak, comment](const std::shared_ptr<CommentInfo>& reply) {
      // The blocks keep the comment itself, not its row number, so rows added or replaced
      // meanwhile cannot lead the answer to the wrong one. A reply without a time leaves the
      // present time as it is.
      if (reply && reply->createTime()) comment->setCreateTime(reply->createTime());
      comment->setCommentStatus(kSent);
      if (auto me = weak.lock()) me->tableView()->reloadData();
    });
    Failed failure = once<const std::optional<ServiceError>&>(answered, [weak, comment](const std::optional<ServiceError>&) {
      // The failure text takes the place of the time, so timestampForRowAtIndexPath() shows it in
      // the row.
      comment->setCreateTime(std::string(kSendFailedText));
      comment->setCommentStatus(kSendFailed);
      if (auto me = weak.lock()) me->tableView()->reloadData();
    });
    sendText(std::move(success), std::move(failure), text);
  }

  JSMessageSoundEffect::playMessageSentSound();
  finishSend();
  endEditing(true);
}

// Gives null outside the list, which the row methods below turn into a neutral answer. The pointer
// is borrowed from commentArray and must not be kept once the list changes.
const CommentInfo* CommentView::commentAt(const ui::IndexPath& path) const {
  if (path.row < 0 || static_cast<std::size_t>(path.row) >= commentArray.size()) return nullptr;
  return commentArray[path.row].get();
}

unsigned CommentView::messageTypeForRowAtIndexPath(const ui::IndexPath& path) {
  const auto* comment = commentAt(path);
  // Type 0 is the user's own comment; other types and a missing row count as incoming.
  return comment && comment->commentType() == 0 ? JSBubbleView::kOutgoing : JSBubbleView::kIncoming;
}

std::optional<unsigned> CommentView::sendStatusForRowAtIndexPath(const ui::IndexPath& path) {
  const auto* comment = commentAt(path);
  // The optional is filled even for a missing row, which reports 0.
  return comment ? static_cast<unsigned>(comment->commentStatus()) : 0u;
}

std::string CommentView::textForRowAtIndexPath(const ui::IndexPath& path) {
  const auto* comment = commentAt(path);
  return comment ? comment->commentText().value_or("") : "";
}

std::string CommentView::timestampForRowAtIndexPath(const ui::IndexPath& path) {
  const auto* comment = commentAt(path);
  return comment ? comment->createTime().value_or("") : "";
}

std::string CommentView::usernameForRowAtIndexPath(const ui::IndexPath& path) {
  const auto* comment = commentAt(path);
  return comment ? comment->userName().value_or("") : "";
}

std::optional<ui::ImageRef> CommentView::avatarImageForIncomingMessage() {
  return ui::Image::named("portrait.png");
}

std::optional<ui::ImageRef> CommentView::avatarImageForOutgoingMessage() {
  char name[48];
  // A stored 3 gives "DefaultHeaderImage3". The longest result is 18 letters, 20 characters of
  // number and the closing zero, 39 of the 48 bytes. A number without a picture falls back to the
  // portrait.
  std::snprintf(name, sizeof name, "DefaultHeaderImage%lld",
                fnd::UserDefaults::standard().integerForKey(kHeaderImageKey));
  if (auto image = ui::Image::named(name)) return image;
  return ui::Image::named("portrait.png");
}
