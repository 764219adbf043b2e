#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/View.hpp"

// The title bar of a content section: a blue tag mark and the section's name on the left, and a
// "more" button on the right when the section has a more link. Owners make it with its frame,
// prepare the label (and the button), then hand them to configureWithLeftLabel.
class ZEVO_Theater_Title_View : public ui::View {
 public:
  static constexpr const char* kTagPicture = "tag_mid_blue@2x.png";
  static constexpr const char* kDotsPicture = "diandianBG.png";

  using ui::View::View;

  // Makes leftLabel with the text, and adds the tag mark at once.
  void prepareForLeftLabel(const std::string& text);
  // Makes rightButton titled "<text>>>", and adds the dots picture at once.
  void prepareForRightButton(const std::string& text);
  // Adds the label and the button that are given, and turns the background white.
  void configureWithLeftLabel(const std::shared_ptr<ui::Label>& label, const std::shared_ptr<ui::Button>& button);
  // The right button's action: runs clickMoreBlock when one is set.
  void moreAction();

  const std::shared_ptr<ui::Label>& leftLabel() const { return leftLabel_; }
  const std::shared_ptr<ui::Button>& rightButton() const { return rightButton_; }
  std::uint32_t section() const { return section_; }
  void setSection(std::uint32_t section) { section_ = section; }
  const std::function<void()>& clickMoreBlock() const { return clickMoreBlock_; }
  void setClickMoreBlock(std::function<void()> block) { clickMoreBlock_ = std::move(block); }

 private:
  std::shared_ptr<ui::Label> leftLabel_;
  std::shared_ptr<ui::Button> rightButton_;
  std::function<void()> clickMoreBlock_;
  std::uint32_t section_ = 0;
};
