/*
 * Sorts a JSON value into null, text or other, keeping the last as dumped JSON, so the number 12
 * becomes the text "12".
 */
#include "src/datacenter/TextArg.hpp"

TextArg::TextArg(const fnd::Json& value) {
  if (value.is_null()) {
    kind_ = Kind::Null;
  } else if (value.is_string()) {
    kind_ = Kind::Text;
    text_ = value.get<std::string>();
  } else {
    kind_ = Kind::Other;
    text_ = fnd::json::dump(value);
  }
}

TextArg TextArg::member(const fnd::Json& object, const std::string& key) {
  if (!object.is_object()) return {};
  auto it = object.find(key);
  return it == object.end() ? TextArg() : TextArg(*it);
}
