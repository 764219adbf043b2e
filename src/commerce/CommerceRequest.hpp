#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Json.hpp"
#include "src/datacenter/DataCenterBlocks.hpp"

// What the shop's request models share: every call is a GET of the service's "order" group
// through the data centre, and a failure is logged by its function and code, never with what
// the request or the reply carried (names, phones, addresses, order lines, coupon codes).
namespace commerce_request {

// "<ZEVO4G>/Internet?ac=order&", with the interface base read now.
std::string orderBase();
// Sends one call of the "order" group; the parameters name the function under "f".
void send(const fnd::Json& params, DataFinishedBlock finished, DataFailedBlock failed);
// One log line for a failed call: the function and the error's code.
void logFailure(const std::string& function, const std::optional<ServiceError>& error);
// The error's description as a toast, unless the data centre answered it with a notification
// (a new log-in, a purchase): the screens that react to it say what is needed.
void toast(const std::optional<ServiceError>& error);
// The window-wide text HUD the shop's screens answer with, for `seconds`.
void hud(const std::string& text, double seconds);
// A reply value as a record's text: a text as it stands, a whole number in its decimal form,
// a flag as "1" or "0"; "" for null, a missing key, an object or an array.
std::string text(const fnd::Json& dictionary, const char* key);
// A reply value as a record's 32-bit integer: a number or a numeric text; 0 otherwise.
int integer(const fnd::Json& dictionary, const char* key);

}  // namespace commerce_request
