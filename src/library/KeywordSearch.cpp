/*
 * Builds a keyword search call and unwraps its reply: send hands url() and the parameters to the
 * service client, then passes what dataOf finds in the body to the callback. The error argument is
 * ignored, so a call that brings no body reaches the callback as null.
 */
#include "src/library/KeywordSearch.hpp"

#include "platform/foundation/UserDefaults.hpp"
#include "src/library/LibraryRequest.hpp"
#include "src/service/ZEVO_API.hpp"

namespace keyword_search {

std::string url() {
  return fnd::UserDefaults::standard().string("ZEVO4G").value_or("") + "/Internet?" +
         "ac=program&f=keywordSearchPoint&";
}

ServiceParams paramsOf(const fnd::Json& dictionary) {
  ServiceParams params;
  if (!dictionary.is_object()) return params;
  for (const auto& [key, value] : dictionary.items())
    if (auto text = library_request::text(dictionary, key.c_str())) params[key] = *text;
  return params;
}

fnd::Json dataOf(const std::optional<std::string>& body) {
  if (!body) return nullptr;
  auto reply = fnd::json::parseLenient(*body);
  if (!reply || !reply->is_object()) return nullptr;
  auto info = reply->find("info");
  if (info == reply->end() || !info->is_object()) return nullptr;
  auto data = info->find("data");
  return data == info->end() ? fnd::Json(nullptr) : *data;
}

void send(const ServiceParams& params, std::function<void(const fnd::Json& data)> result) {
  ZEVO_API::requsetWithFinishBlock(
      [result = std::move(result)](const std::optional<std::string>& body,
                                   const std::optional<ServiceError>&) {
        if (result) result(dataOf(body));
      },
      url(), params);
}

}  // namespace keyword_search
