#pragma once

#include <memory>

#include "platform/ui/RefreshControl.hpp"
#include "platform/ui/TableView.hpp"
#include "src/kit/BPLoadingMoreControl.hpp"

class ZXCustomeTableview;

// What the owner of a refreshing table hears: a pull-down and a load at the end, each with the
// table and the control that fired.
class ZXRefreshDelegate {
 public:
  virtual ~ZXRefreshDelegate() = default;
  virtual void tableViewDidRefresh(ZXCustomeTableview& table, ui::Control& control) = 0;
  virtual void tableViewDidLoadingMore(ZXCustomeTableview& table, ui::Control& control) = 0;
};

// A table with a pull-down refresh control and a load-more control below its content, both
// kept above the rows and reported to the refresh delegate (held weakly).
class ZXCustomeTableview : public ui::TableView {
 public:
  using ui::TableView::TableView;

  void setRefreshControl(std::shared_ptr<ui::RefreshControl> control);
  const std::shared_ptr<ui::RefreshControl>& refreshControl() const { return refreshControl_; }
  void setLoadingMoreControl(std::shared_ptr<BPLoadingMoreControl> control);
  const std::shared_ptr<BPLoadingMoreControl>& loadingMoreControl() const { return loadingMoreControl_; }
  void setRefreshDelegate(std::weak_ptr<ZXRefreshDelegate> delegate) { refreshDelegate_ = std::move(delegate); }
  std::shared_ptr<ZXRefreshDelegate> refreshDelegate() const { return refreshDelegate_.lock(); }

  void layoutSubviews() override;
  void didRefresh(ui::Control& sender);
  void didLoadingMore(ui::Control& sender);

 private:
  std::shared_ptr<ui::RefreshControl> refreshControl_;
  std::shared_ptr<BPLoadingMoreControl> loadingMoreControl_;
  std::weak_ptr<ZXRefreshDelegate> refreshDelegate_;
};
