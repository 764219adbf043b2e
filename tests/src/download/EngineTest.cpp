// The resumable transfer on its own: what it asks for, what it writes, what it reports.
#include <gtest/gtest.h>

#include <fstream>

#include "src/download/BreakpointsDownLoadOperation.hpp"
#include "src/download/DownloadEngine.hpp"
#include "tests/src/download/DownloadTest.hpp"
#include "tests/src/download/RangeServer.hpp"
#include "tests/support/AppTest.hpp"

namespace dl_test {
namespace {


struct Seen {
  std::vector<double> progress;
  std::vector<double> sizes;
  int completions = 0;
  std::vector<ServiceError> errors;
  bool ended() const { return completions > 0 || !errors.empty(); }
};

class EngineTest : public zt::AppTest {
 protected:
  void SetUp() override {
    zt::AppTest::SetUp();
    engine = std::make_unique<DownloadEngine>();
    temp = home() / "part.temp";
    final = home() / "whole.3gp";
  }
  void TearDown() override {
    engine.reset();
    zt::AppTest::TearDown();
  }

  std::shared_ptr<BreakpointsDownLoadOperation> start(const std::string& url, Seen& seen) {
    auto operation =
        BreakpointsDownLoadOperation::operationWithURLString(url, std::nullopt, "GET", temp, final, false);
    if (!operation) return nullptr;
    operation->onDownloadProgressChanged([&seen](double p) { seen.progress.push_back(p); });
    operation->onTotalSizeChanged([&seen](double t) { seen.sizes.push_back(t); });
    operation->addCompletionHandler([&seen] { ++seen.completions; });
    operation->addErrorHandler([&seen](const ServiceError& e) { seen.errors.push_back(e); });
    engine->enqueueOperation(operation);
    return operation;
  }

  void writeTemp(const std::string& bytes) { std::ofstream(temp, std::ios::binary) << bytes; }

  std::unique_ptr<DownloadEngine> engine;
  fs::path temp, final;
};

TEST_F(EngineTest, AFreshTransferWritesTheFileAndReportsProgressUpToOne) {
  RangeServer server(makeBody(kSize));
  Seen seen;
  auto operation = start(server.url(), seen);
  ASSERT_TRUE(operation);
  ASSERT_TRUE(runUntil([&] { return seen.ended(); }));

  EXPECT_EQ(seen.completions, 1);
  EXPECT_TRUE(seen.errors.empty());
  EXPECT_TRUE(readAll(temp) == server.body());
  ASSERT_FALSE(seen.progress.empty());
  EXPECT_TRUE(std::is_sorted(seen.progress.begin(), seen.progress.end()));
  EXPECT_DOUBLE_EQ(seen.progress.back(), 1.0);
  for (double total : seen.sizes) EXPECT_DOUBLE_EQ(total, static_cast<double>(kSize));
  auto answers = server.answers();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].range, "") << "no temporary file, no Range";
  EXPECT_EQ(answers[0].userAgent, "Zevo/2.0.0.1");
  EXPECT_EQ(operation->receivedBytes(), kSize);
}

TEST_F(EngineTest, ATemporaryFileIsContinuedFromItsSize) {
  struct Case {
    const char* name;
    std::size_t partial;
    bool serverIgnoresRange;
    const char* range;
    int status;
    std::uint64_t sent;  // body bytes of the answer
    double firstProgressAtLeast;
  };
  const Case cases[] = {
      {"resumed at 30 %", 314572, false, "bytes=314572-", 206, kSize - 314572, 314572.0 / kSize},
      {"empty temporary file", 0, false, "bytes=0-", 206, kSize, 0},
      // The server sends the whole file instead of the rest: the transfer starts over.
      {"range answered with 200", 314572, true, "bytes=314572-", 200, kSize, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RangeServer server(makeBody(kSize));
    server.setIgnoreRange(c.serverIgnoresRange);
    writeTemp(server.body().substr(0, c.partial));
    Seen seen;
    ASSERT_TRUE(start(server.url(), seen));
    ASSERT_TRUE(runUntil([&] { return seen.ended(); }));

    EXPECT_EQ(seen.completions, 1);
    EXPECT_EQ(sizeOf(temp), kSize);
    EXPECT_TRUE(readAll(temp) == server.body()) << "the file is the original, byte for byte";
    auto answers = server.answers();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].range, c.range);
    EXPECT_EQ(answers[0].status, c.status);
    EXPECT_EQ(answers[0].sent, c.sent);
    ASSERT_FALSE(seen.progress.empty());
    EXPECT_GE(seen.progress.front(), c.firstProgressAtLeast);
    EXPECT_DOUBLE_EQ(seen.progress.back(), 1.0);
    EXPECT_DOUBLE_EQ(seen.sizes.back(), static_cast<double>(kSize));
    fs::remove(temp);
  }
}

