#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/View.hpp"
#include "src/detail/CommentView.hpp"

class LivePlayDetailModel;

// The two blocks a comment list is given by the screen that shows it, over the screen's request
// model: a page of comments and a comment sent, for the resource the screen names at the time of
// the call. Every call ends in exactly one of the list's callbacks.
class CommentRequests {
 public:
  using Text = std::optional<std::string>;
  struct Target {
    Text rid;
    Text productId;
    Text title;
  };
  using TargetOf = std::function<Target()>;
  static constexpr const char* kLoadingText = "正在加载";

  // Shows "正在加载" in the list while a page loads; the answer sets the list's totalPage
  // and hides the HUDs of `hudHolder`; a failure hides them too and shows the error as a toast,
  // on the list when `toastOnList`, else on the key window, unless the data centre answered it
  // with its log-in or purchase window.
  struct LoadLook {
    std::weak_ptr<ui::View> hudHolder;
    bool toastOnList = false;
  };
  static CommentView::LoadCommentBlock loader(std::shared_ptr<LivePlayDetailModel> model,
                                              std::weak_ptr<CommentView> list, TargetOf target, LoadLook look);
  // The same for any list: `setTotalPage` takes the server's page total before the list gets
  // the page.
  static CommentView::LoadCommentBlock loader(std::shared_ptr<LivePlayDetailModel> model,
                                              std::weak_ptr<ui::View> list,
                                              std::function<void(unsigned)> setTotalPage, TargetOf target,
                                              LoadLook look);
  static CommentView::SendText sender(std::shared_ptr<LivePlayDetailModel> model, TargetOf target);
};
