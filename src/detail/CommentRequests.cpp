/*
 * Builds the blocks with which a comment list loads its pages and sends text through the screen's
 * model. A load shows a HUD, asks for the target, fetches, and on either answer hides the HUDs
 * before calling the list back. The blocks own the model but hold the views weakly, so a view may
 * go while a request is running.
 */
#include "src/detail/CommentRequests.hpp"

#include "src/datacenter/DataCenter.hpp"
#include "src/datacenter/NSErrorBpExtension.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/live/LivePlayDetailModel.hpp"

CommentView::LoadCommentBlock CommentRequests::loader(std::shared_ptr<LivePlayDetailModel> model,
                                                      std::weak_ptr<CommentView> list, TargetOf target,
                                                      LoadLook look) {
  auto setTotalPage = [list](unsigned total) {
    if (auto shown = list.lock()) shown->totalPage = total;
  };
  return loader(std::move(model), std::weak_ptr<ui::View>(list.lock()), setTotalPage, std::move(target),
                std::move(look));
}

CommentView::LoadCommentBlock CommentRequests::loader(std::shared_ptr<LivePlayDetailModel> model,
                                                      std::weak_ptr<ui::View> list,
                                                      std::function<void(unsigned)> setTotalPage, TargetOf target,
                                                      LoadLook look) {
  return [model, list, setTotalPage, target, look](CommentView::LoadFinished finished, CommentView::Failed failed,
                                                   unsigned page) {
    // This overload takes the spinner down after 1.0 s, whether or not the answer has come.
    if (auto shown = list.lock()) ZEVOAlertView::showZVHudWithBody(kLoadingText, shown);
    // Asked at each call, not when the block is made, so a screen that has moved to another
    // resource loads the right comments. With no function set, the texts are absent.
    const Target t = target ? target() : Target{};
    model->fetchCommentsByRId(
        t.rid, t.productId, page, 1,
        [model, setTotalPage, look, finished](const CommentView::CommentList& comments) {
          // Set before finished runs, so the list already has the new total when it handles the
          // page.
          if (setTotalPage) setTotalPage(model->totalPage());
          if (auto holder = look.hudHolder.lock()) ZEVOAlertView::hideAllHudViewInview(holder, true);
          if (finished) finished(comments);
        },
        [list, look, failed](const std::optional<ServiceError>& error) {
          // Has to precede the toast, because toasts can be recorded as front HUDs and this hide
          // would remove them.
          if (auto holder = look.hudHolder.lock()) ZEVOAlertView::hideAllHudViewInview(holder, true);
          if (!DataCenter::isAnsweredByNotification(error)) {
            auto shown = list.lock();
            // A list that has gone falls back to the general toast, so the error is still shown.
            if (look.toastOnList && shown)
              NSErrorBpExtension::makeToastOnView(error, shown);
            else
              NSErrorBpExtension::makeToast(error);
          }
          // Runs even when no toast was shown, so the list can end its loading state.
          if (failed) failed(error);
        });
  };
}

// Shows no HUD or toast of its own; both callbacks go straight to the model.
CommentView::SendText CommentRequests::sender(std::shared_ptr<LivePlayDetailModel> model, TargetOf target) {
  return [model, target](CommentView::SendSuccess success, CommentView::Failed failure, const std::string& text) {
    const Target t = target ? target() : Target{};
    model->addCommentsByRId(t.rid, t.productId, t.title, text, std::move(success), std::move(failure));
  };
}
