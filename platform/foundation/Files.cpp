/*
 * Reads and replaces whole files and converts bytes to and from base64. Failures come back as a
 * Result or Status with a code and a text. The writer completes a temporary file first and renames
 * it over the target as its last step, so a failure before that leaves the target untouched. The
 * two base64 functions share one alphabet table, where a character's position is its 6-bit value.
 */
#include "platform/foundation/Files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>

namespace fnd {

Result<std::string> readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return failure(ENOENT, "cannot open " + path.string());
  std::ostringstream out;
  out << in.rdbuf();
  // An empty file passes: copying nothing marks the output stream as failed, not the input, so the
  // result is an empty string.
  if (in.bad()) return failure(EIO, "cannot read " + path.string());
  return out.str();
}

Status writeFileAtomic(const fs::path& path, std::string_view bytes, fs::perms mode) {
  std::error_code ec;
  // The error is not looked at here, since a missing directory makes the open below fail with its
  // own errno.
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  static thread_local std::mt19937_64 rng{std::random_device{}()};
  fs::path tmp = path;
  // The suffix keeps the temporary in the target's directory, and so on one file system, which
  // rename() needs.
  tmp += ".tmp" + std::to_string(rng() % 1000000000);
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, static_cast<int>(mode));
  if (fd < 0) return failure(errno, std::string("cannot create ") + tmp.string() + ": " + std::strerror(errno));
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      // Saved first, because close and unlink may change errno.
      int err = errno;
      ::close(fd);
      ::unlink(tmp.c_str());
      return failure(err, std::string("cannot write ") + path.string() + ": " + std::strerror(err));
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  ::fchmod(fd, static_cast<mode_t>(mode));
  // The data must reach the disk before the rename, or a crash could leave the new name on
  // incomplete content.
  int err = ::fsync(fd) != 0 ? errno : 0;
  if (::close(fd) != 0 && err == 0) err = errno;  // the descriptor is closed either way
  if (err != 0) {
    ::unlink(tmp.c_str());
    return failure(err, std::string("cannot write ") + path.string() + ": " + std::strerror(err));
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    int err = errno;
    ::unlink(tmp.c_str());
    return failure(err, std::string("cannot replace ") + path.string() + ": " + std::strerror(err));
  }
  return success();
}

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
}

std::string base64Encode(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    // The casts stop bytes of 0x80 and above from being sign-extended over their neighbours.
    unsigned v = (unsigned char)bytes[i] << 16 | (unsigned char)bytes[i + 1] << 8 | (unsigned char)bytes[i + 2];
    out += kAlphabet[v >> 18];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  if (i + 1 == bytes.size()) {
    // One byte left: "M" is 77, which gives 77 >> 2 = 19 (T), then its low two bits shifted up, 16
    // (Q), so "TQ==".
    unsigned v = (unsigned char)bytes[i] << 16;
    out += kAlphabet[v >> 18];
    out += kAlphabet[(v >> 12) & 63];
    out += "==";
  } else if (i + 2 == bytes.size()) {
    unsigned v = (unsigned char)bytes[i] << 16 | (unsigned char)bytes[i + 1] << 8;
    out += kAlphabet[v >> 18];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += '=';
  }
  return out;
}

Result<std::string> base64Decode(std::string_view text) {
  std::string out;
  unsigned acc = 0;
  int bits = 0;
  bool padding = false;
  for (char c : text) {
    if (c == '\n' || c == '\r') continue;
    if (c == '=') {
      padding = true;
      continue;
    }
    const char* pos = std::strchr(kAlphabet, c);
    // strchr also finds the table's closing NUL, so a zero byte needs its own test. Data after a
    // '=' is refused.
    if (c == 0 || !pos || padding) return failure(1, "not base64");
    acc = (acc << 6) | static_cast<unsigned>(pos - kAlphabet);
    bits += 6;
    // At most one byte is ready per character. For "TQ==", T and Q make 1232 in 12 bits; 1232 >> 4
    // = 77 is "M", and the 4 bits left over are dropped.
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((acc >> bits) & 0xFF);
    }
  }
  return out;
}

}  // namespace fnd
