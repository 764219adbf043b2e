#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Label.hpp"
#include "platform/ui/PopupView.hpp"
#include "platform/ui/TextField.hpp"

namespace ui {

// A titled message with buttons in the middle of the key window, optionally with text
// fields. One alert is on screen at a time: show() while another is up waits in line, and
// the next one comes when the one before has been dismissed. Made by make(), or by ui::make
// for a subclass (it builds its subviews in setUp).
class AlertView : public PopupView {
 public:
  void setUp() override;
  enum class Style { Default, SecureTextInput, PlainTextInput, LoginAndPasswordInput };
  static constexpr double kWidth = 270;

  // The cancel button (when its title is not empty) gets index 0, the others follow.
  static std::shared_ptr<AlertView> make(const std::string& title, const std::string& message,
                                         const std::string& cancelTitle = "",
                                         const std::vector<std::string>& otherTitles = {});

  const std::string& title() const { return title_; }
  void setTitle(const std::string& title);
  const std::string& message() const { return message_; }
  void setMessage(const std::string& message);
  int firstOtherButtonIndex() const;

  Style style() const { return style_; }
  void setStyle(Style style);
  // The fields of the style: login and password give two, the other input styles one.
  std::shared_ptr<TextField> textFieldAt(std::size_t index) const;

  void show();

  // The alert on screen, if any, and those waiting behind it.
  static std::shared_ptr<AlertView> visibleAlert();
  static std::size_t queuedCount();
  // Tests: forget the line and the alert on screen.
  static void reset();

  void layoutSubviews() override;

  AlertView() = default;

 protected:
  void didFinishDismissal() override;

 private:
  std::string title_, message_;
  Style style_ = Style::Default;
  std::shared_ptr<Label> titleLabel_, messageLabel_;
  std::vector<std::shared_ptr<TextField>> fields_;
};

}  // namespace ui
