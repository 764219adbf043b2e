#pragma once

// A screen that lists either the service's activities or its special topics: the side menu
// asks for the activities.
class ActivityListScreen {
 public:
  virtual ~ActivityListScreen() = default;
  virtual void setIsActivity(bool isActivity) = 0;
};
