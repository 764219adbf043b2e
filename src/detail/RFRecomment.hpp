#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/ImageView.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/RefreshControl.hpp"
#include "platform/ui/TextView.hpp"
#include "src/detail/CommentView.hpp"
#include "src/detail/JSMessagesView.hpp"
#include "src/kit/PullTableView.hpp"

// The live talk: the comments on a live channel as plain rows (name, text, time, avatar) under
// a header, with a one-line field below where the return key sends. It lies over the whole of
// a comment thread view, whose own list and bar stay underneath. Pages come through
// `loadCommentBlock` and comments leave through `sendText`, both from the owner; a comment
// shows only once the server has taken it, at the top, with the time it was sent.
class RFRecomment : public JSMessagesView {
 public:
  using CommentList = CommentView::CommentList;
  using LoadFinished = CommentView::LoadFinished;
  using Failed = CommentView::Failed;
  using LoadCommentBlock = CommentView::LoadCommentBlock;
  using SendSuccess = CommentView::SendSuccess;
  using SendText = CommentView::SendText;

  static constexpr const char* kClassName = "RFRecomment";
  static constexpr const char* kViewFile = "RFRecommentView";
  static constexpr const char* kCellIdentifier = "cell";
  static constexpr const char* kEmptyText = CommentView::kEmptyText;
  static constexpr const char* kEmptyFieldText = "您忘了输入评论啦";
  static constexpr double kEmptyFieldSeconds = 1.0;
  // A pull on the talk list starts its work this much later.
  static constexpr double kPullDelay = 0.15;

  explicit RFRecomment(const ui::Rect& frame);
  void setUp() override;  // initWithFrame:

  // The outlets of the view file (held by the loaded view, not here).
  std::shared_ptr<ui::View> topView() const { return topView_.lock(); }
  std::shared_ptr<PullTableView> tableview() const { return tableview_.lock(); }
  std::shared_ptr<ui::TextView> tf_content() const { return tf_content_.lock(); }
  const std::shared_ptr<ui::ImageView>& imagehint() const { return imagehint_; }
  const std::shared_ptr<ui::Label>& hintText() const { return hintText_; }
  const std::shared_ptr<ui::RefreshControl>& refreshControl() const { return refreshControl_; }

  CommentList commentArray;
  // The next page to load, and the server's page total (the owner sets it before a page lands).
  unsigned currentPage = 1;
  unsigned totalPage = 1;
  LoadCommentBlock loadCommentBlock;
  SendText sendText;

  // The empty-comments picture and text in the talk list, hidden.
  void noComment();
  // From page 1 again.
  void updateCommentData();
  // The next page; past the server's last page nothing is asked and the pull-up footer hides.
  void loadMoreCommentData();
  void loadCommentData();
  void doneLoadData();
  // Keeps the rows; with none the empty-comments picture and text show.
  void setData(CommentList rows);
  // Sends the text as a comment and empties the field; a refused comment comes back into an
  // empty field.
  void send(const std::string& text);

  // The field's return key sends; nothing else of the field is the talk's business.
  bool textViewShouldChangeText(const std::string& replacement);

  // The talk list (the thread's own list underneath has no rows).
  int numberOfRowsInSection(ui::TableView& table, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;
  double heightForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;
  void didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;
  void pullTableViewDidStartPullDownRefresh(PullTableView& table) override;
  void pullTableViewDidStartPullUpLoadMore(PullTableView& table) override;

 private:
  std::weak_ptr<RFRecomment> weakSelf();
  bool isTalkList(const ui::ScrollView& view) const;
  void showHint(bool shown);

  std::weak_ptr<ui::View> topView_;
  std::weak_ptr<PullTableView> tableview_;
  std::weak_ptr<ui::TextView> tf_content_;
  std::shared_ptr<ui::ImageView> imagehint_;
  std::shared_ptr<ui::Label> hintText_;
  std::shared_ptr<ui::RefreshControl> refreshControl_;
  // Only the answer of the last page asked for is taken: a refresh or another pull-up started
  // meanwhile makes an earlier answer stale.
  unsigned loadGeneration_ = 0;
};

// The view file of the live talk: the header, the talk list and the field, built in code and
// registered under the file's name. Loading it for an owner connects the owner's outlets.
class RFRecommentView : public ui::View {
 public:
  static constexpr double kFieldBarHeight = 44;
  static constexpr double kTopHeight = 34;
  static constexpr const char* kPlaceholder = "说点什么吧，按回车发送";
  static constexpr const char* kTopText = "直播说说 · 边看边聊";

  using ui::View::View;
  void setUp() override;
  void layoutSubviews() override;

  std::shared_ptr<ui::View> topView;
  std::shared_ptr<PullTableView> tableview;
  std::shared_ptr<ui::TextView> tf_content;

 private:
  std::shared_ptr<ui::View> fieldBar_;
};
