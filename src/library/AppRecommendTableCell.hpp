#pragma once

#include <memory>

#include "platform/ui/Label.hpp"
#include "src/kit/TWCell.hpp"
#include "src/kit/TWPresets.hpp"

// One recommended application: its picture at the left, its name and a short description.
class AppRecommendTableCell : public TWCell {
 public:
  static constexpr const char* kInitialPicture = "picture_bg.png";

  using TWCell::TWCell;
  void setUp() override;

  const std::shared_ptr<TWImageView>& coverImage() const { return coverImage_; }
  const std::shared_ptr<ui::Label>& title() const { return title_; }
  const std::shared_ptr<ui::Label>& description() const { return description_; }

 private:
  std::shared_ptr<TWImageView> coverImage_;
  std::shared_ptr<ui::Label> title_;
  std::shared_ptr<ui::Label> description_;
};
