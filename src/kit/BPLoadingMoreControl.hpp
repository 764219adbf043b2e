#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Observable.hpp"
#include "platform/ui/ActivityIndicatorView.hpp"
#include "platform/ui/Control.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/ScrollView.hpp"

// What a pull-down or load-more control answers.
class BPRefreshControl {
 public:
  virtual ~BPRefreshControl() = default;
  virtual void beginRefreshing() = 0;
  virtual void endRefreshing() = 0;
};

// A spinner and a text under a scroll view's content, shown when the user scrolls past the end
// while more pages exist; it sends ValueChanged as it starts, and keeps 44 points of extra
// bottom inset while more pages exist or while it shows. The owner ends it with endRefreshing.
class BPLoadingMoreControl : public ui::Control, public BPRefreshControl {
 public:
  static constexpr double kHeight = 44;

  BPLoadingMoreControl();
  ~BPLoadingMoreControl() override;
  void setUp() override;

  void setHasMore(bool hasMore);
  bool hasMore() const { return hasMore_; }
  void setText(const std::string& text);
  const std::string& text() const { return text_; }
  void setColor(const ui::Color& color);
  const std::optional<ui::Color>& color() const { return color_; }
  void beginRefreshing() override;
  void endRefreshing() override;
  bool isRefreshing() const { return isRefreshing_; }
  void setIsRefreshing(bool on) { isRefreshing_ = on; }
  std::shared_ptr<ui::ScrollView> scrollView() const { return scrollView_.lock(); }
  const std::shared_ptr<ui::Label>& textLabel() const { return textLabel_; }
  const std::shared_ptr<ui::ActivityIndicatorView>& activityIndicatorView() const {
    return activityIndicatorView_;
  }
  const ui::EdgeInsets& originContentInset() const { return originContentInset_; }
  void setOriginContentInset(const ui::EdgeInsets& inset) { originContentInset_ = inset; }
  void setContentInsets(const ui::EdgeInsets& insets);

  void layoutSubviews() override;

 protected:
  void willMoveToSuperview(ui::View* newSuperview) override;

 private:
  void stopObserving();
  void offsetChanged(ui::Point offset);

  bool ignoreContentInset_ = false;
  bool isRefreshing_ = false;
  bool hasMore_ = false;
  std::string text_;
  std::optional<ui::Color> color_;
  std::weak_ptr<ui::ScrollView> scrollView_;
  std::shared_ptr<ui::Label> textLabel_;
  std::shared_ptr<ui::ActivityIndicatorView> activityIndicatorView_;
  ui::EdgeInsets originContentInset_;
  fnd::ChangeToken offsetToken_ = 0;
  fnd::ChangeToken insetToken_ = 0;
};
