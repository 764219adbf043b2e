#pragma once

#include <functional>

#include "platform/foundation/Json.hpp"
#include "src/service/ServiceError.hpp"

// What the search models share: every keyword search is one call of the service's
// `keywordSearchPoint`, sent straight through the service client, whose reply hands on the
// value at info → data as it stands.
namespace keyword_search {

// The attribute lists asked for with `otherAttrs`.
inline constexpr const char* kShortAttrs = "description,himgM7,categoryId,contentId,productId,length";
inline constexpr const char* kLongAttrs =
    "description,himgM7,categoryId,contentId,productId,length,seriescount,playcount,guests,releasyear,"
    "categoryName,subcategoryName,averageScoreValue,description";

// "<ZEVO4G>/Internet?ac=program&f=keywordSearchPoint&", with the interface base read now.
std::string url();
// The parameters as the service client sends them: texts as they stand, numbers in their
// decimal form; null and structured values are left out.
ServiceParams paramsOf(const fnd::Json& dictionary);
// The value at info → data of a reply, or null for no reply, a reply that is not JSON or one
// without that value. No reply code is judged.
fnd::Json dataOf(const std::optional<std::string>& body);
// Sends the call; `result` gets dataOf the reply once the service client has completed it.
void send(const ServiceParams& params, std::function<void(const fnd::Json& data)> result);

}  // namespace keyword_search
