#pragma once

#include <memory>

#include "platform/ui/TableView.hpp"
#include "src/kit/PullTableViewDelegate.hpp"
#include "src/kit/RefreshView.hpp"

// A table with a pull-down header and a pull-up footer. Its table delegate forwards the scroll
// and the end of a drag (pullTableViewDidScroll, pullTableViewDidEndDragging); a release past
// 44 points starts a refresh or a load-more at the pull delegate, which ends it with
// stopPullTableViewRefresh. Refresh types: 0 header only, 1 footer only, 2 both.
class PullTableView : public ui::TableView {
 public:
  static constexpr double kTrigger = 44;

  using ui::TableView::TableView;
  ~PullTableView() override;
  void setUp() override;

  void setRefreshType(int type);
  int refreshType() const { return refreshType_; }
  void setReachedTheEnd(bool reached);
  bool reachedTheEnd() const { return reachedTheEnd_; }

  void pullTableViewDidScroll(PullTableView& table);
  void pullTableViewDidEndDragging(PullTableView& table);
  void stopPullTableViewRefresh();
  void scrollToNextPage();

  void setPullDelegate(std::weak_ptr<PullTableViewDelegate> delegate) { pullDelegate_ = std::move(delegate); }
  std::shared_ptr<PullTableViewDelegate> pullDelegate() const { return pullDelegate_.lock(); }
  const std::shared_ptr<RefreshView>& headerView() const { return headerView_; }
  void setHeaderView(std::shared_ptr<RefreshView> view) { headerView_ = std::move(view); }
  const std::shared_ptr<RefreshView>& footerView() const { return footerView_; }
  void setFooterView(std::shared_ptr<RefreshView> view) { footerView_ = std::move(view); }
  bool isFooterInAction() const { return isFooterInAction_; }
  void setIsFooterInAction(bool on) { isFooterInAction_ = on; }

 private:
  bool busy() const;
  void followContent();
  void animateInset(const ui::EdgeInsets& inset, double duration, ui::AnimationCurve curve);

  bool isFooterInAction_ = false;
  bool reachedTheEnd_ = false;
  std::weak_ptr<PullTableViewDelegate> pullDelegate_;
  int refreshType_ = 1;
  std::shared_ptr<RefreshView> headerView_;
  std::shared_ptr<RefreshView> footerView_;
  // The view whose release started the running work; a stop ends that one.
  std::weak_ptr<RefreshView> working_;
  int sizeObserver_ = 0;
};