TEST_F(EngineTest, FailuresReachTheErrorHandlersAndLeaveTheReceivedBytesIntact) {
  struct Case {
    const char* name;
    std::optional<int> status;
    std::optional<std::uint64_t> dropAfter;
    bool closedPort;
    std::optional<rlim_t> fileLimit;  // a full disk
    const char* domain;
    long long code;
    std::size_t tempSizeAfter;  // the 1000 bytes there before, plus what came in
  };
  const Case cases[] = {
      {"404", 404, std::nullopt, false, std::nullopt, "ZEVOHTTPErrorDomain", 404, 1000},
      {"500", 500, std::nullopt, false, std::nullopt, "ZEVOHTTPErrorDomain", 500, 1000},
      {"connection dropped midway", std::nullopt, 200000, false, std::nullopt, "ZEVOURLErrorDomain", -1005,
       201000},
      {"nothing listening", std::nullopt, std::nullopt, true, std::nullopt, "ZEVOURLErrorDomain", -1004,
       1000},
      {"disk full midway", std::nullopt, std::nullopt, false, 201000, "ZEVOFileErrorDomain", EFBIG, 201000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string url;
    auto server = std::make_unique<RangeServer>(makeBody(kSize));
    server->setStatus(c.status);
    server->setDropAfter(c.dropAfter);
    url = server->url();
    if (c.closedPort) server.reset();
    const std::string body = makeBody(kSize);
    writeTemp(body.substr(0, 1000));
    Seen seen;
    std::optional<FileSizeLimit> limit;
    if (c.fileLimit) limit.emplace(*c.fileLimit);
    ASSERT_TRUE(start(url, seen));
    ASSERT_TRUE(runUntil([&] { return seen.ended(); }));
    limit.reset();

    EXPECT_EQ(seen.completions, 0);
    ASSERT_EQ(seen.errors.size(), 1u);
    EXPECT_EQ(seen.errors[0].domain, c.domain);
    EXPECT_EQ(seen.errors[0].code, c.code);
    EXPECT_TRUE(readAll(temp) == body.substr(0, c.tempSizeAfter)) << "no error page in the file";
    fs::remove(temp);
  }
}

TEST_F(EngineTest, ACancelledTransferWritesNothingMoreAndCallsNoHandler) {
  RangeServer server(makeBody(kSize));
  server.holdAt(300000);
  Seen seen;
  auto operation = start(server.url(), seen);
  ASSERT_TRUE(server.waitHeld(1));
  ASSERT_TRUE(runUntil([&] { return sizeOf(temp) == 300000; }));
  // Progress reports may still be queued for the main thread: none of them may run now.
  operation->cancel();
  auto reportsAtCancel = seen.progress.size() + seen.sizes.size();
  server.abortHeld();
  fnd::RunLoop::main().runFor(0.3);

  EXPECT_TRUE(operation->isFinished());
  EXPECT_EQ(seen.progress.size() + seen.sizes.size(), reportsAtCancel);
  EXPECT_EQ(seen.completions, 0);
  EXPECT_TRUE(seen.errors.empty());
  EXPECT_TRUE(readAll(temp) == server.body().substr(0, 300000));
}

TEST_F(EngineTest, MakingAnOperationFromTheTwoFiles) {
  struct Case {
    const char* name;
    bool tempThere, finalThere, rewrite;
    bool made, tempAfter, finalAfter;
  };
  const Case cases[] = {
      {"nothing yet", false, false, false, true, false, false},
      {"finished file there", false, true, false, false, false, true},
      {"rewrite drops the temporary file first", true, true, true, false, false, true},
      {"rewrite without a temporary file drops the finished one", false, true, true, true, false, false},
      {"temporary file kept", true, false, false, true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.tempThere) writeTemp("12345");
    if (c.finalThere) std::ofstream(final) << "done";
    auto operation = BreakpointsDownLoadOperation::operationWithURLString(
        "http://127.0.0.1:9/x", std::nullopt, "GET", temp, final, c.rewrite);
    EXPECT_EQ(operation != nullptr, c.made);
    EXPECT_EQ(fs::exists(temp), c.tempAfter);
    EXPECT_EQ(fs::exists(final), c.finalAfter);
    if (operation) {
      EXPECT_EQ(operation->headers().count("Range"), c.tempAfter ? 1u : 0u);
      if (c.tempAfter) {
        EXPECT_EQ(operation->headers().at("Range"), "bytes=5-");
      }
    }
    fs::remove(temp);
    fs::remove(final);
  }
}

}  // namespace
}  // namespace dl_test
