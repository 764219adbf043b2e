#pragma once

#include <any>
#include <memory>
#include <string>

#include "platform/foundation/Json.hpp"
#include "src/detail/PlayDetailViewController.hpp"

class recommendedModel;

// The older detail screen of an on-demand programme: the detail screen with a tab set of its
// own, "选集", "详情", "评论" and "推荐", of which it shows three (the episodes of a series, the
// related programmes of a single programme). It asks for the episodes each time it is shown and
// for the related programmes once, through the related-programmes model; the details keep the
// layout in force. Everything else (player, play flow, purchase, leaving) is the detail
// screen's.
class VODPlayDetailViewController : public PlayDetailViewController {
 public:
  static constexpr const char* kClassName = "VODPlayDetailViewController";
  static constexpr const char* kRelatedTab = "推荐";

  void setUp() override;
  void viewWillAppear(bool animated) override;
  // Installs this screen's switcher.
  void initTabs() override;
  // The related programmes of a reply into the related list.
  void configView(const fnd::Json& reply);
  void setData(const std::any& /*data*/, const std::any& /*with*/) {}

  const std::shared_ptr<recommendedModel>& relatedModel() const { return recommendedModel_; }

 private:
  void switchTab(long index);
  void askForEpisodes();
  // The related choice: the record plays on this screen.
  void playChosen(const std::shared_ptr<MediaInfo>& record);
  std::shared_ptr<VODPlayDetailViewController> vodSelf();

  std::shared_ptr<recommendedModel> recommendedModel_;
};
