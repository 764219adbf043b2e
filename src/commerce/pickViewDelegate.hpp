#pragma once

#include <string>

// The receiver of the region the user turns to in the region picker: province, city and
// district names, in that order (an empty column gives an empty name).
class pickViewDelegate {
 public:
  virtual ~pickViewDelegate() = default;
  virtual void setTitleWithFristString(const std::string& first, const std::string& second,
                                       const std::string& third) = 0;
};
