/*
 * Runs the HTTP client against a real server on the loopback interface, which lives on its own
 * thread inside the test process. A test builds a request with get, hands it to send, and turns
 * the main run loop with wait until the completion has filled an Outcome. The server's hit counter
 * tells whether and when a request arrived, and its held-back routes keep a transfer open long
 * enough to time out or be cancelled. Most tests turn the loop a little longer afterwards where a
 * second completion could still slip in.
 */
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/foundation/Http.hpp"
#include "platform/foundation/Json.hpp"
#include "tests/support/AppTest.hpp"

namespace {

using fnd::HttpError;
using fnd::HttpErrorCode;
using fnd::HttpRequest;
using fnd::HttpResponse;

// A loopback server on 127.0.0.1 with a free port. Its routes echo the request, answer a
// chosen status, or hold the answer back until the test lets go of it.
class LoopbackServer {
 public:
  LoopbackServer() {
    // One request per connection, so that no worker of the server sits on an idle connection.
    server_.set_keep_alive_max_count(1);
    server_.Get("/echo", [this](const httplib::Request& req, httplib::Response& res) { echo(req, res); });
    server_.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) { echo(req, res); });
    server_.Put("/echo", [this](const httplib::Request& req, httplib::Response& res) { echo(req, res); });
    // The status comes from the path, so /status/404 answers 404 with the body "body 404"; a 204
    // must not carry a body and gets none.
    server_.Get(R"(/status/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
      ++hits;
      res.status = std::stoi(req.matches[1]);
      res.set_header("X-Zevo-Test", "yes");
      if (res.status != 204) res.set_content("body " + std::string(req.matches[1]), "text/html");
    });
    // Answers only once `gatherCount` requests are at the server together.
    server_.Get("/gather", [this](const httplib::Request& req, httplib::Response& res) {
      ++hits;
      // Each arrival raises the count and wakes those already waiting, so the fourth one frees all
      // four. The count never drops. A request left waiting for 3 seconds gets "alone", which
      // cannot match the index the test expects.
      std::unique_lock lock(mutex_);
      ++gathered_;
      released_.notify_all();
      const bool all =
          released_.wait_for(lock, std::chrono::seconds(3), [&] { return gathered_ >= gatherCount; });
      res.set_content(all ? req.get_param_value("i") : "alone", "text/plain");
    });
    server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      ++hits;
      std::unique_lock lock(mutex_);
      // The wait has an upper bound, so a handler ends even if nobody calls release. Since
      // release_ stays set, later requests to this route are answered at once.
      released_.wait_for(lock, std::chrono::seconds(5), [&] { return release_; });
      res.set_content("late", "text/plain");
    });
    // Binding happens before the thread starts, so the port is fixed by the time url() is used.
    // The constructor then returns only once the server runs.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  // Handlers still held in /slow are let go first; otherwise the join could wait for their 5
  // seconds to pass.
  ~LoopbackServer() {
    release();
    server_.stop();
    thread_.join();
  }

  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  int port() const { return port_; }
  // The flag changes under the mutex, so a handler between testing it and falling asleep cannot
  // miss the wake-up.
  void release() {
    {
      std::lock_guard lock(mutex_);
      release_ = true;
    }
    released_.notify_all();
  }

  // Atomic because handlers raise it on server threads while the test reads it on its own.
  std::atomic<int> hits{0};
  int gatherCount = 4;

 private:
  // Sends back what arrived on the wire. A missing header reads as empty text, and the number of
  // User-Agent headers is reported so that a duplicate shows up.
  void echo(const httplib::Request& req, httplib::Response& res) {
    ++hits;
    fnd::Json out = {{"method", req.method},
                     {"body", req.body},
                     {"userAgent", req.get_header_value("User-Agent")},
                     {"userAgents", req.get_header_value_count("User-Agent")},
                     {"contentLength", req.get_header_value("Content-Length")},
                     {"custom", req.get_header_value("X-Custom")},
                     {"query", req.get_param_value("i")}};
    res.set_content(fnd::json::dump(out), "application/json");
  }

  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  std::condition_variable released_;
  bool release_ = false;
  int gathered_ = 0;
};

