#pragma once

#include <functional>
#include <string>

#include "platform/foundation/Json.hpp"
#include "tools/standin/ServerState.hpp"
#include "tools/standin/ServiceCall.hpp"

namespace standin {

// A service function: gets the call and the server's state, answers the reply object. It runs
// on one of the server's threads; an exception it throws becomes a refusal with code
// kHandlerFailed.
using Handler = std::function<fnd::Json(const ServiceCall&, ServerState&)>;

// Every service function the stand-in knows, keyed by group path, `ac` and `f`. An `f` of "*"
// matches any function of its `ac` (also none) that has no handler of its own.
class HandlerRegistry {
 public:
  // Each function has one handler: a second registration of the same key ends the program.
  static void add(const std::string& group, const std::string& ac, const std::string& f, Handler handler);
  // The handler for the call; empty when there is none.
  static Handler find(const std::string& group, const std::string& ac, const std::string& f);
  // Whether the group path ("/Internet", "/Live", ...) is one of the service's.
  static bool isServiceGroup(const std::string& group);

  // Another peer's function at a whole URL path, called unsigned and answered with the
  // handler's object as it stands (no service envelope). One handler per path.
  static void addOpenPath(const std::string& path, Handler handler);
  static Handler findOpenPath(const std::string& path);
};

struct OpenPathRegistration {
  OpenPathRegistration(const std::string& path, Handler handler) {
    HandlerRegistry::addOpenPath(path, std::move(handler));
  }
};

// A handler file registers itself with one of these at namespace scope:
//   const standin::HandlerRegistration kLogin{"/Internet", "login", "mobilelogin_v2", handleLogin};
struct HandlerRegistration {
  HandlerRegistration(const std::string& group, const std::string& ac, const std::string& f,
                      Handler handler) {
    HandlerRegistry::add(group, ac, f, std::move(handler));
  }
};

}  // namespace standin
