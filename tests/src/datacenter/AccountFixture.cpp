/*
 * Runs the data centre's account calls as if they were synchronous, so a test can call one and
 * inspect what came back. Each operation wrapper keeps an AccountOutcome on its own stack, passes
 * blocks that write into it by reference, and waits in await until an answer arrives. The
 * remaining helpers prepare accounts and check codes in the server's store, or read what a call
 * left in the user defaults and the keychain.
 */
#include "tests/src/datacenter/AccountFixture.hpp"

#include "platform/foundation/UserDefaults.hpp"
#include "src/service/ZEVO_Utils.hpp"
#include "src/support/NSDataAddition.hpp"

namespace dct {

void AccountFixture::SetUp() {
  FunnelFixture::SetUp();
  // The stand-in may serve several tests: each starts without accounts, sessions or codes.
  server->state().with([](fnd::Json& store) {
    for (const char* key : {"accounts", "sessions", "checkCodes", "update"}) store.erase(key);
  });
  // The counter runs through the whole test and is not reset between calls, so one call's
  // notifications show only as the difference between two readings.
  accountObservers_.add(DataCenter::kReLoginNotification,
                        [this](const fnd::Notification&) { ++reLoginCount_; });
}

void AccountFixture::addAccount(const std::string& name, const std::string& password,
                                const std::string& nickName) {
  server->state().with([&](fnd::Json& store) {
    // The uid is derived from the name, so a test can predict it: "13800000001" gets
    // "u-13800000001".
    fnd::Json account = {{"password", password}, {"uid", "u-" + name}};
    // Without a nickname the key is left out altogether rather than stored as an empty string.
    if (!nickName.empty()) account["nickName"] = nickName;
    store["accounts"][name] = account;
  });
}

std::string AccountFixture::serverPassword(const std::string& name) {
  return server->state().with(
      [&](fnd::Json& store) { return store["accounts"][name].value("password", std::string()); });
}

void AccountFixture::giveCheckCode(const std::string& phone, const std::string& purpose,
                                   const std::string& code) {
  server->state().with([&](fnd::Json& store) { store["checkCodes"][phone][purpose] = code; });
}

void AccountFixture::setRememberingPassword(bool on) {
  // The stored setting is an off switch, hence the negation: turning remembering on writes false.
  fnd::UserDefaults::standard().setBool(DataCenterAccount::kRememberPasswordOffKey, !on);
}

DataCenterAccount::AccountFinishBlock AccountFixture::finishInto(AccountOutcome& out) {
  return [&out] {
    ++out.finished;
    // The letters keep the order that the counts alone would lose, as when one call both finishes
    // and fails and gives "FX".
    out.order += "F";
  };
}

DataFailedBlock AccountFixture::failInto(AccountOutcome& out) {
  return [&out](const std::optional<ServiceError>& error) {
    ++out.failed;
    out.order += "X";
    // A block may run with no error; failed is then 1 while error stays empty, which tells it
    // apart from no answer at all.
    out.error = error;
  };
}

AccountOutcome& AccountFixture::await(AccountOutcome& out, int reLoginBefore) {
  EXPECT_TRUE(runUntil([&] {
    // answered() reads reLogin, so it is refreshed at every check: a count of 2 before the call
    // and 3 now gives 1.
    out.reLogin = reLoginCount_ - reLoginBefore;
    return out.answered();
  }));
  // The first answer ends the wait, but a second block or a notification may still follow;
  // settling lets it land in the outcome, and the count is then taken again.
  settle();
  out.reLogin = reLoginCount_ - reLoginBefore;
  return out;
}

AccountOutcome AccountFixture::login(const std::string& name, const std::string& password) {
  AccountOutcome out;
  // Read before the call starts, or a notification posted during it would disappear into the
  // baseline.
  int before = reLoginCount_;
  dc().loginWithUserAndPassword(
      {{DataCenterAccount::kUserNameKey, name}, {DataCenterAccount::kPasswordKey, password}},
      [&out](const std::shared_ptr<UserInfo>& user) {
        ++out.finished;
        out.order += "F";
        out.user = user;
      },
      failInto(out));
  // await returns a reference to the local, and the return statement copies it, so the caller's
  // outcome is separate from the object the blocks write to.
  return await(out, before);
}

AccountOutcome AccountFixture::logout() {
  AccountOutcome out;
  int before = reLoginCount_;
  dc().logOutfinishBlock(finishInto(out), failInto(out));
  return await(out, before);
}

AccountOutcome AccountFixture::registerUser(const std::string& name, const std::string& password,
                                            const std::string& code) {
  AccountOutcome out;
  int before = reLoginCount_;
  dc().registerUserByDic({{DataCenterAccount::kUserNameKey, name},
                          {DataCenterAccount::kPasswordKey, password},
                          {DataCenterAccount::kCheckCodeKey, code}},
                         finishInto(out), failInto(out));
  return await(out, before);
}

AccountOutcome AccountFixture::resetPassword(const std::string& name, const std::string& password,
                                             const std::string& code) {
  AccountOutcome out;
  int before = reLoginCount_;
  dc().resetPasswordByDic({{DataCenterAccount::kUserNameKey, name},
                           {DataCenterAccount::kPasswordKey, password},
                           {DataCenterAccount::kCheckCodeKey, code}},
                          finishInto(out), failInto(out));
  return await(out, before);
}

AccountOutcome AccountFixture::modifyNickName(const std::string& nickName) {
  AccountOutcome out;
  int before = reLoginCount_;
  dc().modifyNickName(nickName, finishInto(out), failInto(out));
  return await(out, before);
}

AccountOutcome AccountFixture::modifyUserPassword(const std::string& oldPassword,
                                                  const std::string& newPassword) {
  AccountOutcome out;
  int before = reLoginCount_;
  dc().modifyUserPassword(oldPassword, newPassword, finishInto(out), failInto(out));
  return await(out, before);
}

fnd::Json AccountFixture::storedArchive() {
  auto bytes = fnd::UserDefaults::standard().bytes(DataCenterAccount::kUserInfoDefaultsKey);
  if (!bytes) return nullptr;
  // Bytes that do not decode come back as a string, so a caller can tell a damaged archive from a
  // missing one, which is null.
  return NSDataAddition::convertDataToObject(*bytes).value_or(fnd::Json("not an archive"));
}

std::optional<std::string> AccountFixture::keychainPassword() {
  auto saved = ZEVO_Utils::load(DataCenterAccount::kUserInfoKeychainKey);
  if (!saved || !saved->is_string()) return std::nullopt;
  return saved->get<std::string>();
}

std::shared_ptr<UserInfo> AccountFixture::storedRecord() {
  std::shared_ptr<UserInfo> record;
  int calls = 0, failures = 0;
  // The run loop is not turned here, so both blocks must have done their work by the time the call
  // returns. Having no record is a success with a null pointer, not a failure.
  dc().requestUserInfoFormLocal(
      [&](const std::shared_ptr<UserInfo>& user) {
        ++calls;
        record = user;
      },
      [&](const std::optional<ServiceError>&) { ++failures; });
  EXPECT_EQ(calls, 1) << "the stored record is handed over at once";
  EXPECT_EQ(failures, 0);
  return record;
}

void AccountFixture::restart() {
  // The server and its accounts carry on, so a test can log in again with the same name
  // afterwards.
  DataCenter::resetSharedDataCenter();
  fnd::UserDefaults::standard().reload();
}

}  // namespace dct
