/*
 * Loads pages into a web view from a real HTTP server on a loopback port, and checks the text and
 * title taken from the markup. The server runs on its own thread, while the view's callbacks write
 * strings into events. Tests start a load, turn the run loop until two events are in (a start and
 * its outcome), then call settle() before they look at labels and frames. The HTML text tests need
 * none of this and call the parsing functions directly.
 */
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
    // The server closes a connection after one reply, so no worker is left waiting on an idle one
    // when TearDown stops it.
    server.set_keep_alive_max_count(1);
    server.Get("/portal/index.jsp", [this](const httplib::Request&, httplib::Response& res) {
      ++hits;
      res.set_content("<html>用户协议</html>", "text/html");
    });
    // Binding comes before the thread starts, so the port is known to url() from here on. A port
    // chosen by the system cannot clash with another run.
    port = server.bind_to_any_port("127.0.0.1");
    // Listening blocks, hence the thread. SetUp then waits until the server runs, so that
    // TearDown's stop() meets a listening server and join() can return.
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    web = std::make_shared<ui::WebView>(ui::Rect{0, 20, 320, 548});
    // Each callback leaves one string, a failure with its numeric code, so a test can compare the
    // whole sequence.
    web->didStartLoad = [this] { events.push_back("start"); };
    web->didFinishLoad = [this] { events.push_back("finish"); };
    web->didFailLoad = [this](const fnd::HttpError& e) {
      events.push_back("fail " + std::to_string(int(e.code)));
    };
  }
  void TearDown() override {
    // The thread ends only when listening ends, so stop() has to come before join().
    server.stop();
    thread.join();
    UiTest::TearDown();
  }
  std::string url(const std::string& path) { return "http://127.0.0.1:" + std::to_string(port) + path; }

  httplib::Server server;
  std::thread thread;
  int port = 0;
  // Counted on a server thread and read by the test, hence atomic.
  std::atomic<int> hits{0};
  std::shared_ptr<ui::WebView> web;
  std::vector<std::string> events;
};

TEST_F(WebViewTest, APageLoadsThroughHttpAndTellsTheDelegate) {
  web->loadRequest(url("/portal/index.jsp"));
  // The view counts as loading as soon as the request is made, before the run loop has turned.
  EXPECT_TRUE(web->isLoading());
  ASSERT_TRUE(runUntil([&] { return events.size() == 2; }));
  EXPECT_EQ(events, (std::vector<std::string>{"start", "finish"}));
  EXPECT_EQ(web->html(), "<html>用户协议</html>");
  EXPECT_FALSE(web->isLoading());
  EXPECT_EQ(hits, 1);
}

TEST_F(WebViewTest, RefusedAndUnfetchableAddressesMakeNoRequest) {
  // The filter is asked before a load starts. An address containing "block" therefore leaves
  // neither a start event nor an entry in requestedURLs().
  web->shouldStartLoad = [](const std::string& u, ui::WebView::NavigationType) {
    return u.find("block") == std::string::npos;
  };
  web->loadRequest(url("/block"));
  settle();
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(web->requestedURLs().empty());

  // This address passes the filter but cannot be fetched: the load starts and then fails with
  // BadURL, and the server sees nothing.
  web->loadRequest("javascript:alert(1)");
  ASSERT_TRUE(runUntil([&] { return events.size() == 2; }));
  EXPECT_EQ(events[1], "fail " + std::to_string(int(fnd::HttpErrorCode::BadURL)));
  EXPECT_EQ(hits, 0);

  // A load stopped, or replaced by a page of text, says nothing more.
  events.clear();
  web->loadRequest(url("/portal/index.jsp"));
  // The text replaces the request before the loop turns, so both calls together give one start and
  // one finish.
  web->loadHTMLString("<p>帮助</p>");
  ASSERT_TRUE(runUntil([&] { return events.size() == 2; }));
  // Extra time lets a late reply to the dropped request show itself as a third event or as the
  // wrong page.
  fnd::RunLoop::main().runFor(0.1);
  EXPECT_EQ(events, (std::vector<std::string>{"start", "finish"}));
  EXPECT_EQ(web->html(), "<p>帮助</p>");
}

}  // namespace

