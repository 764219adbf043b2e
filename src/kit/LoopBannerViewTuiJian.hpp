#pragma once

#include <memory>

#include "src/kit/LoopBannerRing.hpp"
#include "src/kit/LoopBannerViewDatasource.hpp"

// The white banner of the advert and recommendation strips (LoopBannerRing): no indicator,
// advancing by itself every five seconds only when the data source asks for it (IntervalTime of
// 1 or more) and there is more than one page, a report of every page about to be shown, and a
// title bar the host can hide.
class LoopBannerViewTuiJian : public LoopBannerRing {
 public:
  static constexpr double kBarHeight = 29.5;

  explicit LoopBannerViewTuiJian(const ui::Rect& frame) : LoopBannerRing(frame, 0) {}
  void setUp() override;

  void setDataource(std::weak_ptr<LoopBannerViewDatasourceTuiJian> datasource);
  std::shared_ptr<LoopBannerViewDatasourceTuiJian> datasource() const { return datasource_.lock(); }
  void setDelegate(std::weak_ptr<LoopBannerViewDelegateTuiJian> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<LoopBannerViewDelegateTuiJian> delegate() const { return delegate_.lock(); }

  void reloadData();
  void dellocTimer() { stopTimer(); }
  void bottomViewHide(bool hide);
  void bottomTextHide(bool hide);
  void changeLunboIndicator() {}

  const std::shared_ptr<ui::View>& bottomImageBg() const { return bottomImageBg_; }

 protected:
  ui::ViewRef ringPageAtIndex(long index) override;
  std::optional<std::string> ringTitleAtIndex(long index) override;
  bool ringHasSource() const override { return datasource() != nullptr; }
  void ringDidTapPage(long index) override;
  void ringWillShowPage(long index) override;

 private:
  void handleTimer() override;

  std::shared_ptr<ui::View> bottomImageBg_;
  std::weak_ptr<LoopBannerViewDatasourceTuiJian> datasource_;
  std::weak_ptr<LoopBannerViewDelegateTuiJian> delegate_;
};
