#include "src/datacenter/ServiceResponse.hpp"

#include <cctype>
#include <climits>
#include <cmath>

#include "src/datacenter/NSErrorBpExtension.hpp"

namespace {

// The leading integer of a text, as the platform's text-to-integer reading has it: blanks, a
// sign, digits; 0 when there is none, clamped at the ends of the range.
long long leadingInteger(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  unsigned long long value = 0;
  const unsigned long long limit = negative ? static_cast<unsigned long long>(LLONG_MAX) + 1 : LLONG_MAX;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    unsigned digit = static_cast<unsigned>(text[i] - '0');
    if (value > (limit - digit) / 10) {
      value = limit;
      break;
    }
    value = value * 10 + digit;
  }
  if (negative)
    return value > static_cast<unsigned long long>(LLONG_MAX) ? LLONG_MIN : -static_cast<long long>(value);
  return static_cast<long long>(value);
}

long long clampToInteger(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 9.2233720368547758e18) return LLONG_MAX;
  if (value <= -9.2233720368547758e18) return LLONG_MIN;
  return static_cast<long long>(value);
}

}  // namespace

std::optional<long long> ServiceResponse::codeOf(const fnd::Json& reply) {
  auto it = reply.find("code");
  if (it == reply.end()) return 0;
  const fnd::Json& code = *it;
  if (code.is_number_integer() && !code.is_number_unsigned()) return code.get<long long>();
  if (code.is_number_unsigned()) {
    auto u = code.get<unsigned long long>();
    return u > static_cast<unsigned long long>(LLONG_MAX) ? LLONG_MAX : static_cast<long long>(u);
  }
  if (code.is_number_float()) return clampToInteger(code.get<double>());
  if (code.is_boolean()) return code.get<bool>() ? 1 : 0;
  if (code.is_string()) return leadingInteger(code.get<std::string>());
  return std::nullopt;
}

ServiceResponse ServiceResponse::judge(const std::optional<std::string>& body, const std::string& function) {
  ServiceResponse r;
  if (!body || body->empty()) {
    r.error = NSErrorBpExtension::errorWithCode(0, kNoDataText);
    return r;
  }
  auto parsed = fnd::json::parse(*body);
  if (!parsed) parsed = fnd::json::parseLenient(*body);
  if (!parsed || !parsed->is_object()) {
    r.error = NSErrorBpExtension::errorWithCode(0, kNoDataText);
    return r;
  }
  r.reply = std::move(*parsed);

  auto code = codeOf(r.reply);
  if (!code) {
    r.kind = Kind::NullCode;
    r.error = NSErrorBpExtension::errorWithCode(-1, kDataErrorText);
    return r;
  }
  r.code = *code;
  if (r.code == 0) {
    r.kind = Kind::Success;
  } else if (r.code == kReLogin || r.code == kReLoginAgain) {
    r.kind = Kind::ReLogin;
  } else if (r.code == kPurchase) {
    r.kind = Kind::Purchase;
    r.products = r.reply.value("Products", fnd::Json());
  } else {
    r.kind = Kind::Failure;
    TextArg message = TextArg::member(r.reply, "msg");
    if (message.isNull()) message = kNoMessageText;
    if (function == "auction" && r.code == kAuctionBidPlaced) message = kAuctionBidPlacedText;
    r.error = NSErrorBpExtension::errorWithCode(r.code, message);
  }
  return r;
}
