#pragma once

#include <memory>

#include "platform/foundation/NotificationCenter.hpp"
#include "platform/ui/ViewController.hpp"
#include "src/model/VCAirPortTicket.hpp"
#include "src/model/VideoPageInfo.hpp"

class CommentView;
class LivePlayDetailModel;

// "更多评论": the comments of the programme open on the detail screen, over the whole screen,
// loaded and sent through a request model of its own. An on-demand programme's comments are
// found by its content id; a live programme's (a record without one) by the live id of the
// play page's record and the page's product id.
class MoreCommentViewController : public ui::ViewController {
 public:
  static constexpr const char* kClassName = "MoreCommentViewController";
  static constexpr const char* kTitle = "更多评论";
  static constexpr const char* kBackTitle = "  返回";

  void viewDidLoad() override;
  ~MoreCommentViewController() override;

  const std::shared_ptr<VCAirPortTicket>& videoTicket() const { return videoTicket_; }
  void setVideoTicket(std::shared_ptr<VCAirPortTicket> ticket) { videoTicket_ = std::move(ticket); }
  const std::shared_ptr<VideoPageInfo>& detailPageInfo() const { return detailPageInfo_; }
  void setDetailPageInfo(std::shared_ptr<VideoPageInfo> page) { detailPageInfo_ = std::move(page); }
  const std::shared_ptr<CommentView>& commentView() const { return commentView_; }
  const std::shared_ptr<LivePlayDetailModel>& livePlayModel() const { return livePlayModel_; }

  // Back to the detail screen, with its light status bar.
  void leftBarAction();
  void liveHandleWillShowKeyboards(const fnd::Notification& notification);
  void liveHandleWillHideKeyboards(const fnd::Notification& notification);

 private:
  void setUpBar();
  void installOnDemandBlocks();
  void installLiveBlocks();

  std::shared_ptr<VCAirPortTicket> videoTicket_ = std::make_shared<VCAirPortTicket>();
  std::shared_ptr<VideoPageInfo> detailPageInfo_ = std::make_shared<VideoPageInfo>();
  std::shared_ptr<CommentView> commentView_;
  std::shared_ptr<LivePlayDetailModel> livePlayModel_;
  fnd::ObserverBag observers_;
};
