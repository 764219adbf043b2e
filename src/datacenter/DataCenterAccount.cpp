/*
 * Turns account requests and the service's replies into changes of one shared user record, the
 * logged-in flag and their copies on the device. A request captures the centre weakly, so a
 * successful reply that arrives after the centre is gone changes nothing here. Log-in and log-out
 * replies have their own judging methods, while registration and reset share one and differ in
 * what acceptance does. An accepted change goes to memory first, then to the user defaults and the
 * keychain where it is kept, and the caller's finished block comes last. Registration ends in an
 * ordinary log-in, so the record is filled along a single path.
 */
#include "src/datacenter/DataCenterAccount.hpp"

#include <atomic>
#include <iostream>

#include "platform/foundation/Clock.hpp"
#include "platform/foundation/Dates.hpp"
#include "platform/foundation/NotificationCenter.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/datacenter/NSErrorBpExtension.hpp"
#include "src/datacenter/ServiceResponse.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/service/ZEVO_API.hpp"
#include "src/service/ZEVO_Utils.hpp"

namespace {

using Text = DataCenterAccount::Text;

Text textIn(const fnd::Json& dic, const char* key) {
  return dic.is_object() ? fnd::json::string(dic, key) : std::nullopt;
}

// A reply value as text: a text itself, a number its decimal form; anything else is absent.
Text replyText(const fnd::Json* object, const char* key) {
  // The null test lets acceptLogin hand on its lookup of "info" unchecked: a reply without that
  // object gives absent texts instead of a null dereference.
  if (!object || !object->is_object()) return std::nullopt;
  auto it = object->find(key);
  if (it == object->end()) return std::nullopt;
  if (it->is_string()) return it->get<std::string>();
  if (it->is_number()) return fnd::json::dump(*it);
  return std::nullopt;
}

// Stands for a reply that is a JSON object but yields no usable code, whereas noDataError stands
// for having no JSON object at all.
std::optional<ServiceError> dataError() {
  return NSErrorBpExtension::errorWithCode(-1, ServiceResponse::kDataErrorText);
}

std::optional<ServiceError> noDataError() {
  return NSErrorBpExtension::errorWithCode(0, ServiceResponse::kNoDataText);
}

// The server's refusal of a log-in or log-out: "无返回信息" for a null message, none when the
// message is missing.
std::optional<ServiceError> serverError(long long code, const fnd::Json& reply) {
  // The argument has three states: a text, a null and absent. Only the null is replaced here; an
  // absent message goes on as absent, so that errorWithCode can tell the two apart.
  TextArg msg = TextArg::member(reply, "msg");
  if (msg.isNull()) msg = ServiceResponse::kNoMessageText;
  return NSErrorBpExtension::errorWithCode(code, msg);
}

// The reply as a JSON object, or none (no body, not JSON, or another top-level value).
std::optional<fnd::Json> replyObject(const std::optional<std::string>& body) {
  // Valid JSON is not enough: a body of [1] parses but is turned down here, so the callers may
  // look up members without testing the type again.
  auto reply = ZEVO_Utils::JSONObjectFromData(body);
  if (!reply || !reply->is_object()) return std::nullopt;
  return reply;
}

// A request for a new log-in still answers its caller, with the code and the message.
std::optional<ServiceError> reLoginError(const fnd::Json& reply) {
  return NSErrorBpExtension::errorWithCode(ServiceResponse::kReLogin,
                                           ServiceResponse::messageOrNoMessage(reply));
}

// Both reply methods post this before they run the failed block, so observers have been notified
// by the time the caller hears of the refusal.
void postReLogin() {
  fnd::NotificationCenter::defaultCenter().post(DataCenter::kReLoginNotification);
}

// The platform's default text form of a date: UTC with its offset.
std::string defaultDateText(fnd::TimePoint t) {
  return fnd::DateFormat::format(t, "yyyy-MM-dd HH:mm:ss Z", "UTC");
}

// The base address is read from the defaults on every call, so a changed setting applies from the
// next request on. With no value stored the result is just "/Live?ac=user&".
std::string userFunctionsUrl() {
  return fnd::UserDefaults::standard().string("ZEVO4G").value_or("") + "/Live?ac=user&";
}

// The stored flag is an off switch, hence the negation. It is read at each save, so a changed
// choice takes effect with the next stored record or password.
bool rememberingPassword() {
  return !fnd::UserDefaults::standard().boolForKey(DataCenterAccount::kRememberPasswordOffKey);
}

}  // namespace

// The record exists from the start because the reply methods dereference it without a check.
// Whoever replaces it through setUserInfo has to keep it non-null.
DataCenterAccount::DataCenterAccount() : userInfo_(std::make_shared<UserInfo>()) {}

