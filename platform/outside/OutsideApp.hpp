#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Json.hpp"

namespace outside {

// The common part of the stand-in programs: their state and the requests they were sent, kept
// under Library/Outside/<name> of the home so that a test or a person can set them up and see
// what the client asked; and the answer they send back as an incoming URL of the client.
class OutsideApp {
 public:
  explicit OutsideApp(std::string name, std::string sourceApplication);

  const std::string& sourceApplication() const { return source_; }
  std::filesystem::path folder() const;

  // State: a boolean or integer setting of the stand-in, with a default.
  bool flag(const std::string& key, bool fallback) const;
  void setFlag(const std::string& key, bool value);
  long long number(const std::string& key, long long fallback) const;
  void setNumber(const std::string& key, long long value);
  std::string text(const std::string& key) const;
  void setText(const std::string& key, const std::string& value);
  // Any value of the state (null when absent).
  fnd::Json value(const std::string& key) const;
  void setValue(const std::string& key, const fnd::Json& value);

  // A request as received: its fields, and byte parts (pictures) kept as files beside it.
  struct Record {
    fnd::Json fields;
    std::map<std::string, std::string> parts;
  };
  // Kept with the file mode given (owner-only for a request that carries a secret).
  bool record(const Record& request, std::filesystem::perms mode = std::filesystem::perms(0644));
  std::vector<Record> records() const;

  // Delivers `url` to the client's open-URL path on a later turn of the main run loop, as the
  // program does when it hands control back.
  void answer(const std::string& url) const;

  // An answer URL of the form scheme://kind?key=value&...; none for anything else (another
  // scheme, a broken escape, no kind).
  struct Answer {
    std::string kind;
    std::map<std::string, std::string> query;
  };
  static std::optional<Answer> parseAnswer(std::string_view url, std::string_view scheme);
  static std::optional<int> parseCode(const Answer& answer, const std::string& key);

 private:
  fnd::Json state() const;
  void saveState(const fnd::Json& state);

  std::string name_;
  std::string source_;
};

}  // namespace outside
