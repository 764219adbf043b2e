/*
 * Converts between libplist's node trees and Json, and puts file reading and writing on top. Bytes
 * go through parse into a library tree, which toJson copies into a Json value before the tree is
 * freed; toXml goes the other way through fromJson. Kinds do not survive a round trip: data comes
 * back as a base64 string and a date as a real number. The only state kept between calls is
 * readStored's set of paths already reported.
 */
#include "platform/foundation/PropertyList.hpp"

#include <plist/plist.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <mutex>
#include <set>

#include "platform/foundation/Files.hpp"

namespace fnd::plist {
namespace {

// Frees a whole tree, so it may own only a root; children belong to their parent node.
struct PlistFree {
  void operator()(plist_t p) const { plist_free(p); }
};
using PlistPtr = std::unique_ptr<void, PlistFree>;

// Recurses through containers and copies everything out, so the result stays valid after the tree
// is freed. The item and pointer getters used here lend memory of the node, except for dictionary
// keys.
Json toJson(plist_t node) {
  switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
      uint8_t b = 0;
      plist_get_bool_val(node, &b);
      return Json(b != 0);
    }
    case PLIST_UINT: {
      uint64_t v = 0;
      plist_get_uint_val(node, &v);
      // libplist keeps negative integers in the same node kind, as their 64-bit pattern.
      return Json(static_cast<int64_t>(v));
    }
    case PLIST_REAL: {
      double d = 0;
      plist_get_real_val(node, &d);
      return Json(d);
    }
    case PLIST_STRING: {
      // Read in place: a string may hold a NUL byte, which the copying getter of the library
      // takes for a broken node and aborts on. The library keeps nothing after the NUL.
      uint64_t len = 0;
      const char* s = plist_get_string_ptr(node, &len);
      return s ? std::string(s, ::strnlen(s, len)) : std::string();
    }
    case PLIST_DATA: {
      uint64_t len = 0;
      const char* d = plist_get_data_ptr(node, &len);
      return base64Encode(std::string_view(d ? d : "", d ? len : 0));
    }
    case PLIST_DATE: {
      int32_t sec = 0, usec = 0;
      plist_get_date_val(node, &sec, &usec);
      // Property-list dates count from 2001-01-01.
      return Json(static_cast<double>(sec) + usec / 1e6 + 978307200.0);
    }
    case PLIST_ARRAY: {
      Json out = Json::array();
      uint32_t n = plist_array_get_size(node);
      for (uint32_t i = 0; i < n; ++i) out.push_back(toJson(plist_array_get_item(node, i)));
      return out;
    }
    case PLIST_DICT: {
      Json out = Json::object();
      plist_dict_iter it = nullptr;
      plist_dict_new_iter(node, &it);
      for (;;) {
        // The library allocates a new key for each entry, which must be freed here, while the
        // value stays part of the dictionary. A key left null marks the end.
        char* key = nullptr;
        plist_t value = nullptr;
        plist_dict_next_item(node, it, &key, &value);
        if (!key) break;
        out[std::string(key)] = toJson(value);
        std::free(key);
      }
      std::free(it);
      return out;
    }
    // Kinds with no Json counterpart, such as UID nodes, become null, and fromJson leaves nulls
    // out when the value is written back.
    default:
      return Json();
  }
}

// Returns a new tree owned by the caller. Setting or appending an item hands the child over to its
// container, so freeing the root is enough.
plist_t fromJson(const Json& v) {
  if (v.is_object()) {
    plist_t d = plist_new_dict();
    for (auto it = v.begin(); it != v.end(); ++it) {
      if (it->is_null()) continue;  // property lists have no null
      plist_dict_set_item(d, it.key().c_str(), fromJson(*it));
    }
    return d;
  }
  if (v.is_array()) {
    plist_t a = plist_new_array();
    // Skipping a null moves the later elements up: [1, null, 2] is written as [1, 2].
    for (const auto& e : v)
      if (!e.is_null()) plist_array_append_item(a, fromJson(e));
    return a;
  }
  if (v.is_boolean()) return plist_new_bool(v.get<bool>());
  // The cast keeps the bit pattern, so -1 is stored as 64 one bits, which toJson casts back to -1.
  if (v.is_number_integer()) return plist_new_uint(static_cast<uint64_t>(v.get<int64_t>()));
  if (v.is_number_unsigned()) return plist_new_uint(v.get<uint64_t>());
  if (v.is_number_float()) return plist_new_real(v.get<double>());
  if (v.is_string()) return plist_new_string(v.get<std::string>().c_str());
  return plist_new_string("");
}

}  // namespace

Result<Json> parse(std::string_view bytes) {
  if (bytes.empty()) return failure(1, "empty property list");
  plist_t root = nullptr;
  // A binary list opens with an eight-byte header, the magic and a two-digit version; anything
  // else is tried as XML.
  if (bytes.size() >= 8 && bytes.substr(0, 6) == "bplist") {
    plist_from_bin(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
  } else {
    plist_from_xml(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
  }
  // The library's return codes are not looked at: a root still null is the sign of failure.
  if (!root) return failure(1, "not a property list");
  PlistPtr guard(root);
  return toJson(root);
}

Result<Json> readFile(const std::filesystem::path& path) {
  auto bytes = fnd::readFile(path);
  if (!bytes) return bytes.error();
  return parse(*bytes);
}

std::optional<Json> readStored(const std::filesystem::path& path, Shape shape) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return std::nullopt;
  auto value = readFile(path);
  std::string why;
  if (!value) {
    why = value.error().message;
  } else if (shape == Shape::Dictionary && !value->is_object()) {
    why = "not a dictionary";
  } else if (shape == Shape::Array && !value->is_array()) {
    why = "not an array";
  } else {
    return std::move(*value);
  }
  static std::mutex mutex;
  // Shared by all callers, hence the mutex. A path stays in the set even after a later good read,
  // so a second failure of the same file is silent whatever its reason.
  static std::set<std::string> told;
  std::lock_guard lock(mutex);
  if (told.insert(path.string()).second)
    std::cerr << "property list " << path.string() << " cannot be read (" << why << "); taken as absent\n";
  return std::nullopt;
}

Result<std::string> toXml(const Json& value) {
  if (!value.is_object() && !value.is_array()) return failure(1, "a property list holds a dictionary or an array");
  PlistPtr root(fromJson(value));
  char* xml = nullptr;
  uint32_t len = 0;
  plist_to_xml(root.get(), &xml, &len);
  if (!xml) return failure(1, "cannot write property list");
  std::string out(xml, len);
  std::free(xml);
  return out;
}

// The text is complete before the path is touched, so a value that cannot be converted leaves an
// existing file as it was.
Status writeFile(const std::filesystem::path& path, const Json& value) {
  auto xml = toXml(value);
  if (!xml) return xml.error();
  return writeFileAtomic(path, *xml);
}

}  // namespace fnd::plist
