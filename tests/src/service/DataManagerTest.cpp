/*
 * Drives the shared request manager against a loopback HTTP server and checks which requests go
 * out, in what order, and what their finish blocks receive. A test hands requests over, waits for
 * arrivals with server.waitFor, releases held paths, runs until the blocks have filled answers,
 * and then asserts. Requests handed over in one-by-one mode sit in requestColection, those handed
 * over in immediate mode in cacheRequests. The manager outlives a test, so the fixture resets its
 * requests, mode and time-out on both sides.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/Device.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "src/service/ZEVO_DataManager.hpp"
#include "tests/src/service/LoopbackServer.hpp"
#include "tests/support/AppTest.hpp"

namespace {

// One call of a finish block. A transport failure gives an error without a body, so both parts are
// optional, and an entry's place in answers shows the order of the calls.
struct Answer {
  std::string name;
  std::optional<std::string> body;
  std::optional<ServiceError> error;
};

class DataManagerTest : public zt::AppTest {
 protected:
  // The manager is shared by the whole process, so requests left by an earlier test are dropped
  // before this one starts counting.
  void SetUp() override {
    zt::AppTest::SetUp();
    manager().cancelAllRequest();
    manager().setTimeOut(5);
    manager().setLaodRequestOneByOne(false);
  }
  // Mode and time-out go back to the values SetUp uses, because other suites share the same
  // manager.
  void TearDown() override {
    manager().cancelAllRequest();
    manager().setLaodRequestOneByOne(false);
    manager().setTimeOut(5);
    zt::AppTest::TearDown();
  }

  static ZEVO_DataManager& manager() { return ZEVO_DataManager::sharedDataManager(); }
  std::string url(const std::string& pathAndQuery) const { return server.base() + pathAndQuery; }
  // The returned block captures this, so a test has to let its requests answer or be dropped
  // before the fixture goes away.
  ServiceFinishBlock record(const std::string& name) {
    return [this, name](const std::optional<std::string>& body, const std::optional<ServiceError>& error) {
      answers.push_back({name, body, error});
    };
  }
  // Counts the calls instead of looking for one, so a block that is called twice shows up as 2.
  int answered(const std::string& name) const {
    int n = 0;
    for (auto& a : answers) n += a.name == name;
    return n;
  }
  // Gives the first answer of that name, or null. The pointer leads into the vector, so it may
  // dangle as soon as another answer is appended.
  const Answer* answer(const std::string& name) const {
    for (auto& a : answers)
      if (a.name == name) return &a;
    return nullptr;
  }

  st::LoopbackServer server;
  std::vector<Answer> answers;
};

// The blocks note the head of the queue at the moment they are called. When request 1 answers, the
// head is already n=2 and started, so the manager takes the finished request off and starts the
// next before it calls the block. After the fourth nothing is left, hence the empty string at the
// end.
TEST_F(DataManagerTest, OneByOneSendsInOrderAndStartsTheNextBeforeTheCallerHearsBack) {
  server.on("/q", [](const httplib::Request&, httplib::Response& res) {
    // Staying in the handler for 30 ms gives a second request time to overlap, so maxInside()
    // would show 2 if the queue sent two at once.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    res.set_content("{\"code\":0}", "application/json");
  });
  manager().setLaodRequestOneByOne(true);
  std::vector<std::string> headWhenAnswered;
  for (int n = 1; n <= 4; ++n) {
    // n is copied because the loop variable is gone when the block runs; the vectors taken by
    // reference outlive the wait below.
    auto block = [&, n](const std::optional<std::string>& body, const std::optional<ServiceError>& error) {
      answers.push_back({std::to_string(n), body, error});
      const auto& queue = manager().requestColection();
      headWhenAnswered.push_back(
          queue.empty() ? "" : queue.front()->url() + (queue.front()->started() ? " started" : ""));
    };
    ASSERT_TRUE(manager().getDataWithFinishBlock(block, url("/q?n=" + std::to_string(n))).ok());
  }
  // The head stays in the queue while it is being sent, so the count is 4 and not 3.
  EXPECT_EQ(manager().requestColection().size(), 4u);
  ASSERT_TRUE(runUntil([&] { return answers.size() == 4; }));

  std::vector<std::string> order;
  for (auto& r : server.seen("/q")) order.push_back(r.param("n"));
  EXPECT_EQ(order, (std::vector<std::string>{"1", "2", "3", "4"}));
  EXPECT_EQ(server.maxInside(), 1);
  EXPECT_EQ(headWhenAnswered,
            (std::vector<std::string>{url("/q?n=2") + " started", url("/q?n=3") + " started",
                                      url("/q?n=4") + " started", ""}));
  for (auto& a : answers) EXPECT_FALSE(a.error) << a.name;
}

TEST_F(DataManagerTest, ImmediateModeSendsAtOnceAndTheIndicatorGoesOffAtTheFirstCompletion) {
  // A hold goes by the path without its query, so this one catches both n=1 and n=2.
  server.hold("/slow");
  manager().getDataWithFinishBlock(record("fast"), url("/fast"));
  manager().getDataWithFinishBlock(record("slow1"), url("/slow?n=1"));
  manager().getDataWithFinishBlock(record("slow2"), url("/slow?n=2"));
  EXPECT_TRUE(ZEVO_DataRequestBase::netWorkActivityIndicatorVisible());
  EXPECT_EQ(manager().cacheRequests().size(), 3u);
  // With both slow requests known to be inside the server, maxInside() is at least 2 whatever the
  // timing of the fast one.
  ASSERT_TRUE(server.waitFor("/slow", 2));
  ASSERT_TRUE(runUntil([&] { return answered("fast") == 1; }));
  // Two requests are still held here: the indicator is switched off by a completion and does not
  // count open requests.
  EXPECT_FALSE(ZEVO_DataRequestBase::netWorkActivityIndicatorVisible());
  EXPECT_EQ(manager().cacheRequests().size(), 2u);

  server.release("/slow");
  ASSERT_TRUE(runUntil([&] { return answers.size() == 3; }));
  // The fast request may have overlapped the two slow ones, so 3 is as good as 2.
  EXPECT_GE(server.maxInside(), 2);
  EXPECT_TRUE(manager().cacheRequests().empty());
}

// A is in the server and B and C wait behind it when everything is cancelled. A still answers
// once, B and C disappear without a call, and D, handed to the emptied queue, must be sent exactly
// once even though A's completion comes in while D is the head.
TEST_F(DataManagerTest, CancelDropsWaitingRequestsAndNeverSendsOneTwice) {
  manager().setLaodRequestOneByOne(true);
  server.hold("/a");
  server.hold("/d");
  manager().getDataWithFinishBlock(record("A"), url("/a"));
  manager().getDataWithFinishBlock(record("B"), url("/b"));
  manager().getDataWithFinishBlock(record("C"), url("/c"));
  // A has to be in flight before the cancel; otherwise it might be dropped like B and C.
  ASSERT_TRUE(server.waitFor("/a", 1));

  // Capturing starts after the hand-overs, so only what the cancel itself prints is compared.
  testing::internal::CaptureStderr();
  manager().cancelAllRequest();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "end--------------------\n");
  EXPECT_TRUE(manager().requestColection().empty());

  // Handed over while A is still in flight: the emptied queue starts it at once.
  manager().getDataWithFinishBlock(record("D"), url("/d"));
  ASSERT_TRUE(server.waitFor("/d", 1));
  server.release("/a");
  ASSERT_TRUE(runUntil([&] { return answered("A") == 1; }));
  // A wrong second send cannot be waited for with a condition, so the loop is given 0.3 s in which
  // it would show.
  fnd::RunLoop::main().runFor(0.3);
  EXPECT_EQ(server.seen("/d").size(), 1u) << "A's completion must not start D again";

  server.release("/d");
  ASSERT_TRUE(runUntil([&] { return answered("D") == 1; }));
  // E shows that the queue still accepts and finishes work after the cancel and the late
  // completion of A.
  manager().getDataWithFinishBlock(record("E"), url("/e"));
  ASSERT_TRUE(runUntil([&] { return answered("E") == 1; }));
  fnd::RunLoop::main().runFor(0.2);

  EXPECT_EQ(answered("A"), 1);
  EXPECT_EQ(answered("D"), 1);
  EXPECT_EQ(answered("B") + answered("C"), 0);
  EXPECT_TRUE(server.seen("/b").empty());
  EXPECT_TRUE(server.seen("/c").empty());
  EXPECT_EQ(server.seen("/d").size(), 1u);
  EXPECT_EQ(server.maxInside(), 2);  // A and D, the one overlap that cancelling allows
}

// A request takes the manager's time-out at the moment it is handed over: the first keeps its 5 s
// after setTimeOut(30), and the second gets 30 s.
TEST_F(DataManagerTest, RequestsTakeTheTimeOutOfTheirHandOver) {
  manager().getDataWithFinishBlock(record("first"), url("/x"));
  ASSERT_EQ(manager().cacheRequests().size(), 1u);
  EXPECT_FLOAT_EQ(manager().cacheRequests().front()->timeOut(), 5.0f);

  manager().setTimeOut(30);
  manager().setLaodRequestOneByOne(true);
  manager().getDataWithFinishBlock(record("second"), url("/x"));
  ASSERT_EQ(manager().requestColection().size(), 1u);
  EXPECT_FLOAT_EQ(manager().requestColection().front()->timeOut(), 30.0f);
  // The first request stays in the immediate list after the switch to one-by-one, since the mode
  // only decides where later requests go.
  EXPECT_FLOAT_EQ(manager().cacheRequests().front()->timeOut(), 5.0f);
  ASSERT_TRUE(runUntil([&] { return answers.size() == 2; }));

  // A stuck request holds the queue only until its time-out.
  manager().setRequetTimeOut(0.3f);
  // The hold is lifted only at the end of the test, so "next" can be sent only if "stuck" gives up
  // its place after 0.3 s.
  server.hold("/stuck");
  manager().getDataWithFinishBlock(record("stuck"), url("/stuck"));
  manager().getDataWithFinishBlock(record("next"), url("/next"));
  ASSERT_TRUE(runUntil([&] { return answered("next") == 1; }));
  // No further answer is appended after this, so the pointer stays valid for the checks below.
  const Answer* stuck = answer("stuck");
  ASSERT_TRUE(stuck);
  EXPECT_FALSE(stuck->body);
  ASSERT_TRUE(stuck->error);
  // The time-out reaches the block as an ordinary error with this code.
  EXPECT_EQ(stuck->error->code, -1001);
  EXPECT_FALSE(answer("next")->error);
  server.release("/stuck");
}

// Over http without post values the method argument decides. The third call names no method and
// carries post values, and it goes out as a POST.
TEST_F(DataManagerTest, MethodAndBodyFollowTheSchemeAndThePostValues) {
  manager().getDataWithFinishBlock(record("get"), url("/m?ac=a&n=1"), std::nullopt, "GET");
  manager().getDataWithFinishBlock(record("post-empty"), url("/m?ac=a&n=2"), std::nullopt, "POST");
  manager().getDataWithFinishBlock(record("post"), url("/m?ac=a&n=3"),
                                   ServiceParams{{"receipt", "a+b/c="}, {"x", "1&2"}});
  ASSERT_TRUE(runUntil([&] { return answers.size() == 3; }));
  auto seen = server.seen("/m");
  ASSERT_EQ(seen.size(), 3u);
  // Requests sent at once may arrive in any order, so they are looked up by their n and not by
  // position.
  std::map<std::string, st::SeenRequest> byN;
  for (auto& r : seen) byN[r.param("n")] = r;
  EXPECT_EQ(byN["1"].method, "GET");
  EXPECT_EQ(byN["1"].body, "");
  EXPECT_EQ(byN["2"].method, "POST");
  EXPECT_EQ(byN["2"].body, "");
  EXPECT_EQ(byN["3"].method, "POST");
  // A form body: "+", "/", "=" and "&" of a value are escaped, so no field is added or changed.
  EXPECT_EQ(byN["3"].body, "receipt=a%2Bb%2Fc%3D&x=1%262");
  // Decoding gives the value back: "a%2Bb%2Fc%3D" becomes "a+b/c=". An unescaped plus would have
  // been read as a space.
  EXPECT_EQ(byN["3"].param("receipt"), "a+b/c=");
  EXPECT_EQ(byN["3"].param("x"), "1&2");
  // The post values travel in the body alone; the query stays as the caller wrote it.
  EXPECT_EQ(byN["3"].target, "/m?ac=a&n=3");
  for (auto& r : seen) EXPECT_EQ(r.userAgent, fnd::Device::machine());

  // https: a GET goes out as a POST with the query untouched (the loopback server speaks no
  // TLS, so the transfer itself fails).
  manager().getDataWithFinishBlock(record("https"),
                                   "https://127.0.0.1:" + std::to_string(server.port()) + "/m?ac=a&n=4",
                                   std::nullopt, "GET");
  // Checked before the loop runs again, while the request is still listed and can be inspected.
  ASSERT_EQ(manager().cacheRequests().size(), 1u);
  auto request = manager().cacheRequests().front();
  EXPECT_EQ(request->httpMethod(), "POST");
  EXPECT_EQ(request->url(), "https://127.0.0.1:" + std::to_string(server.port()) + "/m?ac=a&n=4");
  ASSERT_TRUE(runUntil([&] { return answered("https") == 1; }));
  EXPECT_TRUE(answer("https")->error);
}

// A 404 and a 500 reach the block with their body and no error. Only the connection that cannot be
// made gives an error and no body.
TEST_F(DataManagerTest, StatusCodesAreAnswersAndOnlyTransportFailuresAreErrors) {
  server.on("/missing", [](const httplib::Request&, httplib::Response& res) {
    res.status = 404;
    res.set_content("<html>not found</html>", "text/html");
  });
  server.on("/broken", [](const httplib::Request&, httplib::Response& res) {
    res.status = 500;
    res.set_content("oops", "text/plain");
  });
  manager().getDataWithFinishBlock(record("404"), url("/missing"));
  manager().getDataWithFinishBlock(record("500"), url("/broken"));
  // Nothing is expected to listen on port 1 of the loopback address, so the connection is refused.
  manager().getDataWithFinishBlock(record("refused"), "http://127.0.0.1:1/x");
  ASSERT_TRUE(runUntil([&] { return answers.size() == 3; }));
  EXPECT_EQ(answer("404")->body, "<html>not found</html>");
  EXPECT_FALSE(answer("404")->error);
  EXPECT_EQ(answer("500")->body, "oops");
  EXPECT_FALSE(answer("500")->error);
  EXPECT_FALSE(answer("refused")->body);
  ASSERT_TRUE(answer("refused")->error);
  EXPECT_EQ(answer("refused")->error->code, -1004);
}

TEST_F(DataManagerTest, ARequestThatCannotStartIsAnsweredWithCodeOneAndTheQueueGoesOn) {
  // Immediate mode: answered at once, kept nowhere.
  manager().getDataWithFinishBlock(record("bad-now"), url("/b?q=a b"));
  // There is no wait before this check: the space in the query stops the request from starting,
  // and the block has been called before the hand-over returns.
  ASSERT_EQ(answers.size(), 1u);
  ASSERT_TRUE(answers[0].error);
  EXPECT_EQ(answers[0].error->code, 1);
  EXPECT_TRUE(manager().cacheRequests().empty());

  // A URL that does not normalise is refused to the caller; its block is not called.
  EXPECT_FALSE(manager().getDataWithFinishBlock(record("no-scheme"), "Internet?ac=1").ok());
  EXPECT_EQ(answered("no-scheme"), 0);

  manager().setLaodRequestOneByOne(true);
  server.hold("/a");
  manager().getDataWithFinishBlock(record("A"), url("/a"));
  // "bad" stands between A and C in the queue. If its failure left it at the head, C would never
  // be sent and the wait below would run out.
  manager().getDataWithFinishBlock(record("bad"), url("/b?q=中文"));
  manager().getDataWithFinishBlock(record("C"), url("/c"));
  ASSERT_TRUE(server.waitFor("/a", 1));
  server.release("/a");
  ASSERT_TRUE(runUntil([&] { return answered("C") == 1; }));
  ASSERT_EQ(answered("bad"), 1);
  EXPECT_EQ(answer("bad")->error->code, 1);
  EXPECT_FALSE(answer("bad")->body);
  EXPECT_FALSE(answer("C")->error);
  // The request failed before anything reached the network, so the server has no trace of it.
  EXPECT_TRUE(server.seen("/b").empty());
  EXPECT_TRUE(manager().requestColection().empty());
}

// A stored system version of 4.3 moves the manager to its other way of sending. There a 503 is an
// error whose code is the status and whose body is lost, whereas the test above gets a 500 as a
// plain answer.
TEST_F(DataManagerTest, OldSystemsUseTheConnectionFormWhereServerErrorsFail) {
  fnd::UserDefaults::standard().setObject("DeviceProfile", fnd::Json{{"systemVersion", "4.3"}});
  server.on("/broken", [](const httplib::Request&, httplib::Response& res) {
    res.status = 503;
    res.set_content("busy", "text/plain");
  });
  manager().getDataWithFinishBlock(record("503"), url("/broken"));
  manager().getDataWithFinishBlock(record("200"), url("/fine"));
  ASSERT_TRUE(runUntil([&] { return answers.size() == 2; }));
  EXPECT_FALSE(answer("503")->body);
  ASSERT_TRUE(answer("503")->error);
  EXPECT_EQ(answer("503")->error->code, 503);
  EXPECT_EQ(answer("200")->body, "{\"code\":0}");
  EXPECT_FALSE(answer("200")->error);

  // Cancelling drops the connection, and its block with it.
  server.hold("/held");
  manager().getDataWithFinishBlock(record("held"), url("/held"));
  ASSERT_TRUE(server.waitFor("/held", 1));
  manager().cancelAllRequest();
  server.release("/held");
  fnd::RunLoop::main().runFor(0.3);
  // This differs from the newer form, where a request already in flight still answers after
  // cancelAllRequest.
  EXPECT_EQ(answered("held"), 0);
}

// Two screens share the one-by-one queue; one of them leaves. Its requests go, waiting or in
// flight, and none answers; the other screen's requests are sent in order, also a request sent
// from one of its replies, which keeps the owner of that reply.
TEST_F(DataManagerTest, CancellingOneOwnerLeavesTheOthersAndFollowsReplyChains) {
  for (bool oneByOne : {true, false}) {
    SCOPED_TRACE(oneByOne ? "one by one" : "immediate");
    // The server keeps its holds and records through both passes, so the paths carry the mode to
    // keep the passes apart.
    const std::string mode = oneByOne ? "-queued" : "-immediate";
    // The answer names are the same in both passes, so the counts have to start again from
    // nothing.
    answers.clear();
    manager().setLaodRequestOneByOne(oneByOne);
    const auto leaving = ZEVO_DataManager::newOwner();
    const auto staying = ZEVO_DataManager::newOwner();
    ASSERT_NE(leaving, staying);
    server.hold("/own-a" + mode);
    {
      // Requests handed over while the scope is alive take its owner; when the block ends, the
      // current owner is nobody again.
      ZEVO_DataManager::OwnerScope scope(leaving);
      manager().getDataWithFinishBlock(record("own-a"), url("/own-a" + mode));
      manager().getDataWithFinishBlock(record("own-b"), url("/own-b" + mode));
    }
    EXPECT_EQ(ZEVO_DataManager::currentOwner(), ZEVO_DataManager::kNoOwner);
    ZEVO_DataManager::Owner ownerInReply = ZEVO_DataManager::kNoOwner;
    {
      ZEVO_DataManager::OwnerScope scope(staying);
      // Its reply sends the next step of its chain.
      manager().getDataWithFinishBlock(
          [this, mode, &ownerInReply](const std::optional<std::string>& body,
                                      const std::optional<ServiceError>& error) {
            answers.push_back({"other", body, error});
            // The scope that sent this request has closed by now. The manager puts the request's
            // owner back for the length of the reply, which is how the next request inherits it.
            ownerInReply = ZEVO_DataManager::currentOwner();
            manager().getDataWithFinishBlock(record("other-next"), url("/other-next" + mode));
          },
          url("/other" + mode));
    }
    manager().getDataWithFinishBlock(record("nobody"), url("/nobody" + mode));
    // With own-a in flight, the cancel meets one request already sent and, in queued mode, one
    // still waiting.
    ASSERT_TRUE(server.waitFor("/own-a" + mode, 1));

    manager().cancelRequestsOfOwner(leaving);
    manager().cancelRequestsOfOwner(ZEVO_DataManager::kNoOwner);  // nobody's requests are no group
    server.release("/own-a" + mode);
    // When queued, other-next is handed over from a reply and so lines up behind "nobody"; both
    // have to answer before the check.
    ASSERT_TRUE(runUntil([&] { return answered("other-next") == 1 && answered("nobody") == 1; }));
    // Leaves time for an answer of the cancelled requests to turn up if one were still delivered.
    fnd::RunLoop::main().runFor(0.3);

    EXPECT_EQ(answered("own-a") + answered("own-b"), 0);
    // Queued, it was never sent; sent at once, its answer reached nobody.
    if (oneByOne) EXPECT_TRUE(server.seen("/own-b" + mode).empty());
    EXPECT_EQ(answered("other"), 1);
    EXPECT_EQ(ownerInReply, staying);
    EXPECT_EQ(ZEVO_DataManager::currentOwner(), ZEVO_DataManager::kNoOwner);
    EXPECT_EQ(server.seen("/other-next" + mode).size(), 1u);
    EXPECT_TRUE(manager().requestColection().empty());
    EXPECT_TRUE(manager().cacheRequests().empty());
  }
}

// A request sent while a reply is handled belongs to the reply's owner, so cancelling that
// owner also stops the later steps of its chain.
TEST_F(DataManagerTest, ALaterStepOfAChainIsCancelledWithItsOwner) {
  manager().setLaodRequestOneByOne(true);
  const auto owner = ZEVO_DataManager::newOwner();
  // Holding the second step keeps it in flight until its owner has been cancelled.
  server.hold("/step-2");
  {
    ZEVO_DataManager::OwnerScope scope(owner);
    manager().getDataWithFinishBlock(
        [this](const std::optional<std::string>&, const std::optional<ServiceError>&) {
          answers.push_back({"step-1", std::nullopt, std::nullopt});
          manager().getDataWithFinishBlock(record("step-2"), url("/step-2"));
        },
        url("/step-1"));
  }
  // The arrival of step-2 also proves that step-1 has answered, since only its block sends step-2.
  ASSERT_TRUE(runUntil([&] { return !server.seen("/step-2").empty(); }));
  ASSERT_EQ(manager().requestColection().size(), 1u);
  // The scope closed before step-1 was answered, so this owner can only have come from the reply.
  EXPECT_EQ(manager().requestColection().front()->owner(), owner);
  manager().cancelRequestsOfOwner(owner);
  server.release("/step-2");
  fnd::RunLoop::main().runFor(0.3);
  EXPECT_EQ(answered("step-1"), 1);
  EXPECT_EQ(answered("step-2"), 0);
}

// A reply that leaves its screen cancels its own owner while it is being answered, in both
// modes; the answer ends cleanly and the owner's other request is dropped.
TEST_F(DataManagerTest, AReplyMayCancelItsOwnOwner) {
  for (bool oneByOne : {true, false}) {
    SCOPED_TRACE(oneByOne ? "one by one" : "immediate");
    answers.clear();
    manager().setLaodRequestOneByOne(oneByOne);
    const auto owner = ZEVO_DataManager::newOwner();
    const std::string mode = oneByOne ? "-queued" : "-immediate";
    // Kept back so that "later" cannot answer before "leaving" has cancelled the owner, which
    // matters in immediate mode where both are sent together.
    server.hold("/later" + mode);
    {
      ZEVO_DataManager::OwnerScope scope(owner);
      manager().getDataWithFinishBlock(
          [this, owner](const std::optional<std::string>& body, const std::optional<ServiceError>& error) {
            // The cancel comes first on purpose: the captures, the body and the error are used
            // afterwards, so the request being answered has to stay alive until its block returns.
            manager().cancelRequestsOfOwner(owner);
            answers.push_back({"leaving", body, error});
          },
          url("/leaving" + mode));
      manager().getDataWithFinishBlock(record("later"), url("/later" + mode));
    }
    ASSERT_TRUE(runUntil([&] { return answered("leaving") == 1; }));
    server.release("/later" + mode);
    fnd::RunLoop::main().runFor(0.3);
    EXPECT_EQ(answered("later"), 0);
    EXPECT_TRUE(manager().requestColection().empty());
    EXPECT_TRUE(manager().cacheRequests().empty());
  }
}

}  // namespace

namespace {

// A request already in flight when every request is cancelled still answers; cancelling its
// owner afterwards drops that answer too, in both modes.
TEST_F(DataManagerTest, AnOwnersRequestThatOutlivedCancelAllIsStillDroppedWithItsOwner) {
  for (bool oneByOne : {true, false}) {
    for (bool cancelOwner : {false, true}) {
      // Gives four different names, such as "queued" and "queued-owner", so answers and the
      // server's records need no clearing between rounds.
      const std::string name = std::string(oneByOne ? "queued" : "immediate") + (cancelOwner ? "-owner" : "");
      SCOPED_TRACE(name);
      manager().setLaodRequestOneByOne(oneByOne);
      const auto owner = ZEVO_DataManager::newOwner();
      server.hold("/" + name);
      {
        ZEVO_DataManager::OwnerScope scope(owner);
        manager().getDataWithFinishBlock(record(name), url("/" + name));
      }
      ASSERT_TRUE(server.waitFor("/" + name, 1));
      manager().cancelAllRequest();
      // cancelAllRequest has already let go of the request, so the manager must still be able to
      // match it to its owner here.
      if (cancelOwner) manager().cancelRequestsOfOwner(owner);
      server.release("/" + name);
      if (!cancelOwner) ASSERT_TRUE(runUntil([&] { return answered(name) == 1; }));
      fnd::RunLoop::main().runFor(0.3);
      // A count of 1 also rules out a second call of the same block.
      EXPECT_EQ(answered(name), cancelOwner ? 0 : 1);
    }
  }
}

}  // namespace
