/*
 * Serves one in-memory file from a background thread and bends its answers to the faults a test
 * has set. The handler copies most settings and the body pointer under the mutex when a request
 * comes in, logs the request, then chooses a fixed status, 416, 206 or 200. A content provider
 * sends the body piece by piece and may cut it off or wait on the condition variable. Setters
 * therefore act on later requests, except the hold position, which is read again before each
 * piece.
 */
#include "tests/src/download/RangeServer.hpp"

#include <httplib.h>

#include <algorithm>
#include <chrono>

namespace dl_test {

namespace {

// Upper bound of one write; the drop and hold points shorten a piece further so that it ends
// exactly on them.
constexpr std::size_t kChunk = 16 * 1024;

// N of "bytes=N-"; none for any other form.
std::optional<std::uint64_t> rangeStart(const std::string& header) {
  const std::string prefix = "bytes=";
  // At least one digit is needed: "bytes=5-" has 8 characters and passes, "bytes=-" has 7 and does
  // not. "bytes=5-9" fails on its last character.
  if (header.size() <= prefix.size() + 1 || header.compare(0, prefix.size(), prefix) != 0 ||
      header.back() != '-')
    return std::nullopt;
  std::string digits = header.substr(prefix.size(), header.size() - prefix.size() - 1);
  // Refuses lists such as "bytes=0-5,9-", whose middle is "0-5,9", and the signs and spaces that
  // stoull would accept.
  if (digits.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  return std::stoull(digits);
}

}  // namespace

RangeServer::RangeServer(std::string body)
    : body_(std::make_shared<const std::string>(std::move(body))),
      server_(std::make_unique<httplib::Server>()) {
  server_->Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
    // Ranges are answered here; the library must not cut the answer again.
    const_cast<httplib::Request&>(req).ranges.clear();
    std::string range = req.get_header_value("Range");
    std::string ifRange = req.get_header_value("If-Range");
    std::optional<int> status;
    std::optional<std::uint64_t> drop, partFrom, partEnd;
    std::shared_ptr<const std::string> body;
    std::string etag;
    bool ignore = false;
    bool ignoreIfRange = false;
    std::size_t index = 0;
    {
      std::lock_guard lock(mutex_);
      status = status_;
      drop = dropAfter_;
      // A drop serves one request and is used up even when that request ends in an error status or
      // 416.
      dropAfter_.reset();
      ignore = ignoreRange_;
      partFrom = partFrom_;
      partEnd = partEnd_;
      ignoreIfRange = ignoreIfRange_;
      body = body_;
      etag = "\"v" + std::to_string(version_) + "\"";
      // An index stays valid when other requests make the vector grow; a reference to the entry
      // would not.
      index = answers_.size();
      answers_.push_back({req.target, req.get_header_value("User-Agent"), range, ifRange, 0, 0});
    }
    auto record = [&](int code) {
      std::lock_guard lock(mutex_);
      answers_[index].status = code;
    };
    if (status) {
      res.status = *status;
      res.set_content("no such file", "text/plain");
      record(*status);
      return;
    }
    res.set_header("ETag", etag);
    std::uint64_t first = 0;
    std::uint64_t end = body->size();
    // A range of another version than the one asked for is not sent: the whole file is.
    bool sameVersion = ifRange.empty() || ifRange == etag || ignoreIfRange;
    // No start means the whole file with 200: for a missing or unsupported Range header, a changed
    // version, or a test that has ranges ignored.
    auto start = ignore || !sameVersion ? std::nullopt : rangeStart(range);
    if (start && *start >= body->size()) {
      res.status = 416;
      res.set_header("Content-Range", "bytes */" + std::to_string(body->size()));
      record(416);
      return;
    }
    if (start) {
      first = partFrom.value_or(*start);
      // Keeps the part at least one byte long and inside the file: with 1000 bytes, a start of 300
      // and a part end of 100, the end becomes 301 and the header says 300-300. The clamp needs a
      // partFrom_ below the body size.
      end = std::clamp<std::uint64_t>(partEnd.value_or(end), first + 1, end);
      res.status = 206;
      res.set_header("Content-Range", "bytes " + std::to_string(first) + "-" + std::to_string(end - 1) + "/" +
                                          std::to_string(body->size()));
    } else {
      res.status = 200;
    }
    res.set_header("Accept-Ranges", "bytes");
    record(res.status);
    // The provider holds its own pointer to the body, so a setBody() during the answer does not
    // mix two versions.
    res.set_content_provider(
        end - first, "video/3gpp",
        [this, body, index, first, drop](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
          std::uint64_t position = first + offset;
          std::size_t n = std::min(length, kChunk);
          // Counted from the start of this answer, not of the file. With a drop at 20000 and full
          // pieces, 16384 bytes go out, then 3616, and the next call returns false, which ends the
          // connection.
          if (drop) {
            if (offset >= *drop) return false;
            n = static_cast<std::size_t>(std::min<std::uint64_t>(n, *drop - offset));
          }
          {
            std::unique_lock lock(mutex_);
            // With a hold at 20000 and a piece starting at 16384, 3616 bytes still go out; the
            // next call starts on the hold and waits.
            if (holdAt_ && position + n > *holdAt_) {
              if (position < *holdAt_) {
                n = static_cast<std::size_t>(*holdAt_ - position);
              } else {
                // A changed generation wakes every answer held so far, even if the test sets a new
                // hold before their threads run.
                std::uint64_t generation = holdGeneration_;
                ++held_;
                changed_.notify_all();
                changed_.wait(lock, [&] { return stopping_ || holdGeneration_ != generation; });
                --held_;
                return released_ && !stopping_;  // released: called again for the same bytes
              }
            }
          }
          // Counted before the write: once the bytes are out the client may finish and the test
          // read the count before this thread runs again.
          {
            std::lock_guard lock(mutex_);
            answers_[index].sent += n;
          }
          if (sink.write(body->data() + position, n)) return true;
          std::lock_guard lock(mutex_);
          answers_[index].sent -= n;
          return false;
        });
  });
  server_->set_keep_alive_max_count(1);  // one answer per connection: stopping waits for none
  // Binding comes before the thread starts, so port_ is known by the time url() can be called.
  port_ = server_->bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

RangeServer::~RangeServer() {
  {
    std::lock_guard lock(mutex_);
    // A held provider would otherwise wait on, and join() would not return.
    stopping_ = true;
  }
  changed_.notify_all();
  server_->stop();
  thread_.join();
}

std::string RangeServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::string RangeServer::body() const {
  std::lock_guard lock(mutex_);
  return *body_;
}

void RangeServer::setBody(std::string body) {
  std::lock_guard lock(mutex_);
  // Replaces the string instead of changing it, since running answers still read the old one.
  body_ = std::make_shared<const std::string>(std::move(body));
  ++version_;
}

std::string RangeServer::etag() const {
  std::lock_guard lock(mutex_);
  return "\"v" + std::to_string(version_) + "\"";
}

void RangeServer::setPartFrom(std::optional<std::uint64_t> position) {
  std::lock_guard lock(mutex_);
  partFrom_ = position;
}

void RangeServer::setPartEnd(std::optional<std::uint64_t> position) {
  std::lock_guard lock(mutex_);
  partEnd_ = position;
}

void RangeServer::setIgnoreIfRange(bool ignore) {
  std::lock_guard lock(mutex_);
  ignoreIfRange_ = ignore;
}

void RangeServer::setIgnoreRange(bool ignore) {
  std::lock_guard lock(mutex_);
  ignoreRange_ = ignore;
}

void RangeServer::setStatus(std::optional<int> status) {
  std::lock_guard lock(mutex_);
  status_ = status;
}

void RangeServer::setDropAfter(std::optional<std::uint64_t> bytes) {
  std::lock_guard lock(mutex_);
  dropAfter_ = bytes;
}

void RangeServer::holdAt(std::uint64_t position) {
  std::lock_guard lock(mutex_);
  holdAt_ = position;
}

void RangeServer::releaseHeld() {
  {
    std::lock_guard lock(mutex_);
    // Cleared first, or a released answer called again for the same bytes would stop at the same
    // position.
    holdAt_.reset();
    released_ = true;
    ++holdGeneration_;
  }
  changed_.notify_all();
}

void RangeServer::abortHeld() {
  {
    std::lock_guard lock(mutex_);
    holdAt_.reset();
    // Makes the woken providers return false, which closes their connections short of the promised
    // length.
    released_ = false;
    ++holdGeneration_;
  }
  changed_.notify_all();
}

bool RangeServer::waitHeld(std::size_t count, double seconds) {
  std::unique_lock lock(mutex_);
  // Counts answers waiting right now, not all that ever were; false means the time ran out.
  return changed_.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return held_ >= count; });
}

std::vector<RangeServer::Answer> RangeServer::answers() const {
  std::lock_guard lock(mutex_);
  return answers_;
}

std::uint64_t RangeServer::bytesSent() const {
  std::lock_guard lock(mutex_);
  std::uint64_t sent = 0;
  for (const auto& answer : answers_) sent += answer.sent;
  return sent;
}

}  // namespace dl_test
