/*
 * Sorts a reply body into a kind with a matching error: the body is parsed, then its code is read,
 * then the code picks the kind. Both early returns for an unusable body rely on the default kind,
 * NoData.
 */
#include "src/datacenter/ServiceResponse.hpp"

#include "src/datacenter/NSErrorBpExtension.hpp"
#include "src/support/ReplyInteger.hpp"

TextArg ServiceResponse::messageOrNoMessage(const fnd::Json& reply) {
  TextArg message = TextArg::member(reply, "msg");
  return message.isText() && !message.text().empty() ? message : TextArg(kNoMessageText);
}

std::optional<long long> ServiceResponse::codeOf(const fnd::Json& reply) {
  auto it = reply.find("code");
  // A missing code is success, unlike a null one, which judge turns into NullCode.
  if (it == reply.end()) return 0;
  return ReplyInteger::of(*it);
}

ServiceResponse ServiceResponse::judge(const std::optional<std::string>& body, const std::string& function) {
  ServiceResponse r;
  if (!body || body->empty()) {
    r.error = NSErrorBpExtension::errorWithCode(0, kNoDataText);
    return r;
  }
  auto parsed = fnd::json::parse(*body);
  // The lenient parser gets the same body only after the strict one has refused it.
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
    r.error = NSErrorBpExtension::errorWithCode(r.code, messageOrNoMessage(r.reply));
  } else if (r.code == kPurchase) {
    r.kind = Kind::Purchase;
    r.products = r.reply.value("Products", fnd::Json());
    r.error = NSErrorBpExtension::errorWithCode(r.code, messageOrNoMessage(r.reply));
  } else {
    r.kind = Kind::Failure;
    // An empty `msg` is not replaced here, and errorWithCode then makes no error, so a failure has
    // to be recognised by `kind` and not by `error`.
    TextArg message = TextArg::member(r.reply, "msg");
    if (message.isNull()) message = kNoMessageText;
    // Replaces even a message that the server sent.
    if (function == "auction" && r.code == kAuctionBidPlaced) message = kAuctionBidPlacedText;
    r.error = NSErrorBpExtension::errorWithCode(r.code, message);
  }
  return r;
}
