#pragma once

#include <memory>
#include <vector>

#include "platform/foundation/RunLoop.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/ScrollView.hpp"
#include "src/kit/LoopBannerViewDatasource.hpp"

// The white banner of the advert and recommendation strips: no indicator, advancing by itself
// every five seconds only when the data source asks for it (IntervalTime of 1 or more) and there
// is more than one page, a report of every page about to be shown, and a title bar the host can
// hide.
class LoopBannerViewTuiJian : public ui::View, public ui::ScrollViewDelegate {
 public:
  static constexpr double kBarHeight = 29.5;

  explicit LoopBannerViewTuiJian(const ui::Rect& frame);
  ~LoopBannerViewTuiJian() override;
  void setUp() override;

  void setDataource(std::weak_ptr<LoopBannerViewDatasourceTuiJian> datasource);
  std::shared_ptr<LoopBannerViewDatasourceTuiJian> datasource() const { return datasource_.lock(); }
  void setDelegate(std::weak_ptr<LoopBannerViewDelegateTuiJian> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<LoopBannerViewDelegateTuiJian> delegate() const { return delegate_.lock(); }
  long currentPage() const { return curPage_; }
  void setCurrentPage(long page) { curPage_ = page; }
  long totalPages() const { return totalPages_; }

  void reloadData();
  void setViewContent(const ui::ViewRef& view, long index);
  void dellocTimer();
  void bottomViewHide(bool hide);
  void bottomTextHide(bool hide);
  void changeLunboIndicator() {}

  const std::shared_ptr<ui::ScrollView>& scrollView() const { return scrollView_; }
  const std::shared_ptr<ui::Label>& titleLabel() const { return titleLable_; }
  const std::shared_ptr<ui::View>& bottomImageBg() const { return bottomImageBg_; }
  const std::vector<ui::ViewRef>& curViews() const { return curViews_; }
  const fnd::TimerRef& selectTimer() const { return selectTimer_; }
  void setSelectTimer(fnd::TimerRef timer) { selectTimer_ = std::move(timer); }

  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;

 private:
  void loadData();
  void getDisplayImagesWithCurpage(long page);
  long validPageValue(long value) const;
  void handleTap();
  void handleTimer();

  std::shared_ptr<ui::ScrollView> scrollView_;
  std::shared_ptr<ui::Label> titleLable_;
  long totalPages_ = 0;
  long curPage_ = 0;
  std::vector<ui::ViewRef> curViews_;
  std::shared_ptr<ui::View> bottomImageBg_;
  int TimeNum = 0;
  std::weak_ptr<LoopBannerViewDatasourceTuiJian> datasource_;
  std::weak_ptr<LoopBannerViewDelegateTuiJian> delegate_;
  fnd::TimerRef selectTimer_;
};