// What one request's completion saw, and how often it ran.
struct Outcome {
  // A count rather than a flag, so that a completion running twice is noticed.
  int calls = 0;
  bool onMain = false;
  HttpResponse response;
  HttpError error;
};

class HttpTest : public zt::AppTest {
 protected:
  // The completion writes through a reference, so the Outcome must outlive the transfer or at
  // least its completion.
  fnd::HttpTaskRef send(HttpRequest r, Outcome& out) {
    return fnd::Http::send(std::move(r), [&out](const HttpResponse& res, const HttpError& err) {
      ++out.calls;
      out.onMain = fnd::RunLoop::main().isMainThread();
      out.response = res;
      out.error = err;
    });
  }
  // The timeout is in seconds.
  HttpRequest get(const std::string& url, double timeout = 2) {
    HttpRequest r;
    r.url = url;
    r.timeout = timeout;
    return r;
  }
  // Returns at the first completion or after 5 seconds, so it cannot by itself rule out a second
  // call; tests that care run the loop further.
  bool wait(const Outcome& out) {
    return runUntil([&] { return out.calls > 0; }, 5);
  }

  // GoogleTest builds a new fixture per test, so the hit count and the release flag start fresh
  // each time.
  LoopbackServer server;
};

TEST_F(HttpTest, AnHttpStatusIsAnAnswerNotATransportError) {
  // The 301 is sent without a Location header, so there is no target to follow and the status
  // itself must come through.
  for (int status : {200, 204, 301, 404, 500, 503}) {
    SCOPED_TRACE(status);
    Outcome out;
    send(get(server.url("/status/" + std::to_string(status))), out);
    ASSERT_TRUE(wait(out));
    EXPECT_FALSE(out.error) << out.error.description;
    EXPECT_EQ(out.response.status, status);
    EXPECT_EQ(out.response.body, status == 204 ? "" : "body " + std::to_string(status));
    EXPECT_EQ(out.response.headers["x-zevo-test"], "yes");  // names in lower case
    EXPECT_TRUE(out.onMain);
    EXPECT_EQ(out.calls, 1);
  }
}

TEST_F(HttpTest, SendsTheMethodTheRawBodyAndExactlyOneUserAgent) {
  struct Case {
    std::string method, body, expectedLength;
  };
  // A GET without a body sends no Content-Length, whereas an empty POST still states "0". The form
  // text is 9 bytes long and its plus sign must arrive unencoded.
  for (const Case& c :
       {Case{"GET", "", ""}, Case{"POST", "", "0"}, Case{"POST", "a=1&b=x+y", "9"}, Case{"PUT", "{}", "2"}}) {
    SCOPED_TRACE(c.method + " " + c.body);
    HttpRequest r = get(server.url("/echo?i=7"));
    r.method = c.method;
    r.body = c.body;
    r.userAgent = "x86_64";
    // The User-Agent given here competes with the userAgent field, which must win and be the
    // single one sent.
    r.headers = {{"User-Agent", "another"}, {"X-Custom", "custom value"}};
    Outcome out;
    send(r, out);
    ASSERT_TRUE(wait(out));
    ASSERT_FALSE(out.error) << out.error.description;
    auto echo = fnd::json::parse(out.response.body);
    ASSERT_TRUE(echo.ok()) << out.response.body;
    EXPECT_EQ((*echo)["method"], c.method);
    EXPECT_EQ((*echo)["body"], c.body);
    EXPECT_EQ((*echo)["contentLength"], c.expectedLength);
    EXPECT_EQ((*echo)["userAgent"], "x86_64");
    EXPECT_EQ((*echo)["userAgents"], 1);
    EXPECT_EQ((*echo)["custom"], "custom value");
    EXPECT_EQ((*echo)["query"], "7");
  }
}

