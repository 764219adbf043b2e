#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Json.hpp"
#include "src/datacenter/TWModel.hpp"

// The cinema list's programme search. Every operation writes the fixed search parameters into
// the caller's dictionary (so that they stay for the screen's later requests), the ordering
// ones also their "orderby", and sends the dictionary (requestDataWithSearchText) or a copy of
// it through the data centre. modelFinishBlock receives the reply's info → data as an
// fnd::Json (null when the reply has none); a refused or failed request goes to
// modelFailedBlock with its error instead (917 and 136 have posted their notifications). The
// request keeps the model alive until its reply has been handed on.
class TheaterSearchCenter : public TWModel, public std::enable_shared_from_this<TheaterSearchCenter> {
 public:
  static constexpr const char* kSearchGroup = "ac=program&f=programSearch&";
  static constexpr const char* kPageSize = "20";
  static constexpr const char* kOtherAttrs = "description,himgM7,categoryId,contentId,productId,length";

  void requestDataWithSearchText(fnd::Json& dic);
  void playcount(fnd::Json& dic);
  void createtime(fnd::Json& dic);
  void secarchSX(fnd::Json& dic);
  void secarchXL(fnd::Json& dic);
  void secarchSXT(fnd::Json& dic);

  // "ptype", "lan", "psize", "otherAttrs" and "contentMode", written into the dictionary.
  static void writeFixedParameters(fnd::Json& dic);
  // The pairs of a query text ("k=v&k=v&") put into the dictionary: a piece of two or more
  // parts puts its second under its first (a later piece overwrites an earlier key); a piece
  // without "=" is skipped.
  static void addQueryPairs(fnd::Json& dic, const std::string& query);
  // "<ZEVO4G>/Internet?ac=program&f=programSearch&".
  static std::string searchURL();

 private:
  void send(const fnd::Json& params);
};
