#pragma once

#include <memory>
#include <optional>
#include <string>

#include "src/kit/AreaViewDelegate.hpp"
#include "src/kit/ZEVO_KV_Cell.hpp"

// The banner row of an area list: the section's items as a cycling banner, one picture a page,
// inset 8 pt at the sides and 6 pt at the top. A tap on a page hands its item to the list's
// area-view delegate.
class AreaKVView : public ZEVO_KV_Cell, public AreaViewDelegateTaker {
 public:
  static constexpr const char* kClassName = "AreaKVView";
  static constexpr const char* kPlaceholder = "banner_bg1.png";
  static constexpr double kSideInset = 8;
  static constexpr double kTopInset = 6;
  static constexpr double kBannerHeight = 173;

  using ZEVO_KV_Cell::ZEVO_KV_Cell;
  void setUp() override;

  // The item's title; nothing past the items.
  std::optional<std::string> titleAtIndex(long index) override;
  void didClickPage(LoopBannerView& banner, long index) override;

  void setAreaviewDelegate(std::weak_ptr<AreaViewDelegate> delegate) override {
    areaviewDelegate_ = std::move(delegate);
  }
  std::shared_ptr<AreaViewDelegate> areaviewDelegate() const { return areaviewDelegate_.lock(); }

 protected:
  ui::Rect bannerFrame() const override;

 private:
  std::weak_ptr<AreaViewDelegate> areaviewDelegate_;
};
