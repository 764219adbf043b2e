#include <httplib.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui/WebView.hpp"
#include "tests/support/ui/UiTest.hpp"

namespace {

class WebViewTest : public zt::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    server.set_keep_alive_max_count(1);
    server.Get("/portal/index.jsp", [this](const httplib::Request&, httplib::Response& res) {
      ++hits;
      res.set_content("<html>用户协议</html>", "text/html");
    });
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    web = std::make_shared<ui::WebView>(ui::Rect{0, 20, 320, 548});
    web->didStartLoad = [this] { events.push_back("start"); };
    web->didFinishLoad = [this] { events.push_back("finish"); };
    web->didFailLoad = [this](const fnd::HttpError& e) {
      events.push_back("fail " + std::to_string(int(e.code)));
    };
  }
  void TearDown() override {
    server.stop();
    thread.join();
    UiTest::TearDown();
  }
  std::string url(const std::string& path) { return "http://127.0.0.1:" + std::to_string(port) + path; }

  httplib::Server server;
  std::thread thread;
  int port = 0;
  std::atomic<int> hits{0};
  std::shared_ptr<ui::WebView> web;
  std::vector<std::string> events;
};

TEST_F(WebViewTest, APageLoadsThroughHttpAndTellsTheDelegate) {
  web->loadRequest(url("/portal/index.jsp"));
  EXPECT_TRUE(web->isLoading());
  ASSERT_TRUE(runUntil([&] { return events.size() == 2; }));
  EXPECT_EQ(events, (std::vector<std::string>{"start", "finish"}));
  EXPECT_EQ(web->html(), "<html>用户协议</html>");
  EXPECT_FALSE(web->isLoading());
  EXPECT_EQ(hits, 1);
}

TEST_F(WebViewTest, RefusedAndUnfetchableAddressesMakeNoRequest) {
  web->shouldStartLoad = [](const std::string& u, ui::WebView::NavigationType) {
    return u.find("block") == std::string::npos;
  };
  web->loadRequest(url("/block"));
  settle();
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(web->requestedURLs().empty());

  web->loadRequest("javascript:alert(1)");
  ASSERT_TRUE(runUntil([&] { return events.size() == 2; }));
  EXPECT_EQ(events[1], "fail " + std::to_string(int(fnd::HttpErrorCode::BadURL)));
  EXPECT_EQ(hits, 0);

  // A load stopped, or replaced by a page of text, says nothing more.
  events.clear();
  web->loadRequest(url("/portal/index.jsp"));
  web->loadHTMLString("<p>帮助</p>");
  ASSERT_TRUE(runUntil([&] { return events.size() == 2; }));
  fnd::RunLoop::main().runFor(0.1);
  EXPECT_EQ(events, (std::vector<std::string>{"start", "finish"}));
  EXPECT_EQ(web->html(), "<p>帮助</p>");
}

}  // namespace
