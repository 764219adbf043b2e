#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ImageView.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/TableView.hpp"
#include "platform/ui/TableViewCell.hpp"
#include "platform/ui/TableViewDataSource.hpp"
#include "platform/ui/TableViewDelegate.hpp"

class CommentInfo;

// One row of the live talk: the avatar, the name and time on one line, the text under them,
// and a small list of replies under the text.
class RFRecommentCell : public ui::TableViewCell, public ui::TableViewDataSource, public ui::TableViewDelegate {
 public:
  static constexpr const char* kClassName = "RFRecommentCell";
  static constexpr const char* kReplyIdentifier = "huifucell";
  static constexpr const char* kAvatarImage = "tujian.png";
  static constexpr double kTextFontSize = 14;

  using ui::TableViewCell::TableViewCell;
  void setUp() override;  // the view file, then awakeFromNib
  void awakeFromNib();
  void layoutSubviews() override;

  // Nothing for no record.
  void fillWithObject(const std::shared_ptr<CommentInfo>& record);
  // The text's height in a 14-point label at (width - 85), with the row's margins.
  static double cellHeight(const std::shared_ptr<CommentInfo>& record, double tableWidth);
  // The user's chosen built-in avatar, else the portrait; nothing asks it.
  static ui::ImageRef avatarImageForOutgoingMessage();

  const std::shared_ptr<ui::Label>& label_name() const { return label_name_; }
  const std::shared_ptr<ui::Label>& label_content() const { return label_content_; }
  const std::shared_ptr<ui::Label>& label_creatTime() const { return label_creatTime_; }
  const std::shared_ptr<ui::ImageView>& imgAvatar() const { return imgAvatar_; }
  std::shared_ptr<ui::TableView> tableview() const { return tableview_.lock(); }
  std::vector<std::string> contentArray;

  int numberOfRowsInSection(ui::TableView& table, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;
  double heightForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;

 private:
  std::shared_ptr<ui::Label> label_name_, label_content_, label_creatTime_;
  std::shared_ptr<ui::ImageView> imgAvatar_;
  std::weak_ptr<ui::TableView> tableview_;
};

// One reply under a talk row.
class RFCommentHuiFuCell : public ui::TableViewCell {
 public:
  static constexpr const char* kClassName = "RFCommentHuiFuCell";
  static constexpr double kTextFontSize = 12;

  using ui::TableViewCell::TableViewCell;
  void setUp() override;
  void layoutSubviews() override;

  void fillwithObject(const std::string& reply);
  static double cellHeight(const std::string& reply, double tableWidth);

  const std::shared_ptr<ui::Label>& huifu_content() const { return huifu_content_; }

 private:
  std::shared_ptr<ui::Label> huifu_content_;
};
