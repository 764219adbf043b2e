#pragma once

#include <optional>
#include <string>

#include "platform/outside/WeiboSDK.hpp"
#include "platform/ui/Activity.hpp"
#include "src/detail/ShareItems.hpp"

// Shares the title followed by the link, with the picture, to Weibo.
class SinaWeiboActivity : public ui::Activity {
 public:
  static ui::ActivityCategory activityCategory() { return ui::ActivityCategory::Share; }
  std::string activityType() const override { return "SinaWeiboActivity"; }
  std::string activityTitle() const override { return "新浪微博"; }
  ui::ImageRef activityImage() const override { return ui::Image::named("more_weibo"); }

  bool canPerformWithActivityItems(const ui::ActivityItems& items) override;
  void prepareWithActivityItems(const ui::ActivityItems& items) override;
  void performActivity() override;

  // The picture 100 points wide as JPEG; empty without a picture.
  std::string getThumbImage() const;
  // A web page object for a link (with the thumbnail), else the title with the picture.
  void setupForWebpageRequest(outside::WBSendMessageToWeiboRequest& request) const;

  const std::string& title() const { return items_.title; }
  const ui::ImageRef& image() const { return items_.image; }
  const std::optional<std::string>& url() const { return items_.url; }
  const std::string& desc() const { return items_.desc; }

 private:
  ShareItems items_;
};
