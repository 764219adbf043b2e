/*
 * Stores secrets as base64 strings in one JSON object on disk. Each operation reads the whole
 * file, and a change writes the whole object back, so nothing is cached between calls.
 */
#include "platform/foundation/Keychain.hpp"

#include <sys/stat.h>

#include "platform/foundation/AppHome.hpp"
#include "platform/foundation/Files.hpp"
#include "platform/foundation/Json.hpp"

namespace fnd {
namespace {

fs::path folder() { return AppHome::library() / "Keychain"; }
fs::path itemsPath() { return folder() / "items.json"; }

Json readItems() {
  auto bytes = readFile(itemsPath());
  if (!bytes) return Json::object();
  auto parsed = json::parse(*bytes);
  if (parsed && parsed->is_object()) return *parsed;
  // An unreadable store is kept aside, never overwritten by the next save: what it held may
  // still be recovered by hand.
  std::error_code ec;
  fs::rename(itemsPath(), folder() / "items.unreadable", ec);
  return Json::object();
}

Status writeItems(const Json& items) {
  std::error_code ec;
  fs::create_directories(folder(), ec);
  // Set on each write, so a folder that already stood there with wider permissions is narrowed
  // before the items go in. It also stops the save when the folder could not be created, since
  // chmod then fails.
  if (::chmod(folder().c_str(), 0700) != 0) return failure(1, "cannot protect the keychain folder");
  return writeFileAtomic(itemsPath(), json::dump(items), fs::perms(0600));
}

}  // namespace

Status Keychain::save(const std::string& key, const std::string& data) {
  Json items = readItems();
  // Base64 carries arbitrary bytes through JSON, where json::dump would replace those that are not
  // UTF-8.
  items[key] = base64Encode(data);
  return writeItems(items);
}

std::optional<std::string> Keychain::load(const std::string& key) {
  Json items = readItems();
  auto it = items.find(key);
  if (it == items.end() || !it->is_string()) return std::nullopt;
  auto decoded = base64Decode(it->get<std::string>());
  if (!decoded) return std::nullopt;
  return *decoded;
}

Status Keychain::remove(const std::string& key) {
  Json items = readItems();
  // With nothing erased there is nothing to write, so an unknown key does not create the store.
  if (items.erase(key) == 0) return success();
  return writeItems(items);
}

}  // namespace fnd
