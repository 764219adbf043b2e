#pragma once

#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/ui/Image.hpp"

namespace ui {

// A URL among activity items (its absolute text), told apart from plain text.
struct ActivityURL {
  std::string absoluteString;
};
// Any other object among the items; activities look at the kinds they know.
class ActivityItemObject {
 public:
  virtual ~ActivityItemObject() = default;
};
using ActivityItem =
    std::variant<std::string, ImageRef, ActivityURL, std::shared_ptr<const ActivityItemObject>>;
using ActivityItems = std::vector<ActivityItem>;

enum class ActivityCategory { Action, Share };

// A service the user can hand items to (a share destination). Its owner asks whether it can
// perform with the items, prepares it with them and performs it; the activity reports its end
// once through activityDidFinish.
class Activity {
 public:
  virtual ~Activity() = default;

  static ActivityCategory activityCategory() { return ActivityCategory::Action; }
  virtual std::string activityType() const = 0;
  virtual std::string activityTitle() const = 0;
  virtual ImageRef activityImage() const = 0;

  virtual bool canPerformWithActivityItems(const ActivityItems&) { return false; }
  virtual void prepareWithActivityItems(const ActivityItems&) {}
  virtual void performActivity() { activityDidFinish(false); }

  // Calls the completion handler (with the activity's type) the first time only.
  void activityDidFinish(bool completed) {
    if (finished_) return;
    finished_ = true;
    if (completionHandler) completionHandler(activityType(), completed);
  }
  bool isFinished() const { return finished_; }
  std::function<void(const std::string& activityType, bool completed)> completionHandler;

 private:
  bool finished_ = false;
};

}  // namespace ui
