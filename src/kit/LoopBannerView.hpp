#pragma once

#include <memory>

#include "platform/ui/ImageView.hpp"
#include "platform/ui/PageControl.hpp"
#include "src/kit/LoopBannerRing.hpp"
#include "src/kit/LoopBannerViewDatasource.hpp"

// An endless ring of pages (LoopBannerRing). It advances by itself every five seconds while a
// data source is set, reports taps on the page shown, and marks the current page with a red
// segment on a grey line at the height W × 23 / 48.
class LoopBannerView : public LoopBannerRing {
 public:
  static constexpr double kLineHeight = 4.5;
  static constexpr double kBarHeight = 29.5;

  explicit LoopBannerView(const ui::Rect& frame) : LoopBannerRing(frame, 1) {}
  ~LoopBannerView() override;
  void setUp() override;

  void setDataource(std::weak_ptr<LoopBannerViewDatasource> datasource);
  std::shared_ptr<LoopBannerViewDatasource> datasource() const { return datasource_.lock(); }
  void setDelegate(std::weak_ptr<LoopBannerViewDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<LoopBannerViewDelegate> delegate() const { return delegate_.lock(); }

  void reloadData();
  void changeLunboIndicator();

  const std::shared_ptr<ui::PageControl>& pageControl() const { return pageControl_; }
  const std::shared_ptr<ui::ImageView>& indicatorLine() const { return bottomimageView_; }
  const std::shared_ptr<ui::ImageView>& indicatorSegment() const { return scrollImageView_; }

 protected:
  ui::ViewRef ringPageAtIndex(long index) override;
  std::optional<std::string> ringTitleAtIndex(long index) override;
  bool ringHasSource() const override { return datasource() != nullptr; }
  void ringDidTapPage(long index) override;
  void ringWillShowPage(long index) override;

 private:
  void handleTimer() override;

  std::shared_ptr<ui::PageControl> pageControl_;
  std::shared_ptr<ui::ImageView> bottomimageView_;
  std::shared_ptr<ui::ImageView> scrollImageView_;
  std::weak_ptr<LoopBannerViewDatasource> datasource_;
  std::weak_ptr<LoopBannerViewDelegate> delegate_;
  fnd::ChangeToken pageToken_ = 0;
};
