#pragma once

#include <memory>

#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/ProgressView.hpp"
#include "platform/ui/View.hpp"

// One download's row: its title, a progress bar, the percentage and a pause button. The four
// outlets are connected when the view is loaded from its interface (loadFromNib).
class DownLoadCellView : public ui::View {
 public:
  static constexpr double kWidth = 320;
  static constexpr double kHeight = 60;

  // Only the view itself; the outlets stay empty.
  explicit DownLoadCellView(const ui::Rect& frame = {});

  // The view as its interface lays it out, with the four outlets connected.
  static std::shared_ptr<DownLoadCellView> loadFromNib();

  const std::shared_ptr<ui::Label>& lb_title() const { return lb_title_; }
  void setLb_title(std::shared_ptr<ui::Label> v) { lb_title_ = std::move(v); }
  const std::shared_ptr<ui::ProgressView>& proView() const { return proView_; }
  void setProView(std::shared_ptr<ui::ProgressView> v) { proView_ = std::move(v); }
  const std::shared_ptr<ui::Label>& lb_percent() const { return lb_percent_; }
  void setLb_percent(std::shared_ptr<ui::Label> v) { lb_percent_ = std::move(v); }
  const std::shared_ptr<ui::Button>& bt_pause() const { return bt_pause_; }
  void setBt_pause(std::shared_ptr<ui::Button> v) { bt_pause_ = std::move(v); }

 private:
  std::shared_ptr<ui::Label> lb_title_;
  std::shared_ptr<ui::ProgressView> proView_;
  std::shared_ptr<ui::Label> lb_percent_;
  std::shared_ptr<ui::Button> bt_pause_;
};
