/*
 * Shows a topic page: it puts up an empty view and a loading notice, then requests the content and
 * fills the view when it arrives.
 */
#include "src/home/ZhuanTiViewController.hpp"

#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/home/zhuanTiModel.hpp"
#include "src/model/VCAirPortTicket.hpp"

void ZhuanTiViewController::viewDidLoad() {
  ZEVO_BaseViewController::viewDidLoad();
  zhuantiView_ = ui::make<ProjectDetailsView>(view()->bounds());
  view()->addSubview(zhuantiView_);
  model_ = std::make_shared<zhuanTiModel>();
  // Without a ticket or a program in it the model keeps its own path, and the request is still
  // sent.
  if (ticket() && ticket()->clickProgram()) model_->setRequestPath(*ticket()->clickProgram());
  // Shown before the request starts, so that even an immediate answer finds a notice to remove.
  ZEVOAlertView::showZVHudWithBody(kLoadingText, view(), 0);
  // A weak pointer keeps a pending request from holding a closed screen alive; a late answer then
  // does nothing.
  std::weak_ptr<ZhuanTiViewController> weak = std::static_pointer_cast<ZhuanTiViewController>(shared_from_this());
  model_->requestData(
      [weak](const std::any& result) {
        auto self = weak.lock();
        const auto* delivery = std::any_cast<zhuanTiModel::Delivery>(&result);
        if (!self || !delivery) return;
        ZEVOAlertView::hideAllHudViewInview(self->view(), true);
        self->setTitle(delivery->areaName);
        if (delivery->customNode) self->zhuantiView_->setData(delivery->customNode);
      },
      [weak](const std::optional<ServiceError>&) {
        if (auto self = weak.lock()) ZEVOAlertView::hideAllHudViewInview(self->view(), true);
      });
}
