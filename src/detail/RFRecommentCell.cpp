/*
 * Builds a talk row and the reply rows nested in it, and works out their heights. The outer cell
 * is data source and delegate of its own inner list, which draws its row count, texts and heights
 * from contentArray. Filling a cell sets texts and asks for layout; the frames follow in
 * layoutSubviews, since they depend on the text. The static cellHeight functions measure without a
 * cell, so their fonts and width deductions have to agree with the layout code.
 */
#include "src/detail/RFRecommentCell.hpp"

#include <cstdio>

#include "platform/foundation/UserDefaults.hpp"
#include "platform/ui/ClassRegistry.hpp"
#include "src/detail/CommentView.hpp"
#include "src/model/CommentInfo.hpp"
#include "src/support/view/NSStringSize.hpp"

namespace {

constexpr double kRfAvatarSize = 40;
constexpr double kRfTextLeft = 58;
// What the row adds to its text: the top margin and the name line, and the bottom margin.
constexpr double kRfRowMargins = 16 + 47;
constexpr double kRfTextTop = 31;

}  // namespace

// A talk row.

void RFRecommentCell::setUp() {
  ui::TableViewCell::setUp();
  selectionStyle = ui::TableViewCellSelectionStyle::None;
  const auto& content = contentView();
  imgAvatar_ = ui::make<ui::ImageView>(ui::Rect{10, 8, kRfAvatarSize, kRfAvatarSize});
  // Half the side makes the square a circle; without masksToBounds the picture would still show
  // its corners.
  imgAvatar_->layer().cornerRadius = kRfAvatarSize / 2;
  imgAvatar_->layer().masksToBounds = true;
  label_name_ = ui::make<ui::Label>();
  label_name_->setFont(ui::Font::system(13));
  label_name_->setTextColor(ui::Color::rgba(0.29, 0.45, 0.65));
  label_creatTime_ = ui::make<ui::Label>();
  label_creatTime_->setFont(ui::Font::system(11));
  label_creatTime_->setTextColor(ui::Color::fromWhite(0.6));
  label_creatTime_->setTextAlignment(ui::TextAlignment::Right);
  label_content_ = ui::make<ui::Label>();
  label_content_->setFont(ui::Font::system(kTextFontSize));
  label_content_->setTextColor(ui::Color::fromWhite(0.2));
  label_content_->setNumberOfLines(0);
  auto replies = ui::make<ui::TableView>(ui::Rect{}, ui::TableViewStyle::Plain);
  replies->setScrollEnabled(false);
  replies->setBackgroundColor(ui::Color::fromWhite(0.96));
  // tableview_ is a weak pointer, so the cell does not own the list through it; the local pointer
  // holds the list until it is among the content view's subviews.
  tableview_ = replies;
  for (const ui::ViewRef& v : {ui::ViewRef(imgAvatar_), ui::ViewRef(label_name_), ui::ViewRef(label_creatTime_),
                               ui::ViewRef(label_content_), ui::ViewRef(replies)})
    content->addSubview(v);
  // Must come after tableview_ is set, or awakeFromNib finds no list and leaves it without cell
  // class, data source and delegate.
  awakeFromNib();
}

void RFRecommentCell::awakeFromNib() {
  auto replies = tableview();
  if (!replies) return;
  // shared_from_this needs a shared_ptr that already owns the cell, so setUp cannot run from a
  // constructor.
  auto self = std::static_pointer_cast<RFRecommentCell>(shared_from_this());
  replies->registerClassNamed(RFCommentHuiFuCell::kClassName, kReplyIdentifier);
  replies->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
  replies->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
}

void RFRecommentCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const double w = contentView()->bounds().width();
  // 85 is the 58 on the left plus 27 on the right, the same figure cellHeight takes off. A
  // 320-point row gives the text 235 points.
  const double textWidth = std::max(0.0, w - 85);
  label_name_->setFrame({kRfTextLeft, 8, std::max(0.0, w - kRfTextLeft - 100), 18});
  label_creatTime_->setFrame({w - 100, 8, 90, 18});
  const double textHeight =
      NSStringSize::heightForTextContainerType(label_content_->text(), 0, label_content_->font(), textWidth);
  label_content_->setFrame({kRfTextLeft, kRfTextTop, textWidth, textHeight});
  double repliesHeight = 0;
  if (auto replies = tableview()) {
    // The list does not scroll, so its frame has to hold the sum of its rows.
    // heightForRowAtIndexPath uses the same function at the list's own width, which is textWidth
    // once the frame is set.
    for (const auto& reply : contentArray) repliesHeight += RFCommentHuiFuCell::cellHeight(reply, textWidth);
    replies->setFrame({kRfTextLeft, kRfTextTop + textHeight + 4, textWidth, repliesHeight});
    replies->setHidden(contentArray.empty());
  }
}

