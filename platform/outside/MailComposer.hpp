#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Label.hpp"
#include "platform/ui/ViewController.hpp"

namespace outside {

// The device's mail composer: a screen presented over the client with a subject, recipients
// and an HTML or plain body. Here it stands in for the mail program: presented, it keeps the
// message under Library/Outside/Mail and, on a later turn of the run loop, reports how the
// user left it (sent unless its state says otherwise). Whether mail can be sent at all is a
// flag of its state too (yes unless set).
class MailComposer : public ui::ViewController {
 public:
  enum class Result { Cancelled = 0, Saved = 1, Sent = 2, Failed = 3 };
  using FinishBlock = std::function<void(MailComposer& composer, Result result)>;

  static bool canSendMail();

  void setSubject(const std::string& subject) { subject_ = subject; }
  void setToRecipients(const std::vector<std::string>& recipients) { recipients_ = recipients; }
  void setMessageBody(const std::string& body, bool isHTML) {
    body_ = body;
    isHTML_ = isHTML;
  }
  const std::string& subject() const { return subject_; }
  const std::vector<std::string>& toRecipients() const { return recipients_; }
  const std::string& messageBody() const { return body_; }
  bool isHTML() const { return isHTML_; }

  // Called once, when the composer has answered; the owner dismisses it.
  FinishBlock didFinish;

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;

  // The stand-in's state and what it was given.
  static void setCanSendMail(bool can);
  static void setResult(Result result);
  struct Message {
    std::string subject;
    std::vector<std::string> recipients;
    std::string body;
    bool isHTML = false;
  };
  static std::vector<Message> sentMessages();

 private:
  std::string subject_;
  std::vector<std::string> recipients_;
  std::string body_;
  bool isHTML_ = false;
  bool answered_ = false;
  std::shared_ptr<ui::Label> summary_;
};

}  // namespace outside
