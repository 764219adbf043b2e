// The request journal: stand-ins in two processes append to one file at once, and every request
// can be read back from it whole, as it was sent, before its answer arrives.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <thread>

#include "platform/foundation/Files.hpp"
#include "platform/foundation/Json.hpp"
#include "tests/support/AppTest.hpp"
#include "tools/standin/RequestJournal.hpp"
#include "tools/standin/StandinServer.hpp"

// POSIX leaves this declaration to the program. posix_spawn gets it below, so the child also sees
// the journal variable set by the test.
extern char** environ;

namespace standin_test {
namespace {

namespace fs = std::filesystem;

// Sets ZEVO_STANDIN_JOURNAL for the test's span (and the processes it starts).
class JournalVariable {
 public:
  explicit JournalVariable(const fs::path& file) { ::setenv(standin::RequestJournal::kVariable, file.c_str(), 1); }
  ~JournalVariable() { ::unsetenv(standin::RequestJournal::kVariable); }
};

// The stand-in program in a process of its own, on a free port.
class StandinProcess {
 public:
  StandinProcess() {
    int fds[2];
    // The close-on-exec flag keeps the child from inheriting the two pipe ends; its standard
    // output is a copy made by dup2, which does not carry the flag. If anything fails here, port_
    // stays 0, and that is how a test notices.
    if (::pipe2(fds, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // argv wants writable characters, so the arguments live in local strings that last until the
    // spawn returns. Port "0" asks the program for a free port.
    std::string program = STANDIN_PROGRAM_PATH, portOption = "--port", port = "0";
    char* argv[] = {program.data(), portOption.data(), port.data(), nullptr};
    // After a failed spawn the value of pid_ cannot be relied on; 0 tells stop() that there is no
    // process.
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    // It prints "zevo-standin listening on 127.0.0.1:PORT" once it serves.
    if (FILE* out = ::fdopen(fds[0], "r")) {
      // The read waits until the program reports its port. As the parent has closed its own write
      // end, a program that dies silently brings an end of file here and not an endless wait.
      char line[256] = {};
      if (std::fgets(line, sizeof line, out)) {
        if (const char* colon = std::strrchr(line, ':')) port_ = std::atoi(colon + 1);
      }
      std::fclose(out);
    } else {
      ::close(fds[0]);
    }
  }
  // Covers tests that end early on a failed assertion. After an explicit stop() this does nothing,
  // as pid_ is 0 by then.
  ~StandinProcess() { stop(); }

  int port() const { return port_; }
  // Stops it as a person would (SIGTERM); true when it ended well.
  bool stop() {
    // Also keeps kill() from being called with 0, which would signal the whole process group of
    // the test.
    if (pid_ <= 0) return false;
    ::kill(pid_, SIGTERM);
    int status = 0;
    // Waiting also removes the ended child from the process table. A program killed by the signal
    // itself does not count as ended well: it has to catch SIGTERM and exit with 0.
    const bool ended = ::waitpid(pid_, &status, 0) == pid_;
    pid_ = 0;
    return ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

 private:
  pid_t pid_ = 0;
  int port_ = 0;
};

struct SentRequest {
  std::string method, path, query, body;
  std::map<std::string, std::string> headers;  // the journal's headers, as sent
};

// Request `id`: a file with a byte range, a form in UTF-8, or many bytes that are not UTF-8.
SentRequest requestNumber(int id) {
  // The request follows from its id alone, so the reader of the journal can build it again and
  // compare, with nothing shared with the sending threads. The tag in the query carries the id
  // into the journal.
  const std::string tag = "id=" + std::to_string(id);
  switch (id % 3) {
    case 0:
      return {"GET", standin::StandinServer::kSampleVideoPath, tag + "&name=%E7%89%87", "",
              {{"User-Agent", "journal-test/1"}, {"Range", "bytes=0-99"}, {"If-Range", "\"v1\""}}};
    case 1:
      // The length differs with the id, so a body written under the wrong request would not match.
      // The padding keeps the form below the size refused with 413 in the next test.
      return {"POST", "/cpms/Internet", "ac=user&f=info&" + tag,
              "名字=张三&" + tag + "&pad=" + std::string(6000 + id, 'x'),
              {{"User-Agent", "journal-test/1"}, {"Content-Type", "application/x-www-form-urlencoded"}}};
    default:
      // The explicit length of 4 is needed because the bytes include a null, at which a plain
      // literal would end.
      return {"POST", "/cpms/Live", tag, std::string("\xff\xfe\x00\x01", 4) + tag + std::string(40000 + id, '\x80'),
              {{"User-Agent", "journal-test/1"}, {"Content-Type", "application/octet-stream"}}};
  }
}

double secondsNow() {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

TEST(RequestJournal, TwoProcessesWriteEveryRequestWholeIntoOneFile) {
  const fs::path dir = zt::makeTempDir("standin-journal");
  const fs::path file = dir / "requests.jsonl";
  JournalVariable variable(file);

  standin::StandinServer inside(standin::Settings{"journal-app", "journal-secret", "|"}, dir);
  auto started = inside.start(0);
  ASSERT_TRUE(started) << started.error().message;
  StandinProcess outside;
  ASSERT_GT(outside.port(), 0) << "the stand-in program did not start";
  const int ports[] = {inside.port(), outside.port()};

  constexpr int kThreads = 4, kEach = 30;
  const double begun = secondsNow();
  std::vector<std::thread> senders;
  std::vector<int> answered(kThreads, 0);
  for (int t = 0; t < kThreads; ++t) {
    // `t` is copied because the loop goes on changing it while the threads run. Each thread counts
    // in its own element of `answered`, so no lock is needed, and the counts are read after the
    // joins.
    senders.emplace_back([&, t] {
      httplib::Client clients[] = {httplib::Client("127.0.0.1", ports[0]), httplib::Client("127.0.0.1", ports[1])};
      for (int i = 0; i < kEach; ++i) {
        // Ids run from 0 to 119 without repeats: thread 2, round 5 sends 2 * 30 + 5 = 65. The
        // server is chosen by id % 2 and the kind of request by id % 3, so both servers get all
        // three kinds.
        const int id = t * kEach + i;
        const SentRequest sent = requestNumber(id);
        httplib::Client& client = clients[id % 2];
        httplib::Headers headers;
        for (const auto& [name, value] : sent.headers) {
          // Post takes the content type as an argument of its own; leaving it in the headers too
          // would send it twice.
          if (name != "Content-Type") headers.emplace(name, value);
        }
        const std::string target = sent.path + "?" + sent.query;
        auto res = sent.method == "GET"
                       ? client.Get(target.c_str(), headers)
                       : client.Post(target.c_str(), headers, sent.body, sent.headers.at("Content-Type").c_str());
        if (res) ++answered[t];
      }
    });
  }
  for (auto& sender : senders) sender.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(answered[t], kEach) << "sender " << t;
  const double ended = secondsNow();

  // Read while both still serve: each line is written before its answer goes out.
  std::ifstream in(file, std::ios::binary);
  std::map<int, int> seen;
  std::string line;
  int lines = 0;
  while (std::getline(in, line)) {
    ++lines;
    // Lines from the two processes that ran into each other would fail to parse here.
    auto entry = fnd::json::parse(line);
    ASSERT_TRUE(entry) << "line " << lines << " is not one JSON object: " << line.substr(0, 200);
    const std::string query = fnd::json::string(*entry, "query").value_or("");
    // The number begins three characters after the mark, and atoi stops at the "&" that may
    // follow: "id=3&name=..." gives 3.
    const std::size_t mark = query.rfind("id=");
    ASSERT_NE(mark, std::string::npos) << line.substr(0, 200);
    const int id = std::atoi(query.c_str() + mark + 3);
    ++seen[id];
    const SentRequest sent = requestNumber(id);
    SCOPED_TRACE("request " + std::to_string(id));
    EXPECT_EQ(fnd::json::string(*entry, "method"), sent.method);
    EXPECT_EQ(fnd::json::string(*entry, "path"), sent.path);
    EXPECT_EQ(query, sent.query);
    // A body that is not UTF-8 cannot stand in a JSON string, so it is expected in base64 under
    // "body64", and an entry has one of the two fields, not both.
    if (id % 3 == 2) {
      EXPECT_FALSE(entry->contains("body"));
      auto bytes = fnd::base64Decode(fnd::json::string(*entry, "body64").value_or(""));
      ASSERT_TRUE(bytes);
      EXPECT_EQ(*bytes, sent.body);
    } else {
      EXPECT_FALSE(entry->contains("body64"));
      EXPECT_EQ(fnd::json::string(*entry, "body"), sent.body);
    }
    const fnd::Json* headers = fnd::json::object(*entry, "headers");
    ASSERT_NE(headers, nullptr);
    std::map<std::string, std::string> written;
    for (const auto& [name, value] : headers->items()) written[name] = value.get<std::string>();
    // The maps must be equal, so the journal may not add headers the test did not choose, such as
    // Host.
    EXPECT_EQ(written, sent.headers);
    const double at = fnd::json::number(*entry, "at").value_or(0);
    // A second of slack on both sides allows for rounding and small clock steps.
    EXPECT_GE(at, begun - 1);
    EXPECT_LE(at, ended + 1);
  }
  EXPECT_EQ(lines, kThreads * kEach);
  // The line count alone would miss one request lost and another written twice; the count of
  // distinct ids shows that.
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(kThreads * kEach)) << "each request once";
  for (const auto& [id, count] : seen) EXPECT_EQ(count, 1) << "request " << id;

  EXPECT_TRUE(outside.stop());
  inside.stop();
  fs::remove_all(dir);
}

TEST(RequestJournal, AFormTheHttpLayerRefusesIsWrittenDownToo) {
  const fs::path dir = zt::makeTempDir("standin-journal-refused");
  JournalVariable variable(dir / "requests.jsonl");
  standin::StandinServer server(standin::Settings{"journal-app", "journal-secret", "|"}, dir);
  ASSERT_TRUE(server.start(0));
  const std::string form = "a=1&pad=" + std::string(9000, 'y');
  httplib::Client client("127.0.0.1", server.port());
  auto refused = client.Post("/cpms/Internet?ac=user&f=info", form, "application/x-www-form-urlencoded");
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->status, 413);
  // The file does not exist, but the request still counts: the journal records what was asked,
  // whatever the answer.
  auto served = client.Get("/media/none.png?after=1");
  ASSERT_TRUE(served);
  // Stopped before the journal is read, because the refused form may be written after its answer
  // has reached the client.
  server.stop();

  std::ifstream in(dir / "requests.jsonl", std::ios::binary);
  std::vector<fnd::Json> entries;
  for (std::string line; std::getline(in, line);) {
    auto entry = fnd::json::parse(line);
    ASSERT_TRUE(entry) << line.substr(0, 200);
    entries.push_back(*entry);
  }
  // The refused form is written down once the library has answered it, so the next request,
  // served on its own connection and thread, may come first in the file.
  ASSERT_EQ(entries.size(), 2u);
  // The order of the two entries is open, so they are told apart by their query.
  const bool refusedFirst = fnd::json::string(entries[0], "query") == "ac=user&f=info";
  const fnd::Json& refusedEntry = entries[refusedFirst ? 0 : 1];
  const fnd::Json& servedEntry = entries[refusedFirst ? 1 : 0];
  EXPECT_EQ(fnd::json::string(refusedEntry, "query"), "ac=user&f=info");
  EXPECT_EQ(fnd::json::string(refusedEntry, "body"), form);
  EXPECT_EQ(fnd::json::string(servedEntry, "query"), "after=1") << "the next request is written down once";
  fs::remove_all(dir);
}

TEST(RequestJournal, AJournalThatCannotBeOpenedKeepsTheStandinFromStarting) {
  const fs::path dir = zt::makeTempDir("standin-journal-missing");
  // The folder is missing, so the journal file cannot be created in it.
  JournalVariable variable(dir / "no-such-folder" / "requests.jsonl");
  standin::StandinServer server(standin::Settings{"journal-app", "journal-secret", "|"}, dir);
  auto started = server.start(0);
  ASSERT_FALSE(started);
  EXPECT_NE(started.error().message.find("no-such-folder"), std::string::npos) << started.error().message;
  EXPECT_FALSE(server.running());
  fs::remove_all(dir);
}

}  // namespace
}  // namespace standin_test
