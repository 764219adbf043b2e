#pragma once

#include <memory>
#include <vector>

#include "platform/foundation/RunLoop.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/PageControl.hpp"
#include "platform/ui/ScrollView.hpp"
#include "src/kit/LoopBannerViewDatasource.hpp"

// An endless ring of pages in a paging scroll view of three pages (previous, current, next),
// rebuilt around the current page after every change. It advances by itself every few seconds
// while a data source is set, reports taps on the page shown, and marks the current page with a
// red segment on a grey line at the height W × 23 / 48.
class LoopBannerView : public ui::View, public ui::ScrollViewDelegate {
 public:
  static constexpr double kLineHeight = 4.5;
  static constexpr double kBarHeight = 29.5;

  explicit LoopBannerView(const ui::Rect& frame);
  ~LoopBannerView() override;
  void setUp() override;

  void setDataource(std::weak_ptr<LoopBannerViewDatasource> datasource);
  std::shared_ptr<LoopBannerViewDatasource> datasource() const { return datasource_.lock(); }
  void setDelegate(std::weak_ptr<LoopBannerViewDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<LoopBannerViewDelegate> delegate() const { return delegate_.lock(); }
  long currentPage() const { return curPage_; }
  void setCurrentPage(long page) { curPage_ = page; }
  long totalPages() const { return totalPages_; }

  void reloadData();
  void setViewContent(const ui::ViewRef& view, long index);
  void changeLunboIndicator();

  const std::shared_ptr<ui::ScrollView>& scrollView() const { return scrollView_; }
  const std::shared_ptr<ui::PageControl>& pageControl() const { return pageControl_; }
  const std::shared_ptr<ui::Label>& titleLabel() const { return titleLable_; }
  const std::shared_ptr<ui::ImageView>& indicatorLine() const { return bottomimageView_; }
  const std::shared_ptr<ui::ImageView>& indicatorSegment() const { return scrollImageView_; }
  const std::vector<ui::ViewRef>& curViews() const { return curViews_; }
  const fnd::TimerRef& selectTimer() const { return selectTimer_; }
  void setSelectTimer(fnd::TimerRef timer) { selectTimer_ = std::move(timer); }

  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;

 private:
  void startTimer();
  void stopTimer();
  void loadData();
  void getDisplayImagesWithCurpage(long page);
  long validPageValue(long value) const;
  void handleTap();
  void handleTimer();

  std::shared_ptr<ui::ScrollView> scrollView_;
  std::shared_ptr<ui::PageControl> pageControl_;
  std::shared_ptr<ui::Label> titleLable_;
  std::shared_ptr<ui::ImageView> bottomimageView_;
  std::shared_ptr<ui::ImageView> scrollImageView_;
  long totalPages_ = 0;
  long curPage_ = 0;
  std::vector<ui::ViewRef> curViews_;
  int TimeNum = 0;
  std::weak_ptr<LoopBannerViewDatasource> datasource_;
  std::weak_ptr<LoopBannerViewDelegate> delegate_;
  fnd::TimerRef selectTimer_;
  fnd::ChangeToken pageToken_ = 0;
};
