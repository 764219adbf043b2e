#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Json.hpp"
#include "src/datacenter/TWModel.hpp"

// The related programmes of one programme (service function "likeProgram"). The whole reply
// goes to modelFinishBlock; a failure of the data centre goes to modelFailedBlock.
class recommendedModel : public TWModel {
 public:
  using Text = std::optional<std::string>;
  static constexpr const char* kGroup = "ac=program&";
  static constexpr const char* kOtherAttrs =
      "contentId,productId,seriescount,playcount,guests,releasyear,categoryName,subcategoryName,averageScoreValue,"
      "description,cast,contenttype,averageScoreValue,recommendations,himgM7";

  // Either id may be missing; it is then sent as the empty text.
  void requestDataWithContentID(const Text& contentId, const Text& productId);
  // The parameters of the request.
  static fnd::Json params(const Text& contentId, const Text& productId);
};
