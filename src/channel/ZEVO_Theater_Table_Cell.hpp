#pragma once

#include <memory>

#include "platform/ui/ImageView.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/TableViewCell.hpp"

// A sample film row of the cinema's table layout: a poster placeholder, a title, a line of
// genre and credit tags and a score. It shows fixed sample texts; no record reaches it.
class ZEVO_Theater_Table_Cell : public ui::TableViewCell {
 public:
  static constexpr double kHeight = 90;
  static constexpr const char* kSampleTitle = "示例影片";
  static constexpr const char* kSampleTags = "剧情/爱情/导演：某某/主演：某某";
  static constexpr const char* kSampleScore = "9.0";

  using ui::TableViewCell::TableViewCell;
  void setUp() override;

  const std::shared_ptr<ui::ImageView>& poster() const { return poster_; }
  const std::shared_ptr<ui::Label>& titleLabel() const { return title_; }
  const std::shared_ptr<ui::Label>& tagsLabel() const { return tags_; }
  const std::shared_ptr<ui::Label>& scoreLabel() const { return score_; }

 private:
  std::shared_ptr<ui::ImageView> poster_;
  std::shared_ptr<ui::Label> title_;
  std::shared_ptr<ui::Label> tags_;
  std::shared_ptr<ui::Label> score_;
};