namespace {

// ---- the page as a reader sees it

struct ReadableCase {
  const char* name;
  const char* html;
  // A block pairs a level with its text: 0 for paragraphs, list items and table rows, 1 and 2 for
  // h1 and h2. An empty list means the page shows nothing.
  std::vector<ui::HtmlBlock> blocks;
};

TEST(HtmlTextTest, APageReadsAsHeadingsAndParagraphsOfPlainText) {
  // Each case isolates one parsing rule. In the white space case, runs of blanks and newlines
  // shrink to one blank, blanks beside the break vanish, and the break that ends the paragraph
  // adds no line: "one two\nthree".
  const ReadableCase cases[] = {
      {"head, title, script and style show nothing",
       "<html><head><title>T</title><style>p{}</style></head><body><script>var a='<p>x</p>';</script>"
       "<p>正文</p></body></html>",
       {{0, "正文"}}},
      {"a head without its end tag ends where the body starts",
       "<html><head><meta charset=\"utf-8\"><title>T</title><body><p>正文</p></body></html>",
       {{0, "正文"}}},
      {"headings keep their level, paragraphs their order",
       "<h1>协议</h1><p>第一段</p><h2>一、帐号</h2><p>第二段</p>",
       {{1, "协议"}, {0, "第一段"}, {2, "一、帐号"}, {0, "第二段"}}},
      {"white space folds, a line break stays",
       "<p>  one\n   two <br> three<br/></p>",
       {{0, "one two\nthree"}}},
      {"references decode; an unknown one stays as written",
       "<p>&ldquo;A&amp;B&rdquo; &#x4E2D;&#25991; &bogus; &lt;p&gt;</p>",
       {{0, "\u201CA&B\u201D 中文 &bogus; <p>"}}},
      {"list items and table cells",
       "<ul><li>一</li><li>二</li></ul><table><tr><td>a</td><td>b</td></tr></table>",
       {{0, "• 一"}, {0, "• 二"}, {0, "a b"}}},
      {"upper-case tags, comments and a cut tag at the end",
       "<P>甲<!-- <p>hidden</p> --></P><DIV>乙</DIV><p>丙<a href=\"x",
       {{0, "甲"}, {0, "乙"}, {0, "丙"}}},
      {"a script never closed hides the rest", "<p>甲</p><script>document.write('乙')", {{0, "甲"}}},
      {"nothing but markup", "<html><body><p> </p><br></body></html>", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ui::readableBlocks(c.html), c.blocks);
  }
}

TEST(HtmlTextTest, APagesTitleReadsAsOneLineOfText) {
  // White space folds and references decode as in the body. The first title wins, and a missing or
  // unclosed one gives an empty string.
  const std::pair<const char*, const char*> cases[] = {
      {"<html><head><title> 冬日\n  观影 </title></head><body><h1>正文</h1></body></html>", "冬日 观影"},
      {"<TITLE>A&amp;B</TITLE>", "A&B"},
      {"<title>一</title><title>二</title>", "一"},
      {"<p>无标题</p>", ""},
      {"<title>没有结束", ""},
  };
  for (const auto& [html, title] : cases) {
    SCOPED_TRACE(html);
    EXPECT_EQ(ui::pageTitle(html), title);
  }
}

// The page's title stands above its text; a page without one shows none.
TEST_F(WebViewTest, TheTitleShowsAboveThePagesText) {
  window()->addSubview(web);
  web->loadHTMLString("<title>活动</title><style>p{}</style><p>第一段</p>");
  ASSERT_TRUE(runUntil([&] { return events.size() == 2; }));
  // The finish event does not promise that the labels are in place; settling lets pending layout
  // run before frames are compared.
  settle();
  ASSERT_TRUE(web->titleLabel());
  EXPECT_EQ(web->pageTitle(), "活动");
  EXPECT_EQ(web->titleLabel()->text(), "活动");
  EXPECT_FALSE(web->titleLabel()->isHidden());
  // The title has a label of its own and the style text is dropped, so the paragraph is the only
  // page label.
  ASSERT_EQ(web->pageLabels().size(), 1u);
  EXPECT_GE(web->pageLabels()[0]->frame().minY(), web->titleLabel()->frame().maxY());

  // Without this the two events of the first load would satisfy the next wait at once, and the
  // checks would read the old page.
  events.clear();
  web->loadHTMLString("<p>第一段</p>");
  ASSERT_TRUE(runUntil([&] { return events.size() == 2; }));
  settle();
  // The title label is kept but hidden, and it gives up its space: the paragraph moves up to the
  // page margin.
  EXPECT_TRUE(web->titleLabel()->isHidden());
  EXPECT_EQ(web->pageLabels()[0]->frame().minY(), ui::WebView::kPageMargin);
}

TEST_F(WebViewTest, TheLoadedPageShowsAsTextThatScrolls) {
  server.Get("/long", [](const httplib::Request&, httplib::Response& res) {
    std::string html = "<h1>用户协议</h1>";
    for (int i = 0; i < 40; ++i) html += "<p>第" + std::to_string(i) + "条：本协议的条款适用于全部用户。</p>";
    res.set_content(html, "text/html");
  });
  window()->addSubview(web);
  web->loadRequest(url("/long"));
  ASSERT_TRUE(runUntil([&] { return events.size() == 2; }));
  settle();
  ASSERT_TRUE(web->scrollView());
  // One heading and 40 paragraphs make 41 labels. The paragraphs count from 0, so label 40 holds
  // number 39.
  ASSERT_EQ(web->pageLabels().size(), 41u);
  EXPECT_EQ(web->pageLabels()[0]->text(), "用户协议");
  EXPECT_EQ(web->pageLabels()[40]->text(), "第39条：本协议的条款适用于全部用户。");
  // Each block stands below the one before, inside the width, and the page is taller than the
  // view, so it scrolls to its last line.
  for (std::size_t i = 1; i < web->pageLabels().size(); ++i)
    EXPECT_GE(web->pageLabels()[i]->frame().minY(), web->pageLabels()[i - 1]->frame().maxY());
  EXPECT_LE(web->pageLabels()[0]->frame().maxX(), web->bounds().size.width);
  const auto& scroll = *web->scrollView();
  EXPECT_GT(scroll.contentSize().height, scroll.bounds().size.height);
  EXPECT_GE(scroll.contentSize().height, web->pageLabels().back()->frame().maxY());

  // A new page takes the place of the old one, from the top.
  web->scrollView()->setContentOffset({0, 200});
  events.clear();
  web->loadHTMLString("<p>短</p>");
  ASSERT_TRUE(runUntil([&] { return events.size() == 2; }));
  settle();
  ASSERT_EQ(web->pageLabels().size(), 1u);
  EXPECT_EQ(web->scrollView()->contentOffset().y, 0);
  // The one paragraph and the (hidden) title: nothing of the old page is left.
  EXPECT_EQ(web->scrollView()->subviews().size(), 2u);
}

}  // namespace
