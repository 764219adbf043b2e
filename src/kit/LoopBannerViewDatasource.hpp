#pragma once

#include <optional>
#include <string>

#include "platform/ui/View.hpp"

class LoopBannerView;
class LoopBannerViewTuiJian;

// The pages of a cycling banner. pageAtIndex returns a new view of the banner's size each time.
class LoopBannerViewDatasource {
 public:
  virtual ~LoopBannerViewDatasource() = default;
  virtual long numberOfPages() = 0;
  virtual ui::ViewRef pageAtIndex(long index) = 0;
  // nullopt: no title for the page, the label keeps what it shows.
  virtual std::optional<std::string> titleAtIndex(long /*index*/) { return std::nullopt; }
};

class LoopBannerViewDelegate {
 public:
  virtual ~LoopBannerViewDelegate() = default;
  virtual void didClickPage(LoopBannerView& /*banner*/, long /*index*/) {}
};

class LoopBannerViewDatasourceTuiJian {
 public:
  virtual ~LoopBannerViewDatasourceTuiJian() = default;
  virtual long numberOfPages() = 0;
  virtual ui::ViewRef pageAtIndex(long index) = 0;
  virtual std::optional<std::string> titleAtIndex(long /*index*/) { return std::nullopt; }
  // 1 or more switches advancing by itself on; nullopt: no timer.
  virtual std::optional<long> IntervalTime() { return std::nullopt; }
};

class LoopBannerViewDelegateTuiJian {
 public:
  virtual ~LoopBannerViewDelegateTuiJian() = default;
  virtual void didClickPage(LoopBannerViewTuiJian& /*banner*/, long /*index*/) {}
  // The page about to be shown.
  virtual void CurrentPage(long /*index*/) {}
};
