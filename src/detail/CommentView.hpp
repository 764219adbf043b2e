#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/ImageView.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/RefreshControl.hpp"
#include "src/detail/JSBubbleView.hpp"
#include "src/detail/JSMessagesView.hpp"
#include "src/model/CommentInfo.hpp"
#include "src/service/ServiceError.hpp"

// The comment list of a programme with its input bar: everybody else's comments in bubbles on
// the left, the user's own on the right. Pages come through `loadCommentBlock` and comments leave
// through `sendText`, both supplied by the owner; a comment sent shows at once at the top of the
// list (a logged-in user's with a spinner until the server answers). With no comments it shows
// "无评论，不吐槽！" under a picture.
class CommentView : public JSMessagesView, public JSMessagesViewDelegate, public JSMessagesViewDataSource {
 public:
  using CommentList = std::vector<std::shared_ptr<CommentInfo>>;
  using LoadFinished = std::function<void(const CommentList& list)>;
  using Failed = std::function<void(const std::optional<ServiceError>& error)>;
  // The owner asks the server for the page (from 1), sets totalPage, then calls one block.
  using LoadCommentBlock = std::function<void(LoadFinished finished, Failed failed, unsigned page)>;
  using SendSuccess = std::function<void(const std::shared_ptr<CommentInfo>& reply)>;
  // The owner sends the text and calls one block: the stored comment, or the error.
  using SendText = std::function<void(SendSuccess success, Failed failure, const std::string& text)>;

  static constexpr const char* kEmptyText = "无评论，不吐槽！";
  static constexpr const char* kSendFailedText = "发送失败";
  static constexpr const char* kHeaderImageKey = "headerImage";

  explicit CommentView(const ui::Rect& frame);
  void setUp() override;

  CommentList commentArray;
  unsigned totalPage = 1;
  unsigned currentPage = 1;
  LoadCommentBlock loadCommentBlock;
  SendText sendText;
  const std::shared_ptr<ui::ImageView>& imagehint() const { return imagehint_; }
  const std::shared_ptr<ui::Label>& hintText() const { return hintText_; }
  const std::shared_ptr<ui::RefreshControl>& refreshControl() const { return refreshControl_; }

  // From page 1, with the load-more footer shown again.
  void updateCommentData();
  // The next page, while there is one; past the last page the footer hides.
  void loadMoreCommentData();
  void loadCommentData();
  void doneLoadData();
  // Keeps the rows; the empty-comments hint shows when there are none.
  void setData(CommentList rows);
  void jianpan();
  void MoreButtons() {}

  // The thread's questions.
  void sendPressed(ui::Button* sender, const std::string& text) override;
  unsigned messageTypeForRowAtIndexPath(const ui::IndexPath& path) override;
  unsigned messageStyleForRowAtIndexPath(const ui::IndexPath&) override { return JSBubbleView::kStyleDefault; }
  unsigned timestampPolicy() override { return kTimestampEveryRow; }
  std::optional<unsigned> avatarPolicy() override { return kAvatarAll; }
  std::optional<unsigned> avatarStyle() override { return 1; }
  std::optional<unsigned> sendStatusForRowAtIndexPath(const ui::IndexPath& path) override;
  std::string textForRowAtIndexPath(const ui::IndexPath& path) override;
  std::string timestampForRowAtIndexPath(const ui::IndexPath& path) override;
  std::string usernameForRowAtIndexPath(const ui::IndexPath& path) override;
  std::optional<ui::ImageRef> avatarImageForIncomingMessage() override;
  std::optional<ui::ImageRef> avatarImageForOutgoingMessage() override;
  int numberOfRowsInSection(ui::TableView&, int) override { return static_cast<int>(commentArray.size()); }

 private:
  const CommentInfo* commentAt(const ui::IndexPath& path) const;
  void showHint(bool shown);

  std::shared_ptr<ui::ImageView> imagehint_;
  std::shared_ptr<ui::Label> hintText_;
  std::shared_ptr<ui::RefreshControl> refreshControl_;
};
