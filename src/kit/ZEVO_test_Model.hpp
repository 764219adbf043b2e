#pragma once

#include <optional>
#include <string>

#include "src/kit/ZEVO_ViewController_Model.hpp"

// The test screen's model: a picture and a title.
class ZEVO_test_Model : public ZEVO_ViewController_Model {
 public:
  // The test picture, on the image host the client uses for every cover.
  static constexpr const char* kTestImagePath = "images/banner1.png";

  std::optional<std::string> img_bgimage;  // an image URL
  std::optional<std::string> txt_title;

  // Sets the picture to the fixed test picture; the title is left as it is.
  void requestData();
};
