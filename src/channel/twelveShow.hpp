#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>

#include "platform/foundation/Json.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/Label.hpp"
#include "src/kit/TWView.hpp"

// The panel of the channel pull-down menu: one title button per channel, three to a row, with a
// line under each row, over the menu's background picture. A tapped button is highlighted and
// its 0-based index reported through ShowBT, also when it was highlighted already.
class twelveShow : public TWView {
 public:
  static constexpr const char* kBackgroundPicture = "pull-down_menu.png";
  static constexpr const char* kChosenPicture = "pitch_on.png";
  static constexpr const char* kLinePicture = "line1.png";
  static constexpr double kButtonWidth = 60;
  static constexpr double kButtonHeight = 40;
  static constexpr double kGap = 8.5;
  static constexpr double kRowEnd = 210;
  static constexpr double kPanelWidth = 220;

  using TWView::TWView;
  void setUp() override;

  // A channel list ({"data": [{"title"}, ...]}) lays out the buttons, tags 1, 2, ...; the panel
  // then takes its own size at (0, 0). Anything else changes nothing.
  void setData(const std::any& data) override;
  // Highlights the button (the one highlighted before loses it) and reports its index.
  void select(ui::Button& button);
  // Moves the highlight to the button of the tag without reporting it; a tag without a button
  // highlights nothing but is kept.
  void highlight(long tag);

  // The button of the tag, or null.
  std::shared_ptr<ui::Button> buttonWithTag(long tag) const;

  const fnd::Json& tabBarInfo() const { return tabBarInfo_; }
  const std::shared_ptr<ui::ImageView>& imgLine() const { return imgLine_; }
  // The tag of the highlighted button, or nothing.
  std::optional<long> btTag;
  std::function<void(unsigned long index)> ShowBT;
  std::shared_ptr<ui::Label> label;

 private:
  fnd::Json tabBarInfo_;
  fnd::Json tabBarItem_;
  std::shared_ptr<ui::ImageView> imgLine_;
};
