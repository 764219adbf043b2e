// A programme's details (`ac=program` `f=pinfo`): its `title` and the attributes that
// `otherAttrs` names (comma-separated), as far as the programme has them. A programme whose
// data lacks one of its two pictures answers without it, so the client asks for the other.
#include <sstream>

#include "tools/standin/Codes.hpp"
#include "tools/standin/HandlerRegistry.hpp"
#include "tools/standin/Replies.hpp"
#include "tools/standin/handlers/PlayCatalogue.hpp"

namespace standin {
namespace {

fnd::Json programmeDetails(const ServiceCall& call, ServerState& state) {
  for (const char* key : {"contentid", "otherAttrs"})
    if (!call.has(key)) return errorReply(code::kMissingParameter, std::string("缺少参数：") + key);
  auto details = catalogue::details(state, call.param("contentid"));
  if (!details || !details->is_object())
    return errorReply(code::kNoContent, "节目不存在");
  fnd::Json info = fnd::Json::object();
  if (details->contains("title")) info["title"] = (*details)["title"];
  std::istringstream attrs(call.param("otherAttrs"));
  for (std::string attr; std::getline(attrs, attr, ',');)
    if (details->contains(attr)) info[attr] = (*details)[attr];
  return okReply({{"info", std::move(info)}});
}

const HandlerRegistration kProgrammeDetails{"/Internet", "program", "pinfo", programmeDetails};

}  // namespace
}  // namespace standin
