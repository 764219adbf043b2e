/*
 * Turns the record into one JSON object, which NSDataAddition converts to bytes, and rebuilds it
 * from them; the class entry written on the way out is demanded on the way in.
 */
#include "src/datacenter/UserInfo.hpp"

#include "platform/foundation/Json.hpp"
#include "src/support/NSDataAddition.hpp"

namespace {

constexpr const char* kClassKey = "$class";

fnd::Json archived(const UserInfo::Text& text) {
  return text ? fnd::Json(*text) : fnd::Json(nullptr);
}

}  // namespace

std::string UserInfo::encodeWithCoder() const {
  fnd::Json object = fnd::Json::object();
  object[kClassKey] = kArchiveClass;
  object["accountNo"] = archived(accountNo_);
  object["pwd"] = "";
  object["msg"] = archived(msg_);
  object["nickName"] = archived(nickName_);
  object["channelType"] = archived(channelType_);
  object["createDate"] = archived(createDate_);
  object["status"] = archived(status_);
  object["uid"] = archived(uid_);
  object["userType"] = archived(userType_);
  return NSDataAddition::dataWithObject(object);
}

std::shared_ptr<UserInfo> UserInfo::initWithCoder(std::string_view archive) {
  auto object = NSDataAddition::convertDataToObject(archive);
  // The order matters: the object may be looked into only once it is known to exist and to be a
  // JSON object. A missing class entry fails the comparison like a wrong one.
  if (!object || !object->is_object() || fnd::json::string(*object, kClassKey) != std::string(kArchiveClass))
    return nullptr;
  auto text = [&](const char* key) -> Text { return fnd::json::string(*object, key); };
  auto info = std::make_shared<UserInfo>();
  info->accountNo_ = text("accountNo");
  info->pwd_ = text("pwd");
  info->msg_ = text("msg");
  info->nickName_ = text("nickName");
  info->channelType_ = text("channelType");
  info->createDate_ = text("createDate");
  info->status_ = text("status");
  info->uid_ = text("uid");
  info->userType_ = text("userType");
  return info;
}

// Both become empty text, not absent, so an archive made afterwards holds "" for them rather than
// null.
void UserInfo::cleanUserInfo() {
  nickName_ = std::string();
  uid_ = std::string();
}
