/*
 * Draws random tokens digit by digit and records them in the shared store.
 */
#include "tools/standin/ServerState.hpp"

#include <random>

namespace standin {

std::string ServerState::issueToken() {
  static const char* hex = "0123456789abcdef";
  std::random_device device;
  std::string token;
  for (int i = 0; i < 32; ++i) token.push_back(hex[device() % 16]);
  // The first push_back turns the absent entry into an array.
  with([&](fnd::Json& store) { store["tokens"].push_back(token); });
  return token;
}

}  // namespace standin
