/*
 * Sends a GET log-in request through the shared DataCenter and, on success, writes the user into
 * that same DataCenter. The finished block runs last, so it already sees the new user and the
 * logged-in flag.
 */
#include "src/account/WechatLogin.hpp"

#include <memory>

#include "platform/foundation/UserDefaults.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/datacenter/NSErrorBpExtension.hpp"
#include "src/datacenter/UserInfo.hpp"
#include "src/model/ReplyText.hpp"

void WechatLogin::requestDict(const fnd::Json& params, DataFinishedBlock finish, DataFailedBlock faild) {
  const std::string url = fnd::UserDefaults::standard().string("ZEVO4G").value_or("") + "/Internet?" + kGroup;
  DataCenter::sharedDataCenter().requestDataWithParams(
      params, url, "GET",
      [finish, faild](const fnd::Json& reply) {
        // A log-in that names no user logs no one in.
        const fnd::Json* info = fnd::json::object(reply, "info");
        // The service may name its user by a number, as the password log-in takes it.
        const auto uid = info ? replyText(*info, "uid") : std::nullopt;
        // A reply without an info object also ends here, which is why info can be dereferenced
        // further down.
        if (!uid || uid->empty()) {
          if (faild) faild(NSErrorBpExtension::errorWithCode(-1, "数据错误"));
          return;
        }
        auto& center = DataCenter::sharedDataCenter();
        // An existing user object is reused and its uid and nickname are set in place; a new one
        // is made only when there is none.
        if (!center.userInfo()) center.setUserInfo(std::make_shared<UserInfo>());
        center.userInfo()->setUid(*uid);
        center.userInfo()->setNickName(replyText(*info, "nickName"));
        center.setIsLogin(true);
        if (finish) finish(reply);
      },
      [faild](const std::optional<ServiceError>& error) {
        if (faild) faild(error);
      });
}