// The downcast holds only while this object is the base part of a DataCenter, and not yet during
// this class's constructor. The weak pointers taken through it also need the centre to be owned by
// a shared_ptr; otherwise they are empty and replies are dropped.
DataCenter& DataCenterAccount::dataCenter() {
  return static_cast<DataCenter&>(*this);
}

// The account and password are copied into the callback because the reply does not supply them:
// acceptLogin must store exactly the pair that was sent.
void DataCenterAccount::loginWithUserAndPassword(const fnd::Json& dic, UserInfoBlock finishBlock,
                                                 DataFailedBlock failed) {
  Text account = textIn(dic, kUserNameKey);
  Text password = textIn(dic, kPasswordKey);
  std::weak_ptr<DataCenter> weak = dataCenter().weak_from_this();
  ZEVO_API::loginWithUserName(
      account, password,
      [weak, account, password, finishBlock = std::move(finishBlock), failed = std::move(failed)](
          const std::optional<std::string>& body, const std::optional<ServiceError>& error) {
        // The lock also keeps the centre alive until the reply has been handled. When the centre
        // is already gone, neither block runs.
        if (auto owner = weak.lock())
          owner->loginReplied(body, error, account, password, finishBlock, failed);
      });
}

// Judges the body first and the transport error after it. With no body and an error, the first
// part stays silent, the record is cleaned and the failed block gets the transport error.
void DataCenterAccount::loginReplied(const std::optional<std::string>& body,
                                     const std::optional<ServiceError>& error, const Text& account,
                                     const Text& password, const UserInfoBlock& finishBlock,
                                     const DataFailedBlock& failed) {
  if (auto reply = replyObject(body)) {
    auto code = ServiceResponse::codeOf(*reply);
    if (!code) {
      if (failed) failed(dataError());
    } else if (*code == 0) {
      // Must come before the finished block, which receives the shared record itself, not a copy,
      // and expects it filled.
      acceptLogin(*reply, account, password);
      if (finishBlock) finishBlock(userInfo_);
    } else if (*code == ServiceResponse::kReLogin) {
      postReLogin();
      if (failed) failed(reLoginError(*reply));
    } else if (failed) {
      failed(serverError(*code, *reply));
    }
  } else if (!error && failed) {
    // Limited to the case without a transport error, since the block below reports that one;
    // otherwise the caller would hear of one failed request twice.
    failed(noDataError());
  }
  if (error) {
    userInfo_->cleanUserInfo();
    if (failed) failed(error);
  }
}

// Fills the existing record in place, so holders of the pointer see the new values. The record is
// complete before storeUserInfo archives it, and isLogin is written after that.
void DataCenterAccount::acceptLogin(const fnd::Json& reply, const Text& account, const Text& password) {
  const fnd::Json* info = fnd::json::object(reply, "info");
  userInfo_->setUid(replyText(info, "uid"));
  isLogin_ = true;
  Text nickName = replyText(info, "nickName");
  // The account stands in for a missing nickname: for account "ann" and a reply without nickName
  // the record shows "ann". An empty text from the server counts as present and is kept.
  userInfo_->setNickName(nickName ? nickName : account);
  userInfo_->setAccountNo(account);
  userInfo_->setPwd(password);
  // This is the device's time of the log-in, not a value from the server.
  userInfo_->setCreateDate(defaultDateText(fnd::Clock::now()));
  storeUserInfo();
  auto& defaults = fnd::UserDefaults::standard();
  defaults.setBool(kIsLoginKey, true);
  defaults.synchronize();
}

// The record and the password go to separate places, so both branches must touch both: otherwise a
// record could be paired with a password left from an earlier save.
void DataCenterAccount::storeUserInfo() {
  auto& defaults = fnd::UserDefaults::standard();
  if (rememberingPassword()) {
    defaults.setBytes(kUserInfoDefaultsKey, userInfo_->encodeWithCoder());
    // With no password in the record, the saved one is deleted, so that requestUserInfoFormLocal
    // cannot attach an older password to this record.
    if (userInfo_->pwd())
      ZEVO_Utils::save(kUserInfoKeychainKey, fnd::Json(*userInfo_->pwd()));
    else
      ZEVO_Utils::delete_(kUserInfoKeychainKey);
    return;
  }
  // A separate reduced record is archived, so the current one keeps its uid and password for the
  // rest of the run.
  UserInfo kept;
  kept.setAccountNo(userInfo_->accountNo());
  kept.setNickName(userInfo_->nickName());
  kept.setPwd(std::string());
  defaults.setBytes(kUserInfoDefaultsKey, kept.encodeWithCoder());
  // Also removes a password saved before the user turned remembering off.
  ZEVO_Utils::delete_(kUserInfoKeychainKey);
}

