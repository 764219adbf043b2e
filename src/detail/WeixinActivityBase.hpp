#pragma once

#include <optional>
#include <string>

#include "platform/outside/WXApi.hpp"
#include "platform/ui/Activity.hpp"
#include "src/detail/ShareItems.hpp"

// Shares a web page (or else the picture) with a title, a description and a thumbnail to
// WeChat, in a chat (scene 0) or on Moments (scene 1).
class WeixinActivityBase : public ui::Activity {
 public:
  static ui::ActivityCategory activityCategory() { return ui::ActivityCategory::Share; }

  bool canPerformWithActivityItems(const ui::ActivityItems& items) override;
  void prepareWithActivityItems(const ui::ActivityItems& items) override;
  void performActivity() override;

  // With a picture: the picture 100 points wide as the message's thumbnail.
  void setThumbImage(outside::SendMessageToWXReq& request) const;

  int scene() const { return scene_; }
  const std::string& title() const { return items_.title; }
  const ui::ImageRef& image() const { return items_.image; }
  const std::optional<std::string>& url() const { return items_.url; }
  const std::string& desc() const { return items_.desc; }

 protected:
  int scene_ = 0;

 private:
  ShareItems items_;
};
