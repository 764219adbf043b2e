#pragma once

#include <string>

// The WeChat user of the stand-ins: the one person who confirms every authorisation in the
// WeChat app stand-in, as the open platform knows them, and the made-up nicknames the service
// gives WeChat users.
namespace standin::wechat {

inline constexpr const char* kOpenId = "oZv7Qe0Hk2wLx9TqM4bN8cR1sY6u";
inline constexpr const char* kUnionId = "uZv3Ft8Jm5pWa1XcD7gK0hL2nB9e";

// The nickname of the user with this union identifier (the same one every time).
std::string nickNameFor(const std::string& unionId);

}  // namespace standin::wechat