void DataCenterAccount::logOutfinishBlock(AccountFinishBlock finishBlock, DataFailedBlock failed) {
  std::weak_ptr<DataCenter> weak = dataCenter().weak_from_this();
  ZEVO_API::logoutWithFinishBlock(
      [weak, finishBlock = std::move(finishBlock), failed = std::move(failed)](
          const std::optional<std::string>& body, const std::optional<ServiceError>& error) {
        if (auto owner = weak.lock()) owner->logoutReplied(body, error, finishBlock, failed);
      });
}

// Works out one code and leaves at the first refusal, so a refused log-out changes neither the
// flag nor the record. The archived record and the keychain password are not touched here even on
// success.
void DataCenterAccount::logoutReplied(const std::optional<std::string>& body,
                                      const std::optional<ServiceError>& error,
                                      const AccountFinishBlock& finishBlock, const DataFailedBlock& failed) {
  auto reply = replyObject(body);
  // No reply at all (as without a network) reads as the service's consent.
  std::optional<long long> code = reply ? ServiceResponse::codeOf(*reply) : 0;
  if (!code) {
    if (failed) failed(dataError());
    return;
  }
  if (*code == ServiceResponse::kReLogin) {
    postReLogin();
    // Reply is set here, because without one the code is 0 and this branch is not reached. The
    // transport error is preferred when there is one.
    if (failed) failed(error ? error : reLoginError(*reply));
    return;
  }
  if (*code != 0) {
    if (failed) failed(serverError(*code, *reply));
    return;
  }
  // The state is cleared before the finished block runs, so a caller that asks isLogin() inside it
  // already gets false.
  isLogin_ = false;
  userInfo_->cleanUserInfo();
  auto& defaults = fnd::UserDefaults::standard();
  defaults.setBool(kIsLoginKey, false);
  defaults.synchronize();
  if (finishBlock) finishBlock();
  if (error && failed) failed(error);
}

// Judges the reply of a registration or a reset: code 0 runs `accepted`; a refusal goes to the
// failed block with the server's message, or "无返回信息" when it gave none; a body that is no
// JSON object is 0 "无数据". `unanswered` runs first in the two cases where the caller used to
// get no block at all. A transport error is reported instead of the missing reply.
void DataCenterAccount::changeReplied(const std::optional<std::string>& body,
                                      const std::optional<ServiceError>& error, const DataFailedBlock& failed,
                                      const std::function<void()>& accepted,
                                      const std::function<void()>& unanswered) {
  auto reply = replyObject(body);
  if (!reply) {
    // A transport error skips `unanswered`, because the caller then gets a real error to act on.
    // For a registration, that callback is what hides the HUD.
    if (!error && unanswered) unanswered();
    if (failed) failed(error ? error : noDataError());
    return;
  }
  auto code = ServiceResponse::codeOf(*reply);
  if (!code) {
    if (failed) failed(dataError());
  } else if (*code == 0) {
    // Called without a test, so callers must pass a non-empty function; an empty std::function
    // would throw here.
    accepted();
  } else {
    TextArg msg = TextArg::member(*reply, "msg");
    // Absent and null are treated alike here, unlike in serverError, which passes an absent
    // message on as absent.
    if (msg.isAbsent() || msg.isNull()) {
      if (unanswered) unanswered();
      msg = ServiceResponse::kNoMessageText;
    }
    if (failed) failed(NSErrorBpExtension::errorWithCode(*code, msg));
  }
  if (error && failed) failed(error);
}

// The dictionary is copied into the callback because it is needed again after the reply, when the
// caller's reference may no longer be valid. The finished block waits for the log-in that follows:
// an accepted registration whose log-in fails ends in the failed block.
void DataCenterAccount::registerUserByDic(const fnd::Json& dic, AccountFinishBlock finish,
                                          DataFailedBlock failed) {
  ZEVOAlertView::showZVHudWithBody(kRegisteringText);
  std::weak_ptr<DataCenter> weak = dataCenter().weak_from_this();
  ZEVO_API::registerWithFinishBlock(
      [weak, dic, finish = std::move(finish), failed = std::move(failed)](
          const std::optional<std::string>& body, const std::optional<ServiceError>& error) {
        auto owner = weak.lock();
        if (!owner) return;
        // The acceptance lambda may capture by reference since changeReplied runs it before
        // returning. The blocks inside it are copied, because the log-in answers later.
        changeReplied(
            body, error, failed,
            [&] {
              owner->loginWithUserAndPassword(
                  dic,
                  [finish](const std::shared_ptr<UserInfo>&) {
                    if (finish) finish();
                  },
                  [failed](const std::optional<ServiceError>& loginError) {
                    if (failed) failed(loginError);
                  });
            },
            [] { ZEVOAlertView::hideAllHudViewWithAnimated(true); });
      },
      textIn(dic, kUserNameKey), textIn(dic, kPasswordKey), std::nullopt, textIn(dic, kCheckCodeKey));
}