TEST_F(HttpTest, TransportFailuresAreErrorsAndBadURLsNeverLeave) {
  int closedPort = 0;
  {
    // The server is destroyed at the end of the block, which leaves a port number with no listener
    // behind it.
    LoopbackServer gone;
    closedPort = gone.port();
  }
  const std::string closed = "http://127.0.0.1:" + std::to_string(closedPort) + "/echo";
  const std::string port = std::to_string(server.port());
  struct Case {
    std::string url;
    HttpErrorCode code;
    std::string text;
  };
  // Several malformed addresses name the port of the running server, so the zero hit count at the
  // end shows that they were refused before any connection.
  const std::vector<Case> cases = {
      {"", HttpErrorCode::BadURL, "unsupported URL"},
      {"not a url", HttpErrorCode::BadURL, "unsupported URL"},
      {"127.0.0.1:" + port + "/echo", HttpErrorCode::BadURL, "unsupported URL"},
      {"ftp://127.0.0.1:" + port + "/echo", HttpErrorCode::BadURL, "unsupported URL"},
      {"file:///etc/passwd", HttpErrorCode::BadURL, "unsupported URL"},
      {"http://", HttpErrorCode::BadURL, "unsupported URL"},
      {closed, HttpErrorCode::CannotConnect, "Could not connect to the server."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    Outcome out;
    send(get(c.url), out);
    EXPECT_EQ(out.calls, 0);  // answered on the main queue, never from inside send
    ASSERT_TRUE(wait(out));
    EXPECT_EQ(out.error.code, c.code);
    EXPECT_EQ(out.error.description, c.text);
    EXPECT_EQ(out.response.status, 0);
    EXPECT_TRUE(out.response.body.empty());
  }
  EXPECT_EQ(server.hits.load(), 0);
}

TEST_F(HttpTest, AHeaderThatWouldAddHeadersIsRefused) {
  HttpRequest r = get(server.url("/echo"));
  // The CR LF would end this header and start another, so the request as a whole is refused
  // instead of being sent with a changed value.
  r.headers = {{"X-Custom", "a\r\nX-Injected: 1"}};
  Outcome out;
  send(r, out);
  ASSERT_TRUE(wait(out));
  EXPECT_EQ(out.error.code, HttpErrorCode::Other);
  EXPECT_EQ(server.hits.load(), 0);
}

TEST_F(HttpTest, ASlowAnswerTimesOutAfterTheRequestsTimeout) {
  Outcome out;
  auto start = std::chrono::steady_clock::now();
  send(get(server.url("/slow"), 0.3), out);
  ASSERT_TRUE(wait(out));
  const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(out.error.code, HttpErrorCode::TimedOut);
  EXPECT_EQ(out.error.description, "The request timed out.");
  // The lower bound allows a little slack under the 0.3 second timeout. The upper bound lies well
  // below the 5 seconds the server holds its answer, so it is the timeout that ended the wait.
  EXPECT_GE(took, 0.25);
  EXPECT_LT(took, 3.0);
  EXPECT_EQ(out.calls, 1);
}

TEST_F(HttpTest, CancelAnswersCancelledOnceAndStopsTheTransfer) {
  Outcome out;
  auto task = send(get(server.url("/slow"), 5), out);
  // Waits until the handler holds the request, so that the cancel meets a transfer that is really
  // open.
  ASSERT_TRUE(runUntil([&] { return server.hits.load() == 1; }, 3));
  EXPECT_FALSE(task->finished());
  task->cancel();
  task->cancel();
  // The task counts as finished right after the cancel, before the loop is turned again to deliver
  // the completion.
  EXPECT_TRUE(task->finished());
  ASSERT_TRUE(wait(out));
  EXPECT_EQ(out.error.code, HttpErrorCode::Cancelled);
  EXPECT_TRUE(out.onMain);
  server.release();  // the server now answers; the cancelled transfer must not call again
  fnd::RunLoop::main().runFor(0.3);
  EXPECT_EQ(out.calls, 1);
}

TEST_F(HttpTest, CancelAllAnswersEveryOpenTransferOnce) {
  Outcome slow, done;
  // This transfer is complete before cancelAll, which must therefore neither call it again nor
  // turn its result into an error.
  send(get(server.url("/status/200")), done);
  ASSERT_TRUE(wait(done));
  send(get(server.url("/slow"), 5), slow);
  fnd::Http::cancelAll();
  ASSERT_TRUE(wait(slow));
  fnd::RunLoop::main().runFor(0.1);
  EXPECT_EQ(slow.error.code, HttpErrorCode::Cancelled);
  EXPECT_EQ(slow.calls, 1);
  EXPECT_EQ(done.calls, 1);
  EXPECT_FALSE(done.error);
}

TEST_F(HttpTest, CancelWinsOverAnAnswerNotYetHandedToTheCaller) {
  Outcome out;
  auto task = send(get(server.url("/echo")), out);
  // The worker gets the answer and queues it, but the main queue does not turn meanwhile.
  for (int i = 0; i < 300 && server.hits.load() == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // Plain sleeps are used because turning the run loop would deliver the answer. The hit is
  // counted before the reply is sent, so this pause gives the reply time to reach the client.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  task->cancel();
  ASSERT_TRUE(wait(out));
  fnd::RunLoop::main().runFor(0.2);
  EXPECT_EQ(out.calls, 1);
  EXPECT_EQ(out.error.code, HttpErrorCode::Cancelled);
  EXPECT_TRUE(out.response.body.empty());
}

TEST_F(HttpTest, CancelAfterTheCompletionRanChangesNothing) {
  Outcome out;
  auto task = send(get(server.url("/status/200")), out);
  ASSERT_TRUE(wait(out));
  EXPECT_TRUE(task->finished());
  task->cancel();
  fnd::RunLoop::main().runFor(0.1);
  EXPECT_EQ(out.calls, 1);
  EXPECT_FALSE(out.error);
  EXPECT_EQ(out.response.status, 200);
}

TEST_F(HttpTest, TransfersRunSideBySideAndEachCompletesOnceWithItsOwnAnswer) {
  // The server answers none of them until all are there: one at a time would time out.
  const int count = server.gatherCount;
  // Sized up front, since the completions hold references to the elements and a growing vector
  // would move them.
  std::vector<Outcome> outs(count);
  // The 5 second timeout outlasts the server's 3 second wait, so transfers that do not overlap
  // show up as a wrong body.
  for (int i = 0; i < count; ++i) send(get(server.url("/gather?i=" + std::to_string(i)), 5), outs[i]);
  ASSERT_TRUE(runUntil(
      [&] {
        for (const auto& o : outs)
          if (o.calls == 0) return false;
        return true;
      },
      5));
  fnd::RunLoop::main().runFor(0.1);
  for (int i = 0; i < count; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(outs[i].calls, 1);
    EXPECT_FALSE(outs[i].error) << outs[i].error.description;
    EXPECT_EQ(outs[i].response.body, std::to_string(i));
  }
}

TEST_F(HttpTest, TheProcessExitsCleanlyWithATransferInFlight) {
  // The threadsafe style runs the test afresh in a new process, so the child has a server thread
  // of its own instead of a fork without one.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Exit code 0 means that the process left normally with the request held at the server, 2 that
  // the request was not seen there exactly once, and 3 that the completion ran during the exit.
  EXPECT_EXIT(
      {
        HttpRequest r = get(server.url("/slow"), 30);
        fnd::Http::send(r, [](const HttpResponse&, const HttpError&) { std::_Exit(3); });
        for (int i = 0; i < 300 && server.hits.load() == 0; ++i)
          std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::exit(server.hits.load() == 1 ? 0 : 2);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
