#pragma once

#include <string>
#include <utility>
#include <variant>

namespace fnd {

// The error half of a fallible platform call.
struct Error {
  int code = 0;
  std::string message;
};

// A value or the error that kept it from being made. Nothing in the platform layer throws
// across its interface; a call that can fail returns one of these.
template <typename T>
class Result {
 public:
  Result(T value) : v_(std::move(value)) {}
  Result(Error error) : v_(std::move(error)) {}

  bool ok() const { return v_.index() == 0; }
  explicit operator bool() const { return ok(); }

  T& value() { return std::get<0>(v_); }
  const T& value() const { return std::get<0>(v_); }
  T& operator*() { return value(); }
  const T& operator*() const { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

  const Error& error() const { return std::get<1>(v_); }

  T valueOr(T fallback) const { return ok() ? value() : std::move(fallback); }

 private:
  std::variant<T, Error> v_;
};

// For calls that give nothing back but may fail.
struct Ok {};
using Status = Result<Ok>;

inline Status success() { return Ok{}; }
inline Error failure(int code, std::string message) { return Error{code, std::move(message)}; }

}  // namespace fnd
