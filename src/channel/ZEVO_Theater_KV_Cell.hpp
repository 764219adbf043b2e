#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/View.hpp"
#include "src/kit/LoopBannerView.hpp"

// A stand-in banner for the cinema page: five placeholder pictures in a cycling banner, each
// titled "testTheaterKV"; a touch on a page does nothing.
class ZEVO_Theater_KV_Cell : public ui::View, public LoopBannerViewDatasource, public LoopBannerViewDelegate {
 public:
  static constexpr int kBannerTag = 100;
  static constexpr long kPages = 5;
  static constexpr double kBannerHeight = 132;
  static constexpr const char* kPicture = "picture_bg.png";
  static constexpr const char* kPageTitle = "testTheaterKV";

  using ui::View::View;
  void setUp() override;

  long numberOfPages() override { return kPages; }
  ui::ViewRef pageAtIndex(long index) override;
  std::optional<std::string> titleAtIndex(long) override { return std::string(kPageTitle); }

  const std::shared_ptr<LoopBannerView>& banner() const { return banner_; }

 private:
  std::shared_ptr<LoopBannerView> banner_;
};
