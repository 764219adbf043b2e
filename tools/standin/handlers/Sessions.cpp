/*
 * Resolves a call's token to the account logged in with it, then adds the uid and nickname that
 * the store holds for that account.
 */
#include "tools/standin/handlers/Sessions.hpp"

namespace standin::sessions {

std::optional<User> userOf(const fnd::Json& store, const ServiceCall& call) {
  if (!store.contains("sessions") || !store["sessions"].is_object()) return std::nullopt;
  const fnd::Json& sessions = store["sessions"];
  auto it = sessions.find(call.param("token"));
  if (it == sessions.end() || !it->is_string()) return std::nullopt;
  User user{it->get<std::string>(), "", ""};
  // The account name serves as nickname until an account entry supplies one; without an entry the
  // uid stays empty.
  user.nickName = user.account;
  if (store.contains("accounts") && store["accounts"].contains(user.account)) {
    const fnd::Json& account = store["accounts"][user.account];
    user.uid = account.value("uid", "");
    user.nickName = account.value("nickName", user.account);
  }
  return user;
}

}  // namespace standin::sessions
