#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Json.hpp"

// One comment of a programme's comment thread, as a bubble shows it: its text, its writer and
// the time text beside it.
class CommentInfo {
 public:
  using Text = std::optional<std::string>;

  // A comment of a comment-list reply. Its time shows as "HH:mm:ss" when it falls on today and
  // as "yyyy-MM-dd" otherwise; a comment by the logged-in user (`loggedInUserID`) is the user's
  // own. None for an element that is not a dictionary.
  static std::shared_ptr<CommentInfo> infoWithListComment(const fnd::Json& element,
                                                          const Text& loggedInUserID);
  // The comment the service stored for one the user posted; its time shows as "HH:mm:ss".
  static std::shared_ptr<CommentInfo> infoWithPostedComment(const fnd::Json& info);
  // A comment the user is sending, timed now ("HH:mm:ss"): the user's own with the nickname
  // when logged in, else a guest's ("游客").
  static std::shared_ptr<CommentInfo> outgoingComment(const std::string& text, bool isLogin,
                                                      const Text& nickname);

  const Text& commentText() const { return commentText_; }
  void setCommentText(Text v) { commentText_ = std::move(v); }
  const Text& createTime() const { return createTime_; }
  void setCreateTime(Text v) { createTime_ = std::move(v); }
  const Text& commentId() const { return commentId_; }
  void setCommentId(Text v) { commentId_ = std::move(v); }
  const Text& parentId() const { return parentId_; }
  void setParentId(Text v) { parentId_ = std::move(v); }
  const Text& rID() const { return rID_; }
  void setRID(Text v) { rID_ = std::move(v); }
  const Text& rName() const { return rName_; }
  void setRName(Text v) { rName_ = std::move(v); }
  const Text& userArea() const { return userArea_; }
  void setUserArea(Text v) { userArea_ = std::move(v); }
  const Text& userID() const { return userID_; }
  void setUserID(Text v) { userID_ = std::move(v); }
  const Text& userIP() const { return userIP_; }
  void setUserIP(Text v) { userIP_ = std::move(v); }
  const Text& userName() const { return userName_; }
  void setUserName(Text v) { userName_ = std::move(v); }
  unsigned long commentState() const { return commentState_; }
  void setCommentState(unsigned long v) { commentState_ = v; }
  unsigned long isEditor() const { return isEditor_; }
  void setIsEditor(unsigned long v) { isEditor_ = v; }
  unsigned long level() const { return level_; }
  void setLevel(unsigned long v) { level_ = v; }
  unsigned long sort() const { return sort_; }
  void setSort(unsigned long v) { sort_ = v; }
  unsigned long isTop() const { return isTop_; }
  void setIsTop(unsigned long v) { isTop_ = v; }
  unsigned long checkState() const { return checkState_; }
  void setCheckState(unsigned long v) { checkState_ = v; }
  // Sending state of a comment the user posts: 1 sending, 0 sent, 2 failed.
  long commentStatus() const { return commentStatus_; }
  void setCommentStatus(long v) { commentStatus_ = v; }
  // 0 the user's own comment (right-hand bubble), 1 another writer's (left-hand bubble).
  long commentType() const { return commentType_; }
  void setCommentType(long v) { commentType_ = v; }

 private:
  // The fields every comment element of a reply carries; the time text is left to the caller.
  static std::shared_ptr<CommentInfo> infoWithElement(const fnd::Json& element);

  Text commentText_;
  Text createTime_;
  Text commentId_;
  Text parentId_;
  Text rID_;
  Text rName_;
  Text userArea_;
  Text userID_;
  Text userIP_;
  Text userName_;
  unsigned long commentState_ = 0;
  unsigned long isEditor_ = 0;
  unsigned long level_ = 0;
  unsigned long sort_ = 0;
  unsigned long isTop_ = 0;
  unsigned long checkState_ = 0;
  long commentStatus_ = 0;
  long commentType_ = 1;
};
