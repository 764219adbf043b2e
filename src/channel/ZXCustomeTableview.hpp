#pragma once

#include <memory>

#include "platform/ui/RefreshControl.hpp"
#include "platform/ui/TableView.hpp"
#include "src/channel/ZXRefreshDelegate.hpp"
#include "src/kit/BPLoadingMoreControl.hpp"

// A table with a pull-down refresh control and a load-more control below its content, each
// reporting to the refresh delegate (held weakly). The controls stay on top of the rows.
class ZXCustomeTableview : public ui::TableView {
 public:
  using ui::TableView::TableView;

  std::shared_ptr<ZXRefreshDelegate> refreshDelegate() const { return refreshDelegate_.lock(); }
  void setRefreshDelegate(std::weak_ptr<ZXRefreshDelegate> delegate) { refreshDelegate_ = std::move(delegate); }

  const std::shared_ptr<ui::RefreshControl>& refreshControl() const { return refreshControl_; }
  // A new control reports through didRefresh; null takes the old one away.
  void setRefreshControl(std::shared_ptr<ui::RefreshControl> control);
  const std::shared_ptr<BPLoadingMoreControl>& loadingMoreControl() const { return loadingMoreControl_; }
  void setLoadingMoreControl(std::shared_ptr<BPLoadingMoreControl> control);

  void didRefresh(ui::Control& sender);
  void didLoadingMore(ui::Control& sender);

  void layoutSubviews() override;

 private:
  std::weak_ptr<ZXRefreshDelegate> refreshDelegate_;
  std::shared_ptr<ui::RefreshControl> refreshControl_;
  std::shared_ptr<BPLoadingMoreControl> loadingMoreControl_;
};