void DataCenterAccount::resetPasswordByDic(const fnd::Json& dic, AccountFinishBlock finish,
                                           DataFailedBlock failed) {
  Text account = textIn(dic, kUserNameKey);
  Text password = textIn(dic, kPasswordKey);
  std::weak_ptr<DataCenter> weak = dataCenter().weak_from_this();
  ZEVO_API::resetPassWordWithFinishBlock(
      [weak, account, password, finish = std::move(finish), failed = std::move(failed)](
          const std::optional<std::string>& body, const std::optional<ServiceError>& error) {
        auto owner = weak.lock();
        if (!owner) return;
        // No `unanswered` callback is passed, as this request shows no HUD of its own. The record
        // is updated before the finished block runs.
        changeReplied(body, error, failed, [&] {
          owner->acceptReset(account, password);
          if (finish) finish();
        });
      },
      account, password, textIn(dic, kCheckCodeKey));
}

// The new password belongs to the account that was reset. A record that names no account
// (nobody logged in) takes that account, so the stored pair stays usable for the next
// automatic log-in; a record of another account is left alone with its own password.
void DataCenterAccount::acceptReset(const Text& account, const Text& password) {
  if (!userInfo_->accountNo() || userInfo_->accountNo()->empty()) userInfo_->setAccountNo(account);
  // With a record of "ann", a reset for "bob" stores nothing; with an empty account, the line
  // above has just made the two equal. Without this test, bob's password would be saved beside
  // ann's record.
  if (userInfo_->accountNo() == account) {
    userInfo_->setPwd(password);
    storeUserInfo();
  }
  fnd::UserDefaults::standard().synchronize();
}

// The nickname changes in memory only once the service has accepted it. An absent nickname is sent
// as an empty text but set as absent. The failed block is handed straight to the request, so it
// does not depend on the weak pointer.
void DataCenterAccount::modifyNickName(const Text& nickName, AccountFinishBlock finishBlock,
                                       DataFailedBlock failedBlock) {
  fnd::Json params = {{"f", "modifyNickName"}, {"nickName", nickName.value_or("")}};
  std::weak_ptr<DataCenter> weak = dataCenter().weak_from_this();
  dataCenter().requestDataByAPIWithParams(
      params, userFunctionsUrl(),
      [weak, nickName, finishBlock = std::move(finishBlock)](const fnd::Json&) {
        auto owner = weak.lock();
        if (!owner) return;
        owner->userInfo()->setNickName(nickName);
        if (finishBlock) finishBlock();
      },
      std::move(failedBlock));
}

// The old password is only sent along for the service to judge; it is not compared with the record
// here. The archive needs no rewrite afterwards, because the password is kept apart from it.
void DataCenterAccount::modifyUserPassword(const Text& oldPassword, const Text& newPaw,
                                           AccountFinishBlock finishBlock, DataFailedBlock failedBlock) {
  fnd::Json params = {
      {"f", "modifyUserPwd"}, {"password", oldPassword.value_or("")}, {"newPassword", newPaw.value_or("")}};
  std::weak_ptr<DataCenter> weak = dataCenter().weak_from_this();
  dataCenter().requestDataByAPIWithParams(
      params, userFunctionsUrl(),
      [weak, newPaw, finishBlock = std::move(finishBlock)](const fnd::Json&) {
        auto owner = weak.lock();
        if (!owner) return;
        owner->userInfo()->setPwd(newPaw);
        // The next automatic log-in reads the saved password: it must be the new one.
        if (rememberingPassword()) ZEVO_Utils::save(kUserInfoKeychainKey, fnd::Json(newPaw.value_or("")));
        if (finishBlock) finishBlock();
      },
      std::move(failedBlock));
}

void DataCenterAccount::requestUserInfoFormLocal(UserInfoBlock finished, DataFailedBlock /*failed*/) {
  std::shared_ptr<UserInfo> stored;
  if (auto archive = fnd::UserDefaults::standard().bytes(kUserInfoDefaultsKey)) {
    stored = UserInfo::initWithCoder(*archive);
    // A damaged record is no user: the client starts logged out and says why, once.
    static std::atomic<bool> told{false};
    // The exchange stands last so that an absent or empty archive does not use up the single
    // message. It returns the previous value, so only the first unreadable record gets through,
    // even with several threads or instances.
    if (!stored && !archive->empty() && !told.exchange(true))
      std::cerr << "DataCenter: the stored user record cannot be read; starting logged out\n";
  }
  if (stored) {
    auto saved = ZEVO_Utils::load(kUserInfoKeychainKey);
    // The keychain value replaces whatever the archive gave. A missing or non-text value becomes
    // an empty text, so a loaded record has a password that is present, if perhaps empty.
    stored->setPwd(saved && saved->is_string() ? saved->get<std::string>() : std::string());
  }
  // Runs for a null record too; that is how the caller learns that nobody is stored.
  if (finished) finished(stored);
}
