#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/TextField.hpp"
#include "platform/ui/View.hpp"

class BPSecureAlertView;

// What the owner of a secure code panel hears; both are optional.
class BPSecureAlertViewDelegate {
 public:
  virtual ~BPSecureAlertViewDelegate() = default;
  virtual bool respondsToDidClickClose() const { return false; }
  virtual void secureAlertViewDidClickClose(BPSecureAlertView& /*view*/) {}
  virtual bool respondsToDidEnterCode() const { return false; }
  // The whole current code; empty after a reset.
  virtual void secureAlertView(BPSecureAlertView& /*view*/, const std::string& /*code*/) {}
};

// The panel in which the user types a short secret code: four texts, a row of boxes that
// fill with a dot per typed character, the field that takes the keys, and a close button.
// The code is never written to any log.
class BPSecureAlertView : public ui::View {
 public:
  static constexpr std::size_t kMaxCodeLength = 6;
  static constexpr const char* kDotImage = "MyCard_Blackdot";

  // The panel as the owners make it: 300 x 200 points, laid out, without texts.
  static std::shared_ptr<BPSecureAlertView> secureAlertViewFromNib();
  static std::shared_ptr<BPSecureAlertView> initWithTitle(const std::string& title,
                                                          const std::string& subTitle,
                                                          const std::string& detailText,
                                                          const std::string& note);
  explicit BPSecureAlertView(const ui::Rect& frame = {0, 0, 300, 200}) : ui::View(frame) {}
  void setUp() override;

  // Brings the keyboard up for the code field.
  bool becomeFirstResponder();
  void toBeginEnterCode();
  void toClose();
  void textFieldEditingChanged();
  bool shouldChangeCharacters(ui::TextRange range, const std::string& replacement) const;

  // The redraw: applies the texts, empties the code and reports it empty. It runs when the
  // panel first comes into a window and after every redraw().
  void drawRect();
  // Asks for a redraw on the next turn of the run loop (several asks make one).
  void redraw();

  const std::string& title() const { return title_; }
  void setTitle(const std::string& t) { title_ = t; }
  const std::string& subTitle() const { return subTitle_; }
  void setSubTitle(const std::string& t) { subTitle_ = t; }
  const std::string& detailText() const { return detailText_; }
  void setDetailText(const std::string& t) { detailText_ = t; }
  const std::string& note() const { return note_; }
  void setNote(const std::string& t) { note_ = t; }
  std::weak_ptr<BPSecureAlertViewDelegate> delegate;

  std::shared_ptr<ui::TextField> codeTextField;
  std::shared_ptr<ui::Label> titleLabel;
  std::shared_ptr<ui::Button> closeBtn;
  std::shared_ptr<ui::Label> subTitleLabel;
  std::shared_ptr<ui::Label> detailTextLabel;
  std::vector<std::shared_ptr<ui::ImageView>> placeHolderViews;
  std::shared_ptr<ui::Button> placeHolderCoverBtn;
  std::shared_ptr<ui::Label> noteLabel;

 protected:
  void didMoveToWindow() override;

 private:
  std::string title_, subTitle_, detailText_, note_;
  bool redrawPending_ = false;
};
