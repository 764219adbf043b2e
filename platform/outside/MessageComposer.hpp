#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Button.hpp"
#include "platform/ui/Color.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/ViewController.hpp"

namespace outside {

// The device's text-message composer: a screen presented over the client with a prepared body
// and recipients, which the user sends or cancels. No telephony exists here, so a message never
// leaves the machine: presented, the composer keeps what it was given under
// Library/Outside/Messages, readable by the owner only (a body may carry a secret), and answers
// its delegate with the result its state sets, or else with the one a person picks with its
// "发送" and "取消" buttons. Whether the composer exists at all and whether the device can send
// text are flags of its state (yes unless set).
class MessageComposer : public ui::ViewController {
 public:
  enum class Result { Cancelled = 0, Sent = 1, Failed = 2 };

  class Delegate {
   public:
    virtual ~Delegate() = default;
    // Called once, when the user has left the composer; the delegate dismisses it.
    virtual void messageComposeViewController(MessageComposer& composer, Result result) = 0;
  };

  static constexpr const char* kSendTitle = "发送";
  static constexpr const char* kCancelTitle = "取消";

  static bool isAvailable();
  static bool canSendText();

  void setBody(const std::string& body) { body_ = body; }
  void setRecipients(const std::vector<std::string>& recipients) { recipients_ = recipients; }
  void setBarTintColor(std::optional<ui::Color> color) { barTint_ = color; }
  const std::string& body() const { return body_; }
  const std::vector<std::string>& recipients() const { return recipients_; }
  const std::optional<ui::Color>& barTintColor() const { return barTint_; }
  // Held weakly: the screen that presents the composer owns itself.
  void setMessageComposeDelegate(const std::shared_ptr<Delegate>& delegate) { delegate_ = delegate; }

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;

  const std::shared_ptr<ui::Button>& sendButton() const { return send_; }
  const std::shared_ptr<ui::Button>& cancelButton() const { return cancel_; }

  // The stand-in's state, set by a test or a person, and what it was given.
  static void setAvailable(bool available);
  static void setCanSendText(bool can);
  // The answer the next composers give by themselves; none waits for a person.
  static void setResult(std::optional<Result> result);
  struct Message {
    std::string body;
    std::vector<std::string> recipients;
    std::string barTint;  // "#RRGGBB", or "" when none was set
  };
  static std::vector<Message> keptMessages();

 private:
  void finish(Result result);

  std::string body_;
  std::vector<std::string> recipients_;
  std::optional<ui::Color> barTint_;
  std::weak_ptr<Delegate> delegate_;
  bool kept_ = false;
  bool recorded_ = false;
  bool answered_ = false;
  std::shared_ptr<ui::Label> summary_;
  std::shared_ptr<ui::Button> send_, cancel_;
};

}  // namespace outside
