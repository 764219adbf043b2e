#pragma once

// The `code` values the stand-in answers with when it refuses a call. 0 is success; none of
// these collides with a code the client acts on.
namespace standin::code {

constexpr int kOk = 0;
constexpr int kMissingTime = 4001;
constexpr int kMissingSign = 4002;
constexpr int kBadSign = 4003;
constexpr int kBadLoginKey = 4004;
constexpr int kRefusedPath = 4030;
constexpr int kUnknownFunction = 4040;
constexpr int kNoContent = 4041;
constexpr int kMissingParameter = 4050;
constexpr int kHandlerFailed = 5000;

}  // namespace standin::code