void RFRecommentCell::fillWithObject(const std::shared_ptr<CommentInfo>& record) {
  if (!record) return;
  // Missing fields become empty text, so a reused cell does not keep the former record's words.
  label_content_->setText(record->commentText().value_or(""));
  label_name_->setText(record->userName().value_or(""));
  label_creatTime_->setText(record->createTime().value_or(""));
  imgAvatar_->setImage(ui::Image::named(kAvatarImage));
  setNeedsLayout();
}

double RFRecommentCell::cellHeight(const std::shared_ptr<CommentInfo>& record, double tableWidth) {
  const std::string text = record ? record->commentText().value_or("") : "";
  return NSStringSize::heightForTextContainerType(text, 0, ui::Font::system(kTextFontSize), tableWidth - 85) +
         kRfRowMargins;
}

ui::ImageRef RFRecommentCell::avatarImageForOutgoingMessage() {
  char name[48];
  // The prefix has 18 characters and a 64-bit number at most 20, so with the closing zero 39 of
  // the 48 bytes are enough.
  std::snprintf(name, sizeof name, "DefaultHeaderImage%lld",
                fnd::UserDefaults::standard().integerForKey(CommentView::kHeaderImageKey));
  if (auto image = ui::Image::named(name)) return image;
  return ui::Image::named("portrait.png");
}

int RFRecommentCell::numberOfRowsInSection(ui::TableView&, int) {
  return static_cast<int>(contentArray.size());
}

std::shared_ptr<ui::TableViewCell> RFRecommentCell::cellForRowAtIndexPath(ui::TableView& table,
                                                                        const ui::IndexPath& path) {
  auto cell = table.dequeueReusableCellWithIdentifier(kReplyIdentifier);
  auto reply = std::dynamic_pointer_cast<RFCommentHuiFuCell>(cell);
  if (reply && path.row >= 0 && static_cast<std::size_t>(path.row) < contentArray.size())
    reply->fillwithObject(contentArray[static_cast<std::size_t>(path.row)]);
  return cell;
}

double RFRecommentCell::heightForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) {
  if (path.row < 0 || static_cast<std::size_t>(path.row) >= contentArray.size()) return 0;
  return RFCommentHuiFuCell::cellHeight(contentArray[static_cast<std::size_t>(path.row)], table.bounds().width());
}

// A reply.

void RFCommentHuiFuCell::setUp() {
  ui::TableViewCell::setUp();
  huifu_content_ = ui::make<ui::Label>(ui::Rect{10, 8, 0, 0});
  huifu_content_->setFont(ui::Font::system(kTextFontSize));
  huifu_content_->setTextColor(ui::Color::fromWhite(0.35));
  huifu_content_->setNumberOfLines(0);
  contentView()->addSubview(huifu_content_);
}

void RFCommentHuiFuCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  ui::Rect frame = huifu_content_->frame();
  // The label starts with width 0 and takes its width here, leaving 10 points free on either side.
  // A width already set is kept.
  if (frame.width() <= 0) frame.size.width = std::max(0.0, contentView()->bounds().width() - 20);
  frame.size.height =
      NSStringSize::heightForTextContainerType(huifu_content_->text(), 0, huifu_content_->font(), frame.width());
  huifu_content_->setFrame(frame);
}

void RFCommentHuiFuCell::fillwithObject(const std::string& reply) {
  huifu_content_->setText(reply);
  setNeedsLayout();
}

double RFCommentHuiFuCell::cellHeight(const std::string& reply, double tableWidth) {
  // The 20 matches the label's side margins in layoutSubviews. A text 15 points high gives a row
  // of 15 + 16 + 42 = 73.
  return NSStringSize::heightForTextContainerType(reply, 0, ui::Font::system(kTextFontSize), tableWidth - 20) + 16 + 42;
}
