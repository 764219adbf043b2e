#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/RunLoop.hpp"
#include "platform/outside/MessageComposer.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/TapGestureRecognizer.hpp"
#include "platform/ui/Window.hpp"
#include "src/account/WebView.hpp"
#include "src/shell/UserCenterRootViewController.hpp"

// Registers the phone's own number without typing it: the screen asks the service for its SMS
// gateway's number, lets the user send one prepared message that carries the device's service
// token, then asks the service every 2 seconds whether the account now exists. Success leads to
// the initial password; a number registered already closes the screen; five unanswered polls
// end in a time-out, after which the user may try again.
class OneKeyUserRegisterViewController : public UserCenterRootViewController,
                                         public outside::MessageComposer::Delegate {
 public:
  static constexpr const char* kClassName = "OneKeyUserRegisterViewController";
  static constexpr const char* kTitle = "注册";
  static constexpr const char* kRegisterTitle = "手机号一键注册";
  static constexpr const char* kAgreeText = "我已阅读并同意";
  static constexpr const char* kProtocolLink = "用户协议";
  static constexpr const char* kHintTitle = "提示";
  static constexpr const char* kHintText = "如多次注册不成功，请尝试";
  static constexpr const char* kOtherLink = "其他注册";
  static constexpr const char* kConfigPath = "/service/common/getSmsRegConfig";
  static constexpr const char* kPollGroup = "/Internet?ac=login&f=clientLoginByToken&";
  static constexpr const char* kNoSmsText = "设备没有短信功能";
  static constexpr const char* kNoComposerText = "iOS版本过低,iOS4.0以上才支持程序内发送短信";
  static constexpr const char* kSendFailedText = "短信发送失败";
  static constexpr const char* kWaitText = "请稍后";
  static constexpr const char* kTimeOutText = "请求超时";
  static constexpr const char* kAccountExistsText = "账户已存在请直接登录。";
  static constexpr const char* kRegisteredText = "注册成功";
  static constexpr const char* kDuplicateText = "此号码已存在";
  static constexpr const char* kFailedText = "发送失败";
  static constexpr double kPollInterval = 2.0;
  static constexpr int kAccountExistsCode = 110;

  // The registration message: "1,", the fixed code, ",1," and the service token.
  static std::string messageBody(const std::string& code, const std::string& token);
  // A reply code given as text: "0" success (0), "110" registered already (1), else failure (3).
  static int getServerMsgStateWithReturnCode(const std::string& code);
  // The SMS gateway's number from the last configuration reply, for every screen.
  static const std::optional<std::string>& spno();

  void viewDidLoad() override;
  void viewWillDisappear(bool animated) override;
  void configView();

  void oneKeyRegister();
  void showSMSPicker();
  void displaySMS(const std::string& body);
  void messageComposeViewController(outside::MessageComposer& composer,
                                    outside::MessageComposer::Result result) override;
  void waitServerResponseAndProcess();
  void timerSel();
  void checkOneKeyRegister();
  void processWithState(int state);
  void processSuccessRegistAffairs();
  void processDuplicateRegistAffairs();
  void processTimeOutAffairs();
  void cancelBox();
  void removeGesture();
  // A poll that nothing sends: it counts its replies.
  void checkRegisterStatus();
  void checkRegister() {}
  void modifyCheckBox();
  void showUserProtocol();
  void tryOtherRegisterWay();
  void leftBarAction() override;
  std::shared_ptr<ui::Window> getWindow() const;

  const std::shared_ptr<WebView>& webviews() const { return webviews_; }
  const std::shared_ptr<ui::Button>& checkBox() const { return checkBox_; }
  const std::shared_ptr<ui::Button>& registerButton() const { return registerButton_; }
  const std::shared_ptr<ui::Label>& protocolLink() const { return protocolLink_; }
  const std::shared_ptr<ui::Label>& otherLink() const { return otherLink_; }
  const fnd::TimerRef& requestTimer() const { return requestTimer_; }
  std::int32_t time() const { return time_; }
  // Between the button and the end of the wait (or the composer's refusal).
  bool isBusy() const { return phase_ != Phase::Idle; }

 private:
  enum class Phase { Idle, Configuring, Composing, Waiting };
  std::shared_ptr<ui::Label> makeLink(const ui::Rect& frame, const char* text, void (OneKeyUserRegisterViewController::*action)());
  // Ends the wait: the timer stops, the count starts again, and a reply still out is dropped.
  void stopWaiting();
  // Back to the state in which the button can start again.
  void becomeIdle();
  void closeAgreement();
  void pollReplied(std::uint64_t attempt, const std::optional<std::string>& body);

  std::shared_ptr<WebView> webviews_;
  std::shared_ptr<ui::Button> checkBox_;
  fnd::TimerRef requestTimer_;
  std::int32_t time_ = 0;

  std::shared_ptr<ui::Button> registerButton_;
  std::shared_ptr<ui::Label> protocolLink_, otherLink_;
  Phase phase_ = Phase::Idle;
  // Counts the waits, so that a reply to an earlier one is known.
  std::uint64_t attempt_ = 0;
};
