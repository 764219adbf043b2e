#pragma once

#include <map>
#include <set>
#include <string>

namespace standin {

// One call of a service function as a handler sees it: the group path ("/Internet", "/Live";
// whatever stands before it in the URL, such as "/cpms", is not part of it), `ac` and `f`, and
// every decoded parameter except the signature's `time` and `sign`. Form values of a POST body
// are parameters too.
struct ServiceCall {
  std::string method;
  std::string path;  // the URL path as received
  std::string group;
  std::string ac;
  std::string f;
  std::string time;  // the signature's time stamp
  std::map<std::string, std::string> params;
  // The names of the parameters that came in the URL's query (not in a form body).
  std::set<std::string> queryKeys;
  std::string body;

  // The parameter's value, or `fallback` when it was not sent.
  std::string param(const std::string& key, const std::string& fallback = {}) const {
    auto it = params.find(key);
    return it == params.end() ? fallback : it->second;
  }
  bool has(const std::string& key) const { return params.count(key) != 0; }
};

}  // namespace standin
