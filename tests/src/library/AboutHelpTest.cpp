// The about screens (the version, the identifiers on a long press, the service's about text
// and the rating link) and the help centre (three pages under a tab bar, each loaded once),
// with the help text cell's height rule; with a snapshot of a help page.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/foundation/AppHome.hpp"
#include "platform/foundation/Files.hpp"
#include "platform/ui/AlertView.hpp"
#include "platform/ui/TextMeasure.hpp"
#include "src/library/AboutUsUIViewController.hpp"
#include "src/library/AboutUsViewController.hpp"
#include "src/library/HelpCenterTableCell.hpp"
#include "src/library/HelpCenterViewController.hpp"
#include "src/service/ZEVO_GetAppInfo.hpp"
#include "tests/src/library/SettingsFixture.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace {

namespace fs = std::filesystem;

class AboutHelpTest : public libt::SettingsFixture {
 protected:
  // The addresses the help pages asked for, in tab order.
  static std::vector<std::string> pagesAsked(const HelpCenterViewController& help) {
    std::vector<std::string> asked;
    for (const auto& page : help.arrViewControllers())
      if (page->isViewLoaded())
        for (const auto& url : page->webView()->requestedURLs()) asked.push_back(url);
    return asked;
  }
};

// A press under 1.0 s shows nothing; a longer one shows the four identifiers, never the secret.
TEST_F(AboutHelpTest, TheLogoShowsTheIdentifiersOnALongPress) {
  auto about = ui::make<AboutUsUIViewController>();
  show(about);
  EXPECT_EQ(about->title(), "关于");
  EXPECT_EQ(about->banbenLabel()->text(), "版本 ：" + ZEVO_GetAppInfo::getAppVersion());
  zt::longPress(about->logeImageView(), 0.9);
  settle();
  EXPECT_FALSE(zt::visibleAlert());

  zt::longPress(about->logeImageView(), 1.1);
  settle();
  auto alert = zt::visibleAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title(), "APPID信息");
  EXPECT_EQ(alert, about->myAlertView());
  const std::string channel = fnd::readFile(fnd::AppHome::bundleResource("resourcechanel.dat")).valueOr("");
  EXPECT_EQ(alert->message(),
            "appid:zevo-phone\nchanelid:" + channel + "\ndevid:zv-ios-0001\nnetserver:http://127.0.0.1:8650");
  EXPECT_EQ(alert->message().find("r7Qk2mWx9LpT4cVb"), std::string::npos);
  EXPECT_EQ(alert->message().find("appsecret"), std::string::npos);
  ASSERT_TRUE(zt::tapAlertButton("确定"));
  settle();
  EXPECT_FALSE(zt::visibleAlert());
}

// Without config.plist and resourcechanel.dat the alert still has its four lines.
TEST_F(AboutHelpTest, MissingBundleFilesStillGiveFourLines) {
  const fs::path empty = zt::makeTempDir("zevo-empty-bundle");
  useBundle(empty);
  EXPECT_EQ(AboutUsUIViewController::identifierText(), "appid:\nchanelid:\ndevid:\nnetserver:");
}

// The about list: the service's text as its header, the rating button and the version under
// it; the rating opens the store page in the web page, without a token.
TEST_F(AboutHelpTest, TheAboutListShowsTheServiceTextAndRates) {
  auto about = ui::make<AboutUsViewController>();
  EXPECT_EQ(about->title(), "关于");
  show(about);
  waitUntilIdle();
  auto sent = calls("getNewCPSIndex");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].params.at("path"), "/clt4/iphonemh/v201308/qt/aboutus/index.json");
  EXPECT_EQ(sent[0].params.at("type"), "homeIndex");
  EXPECT_EQ(about->title(), "关于悦瞳视频");
  ASSERT_TRUE(about->headLabel());
  EXPECT_NE(about->headLabel()->text().find("意见反馈"), std::string::npos);
  EXPECT_EQ(about->listView()->numberOfSections(), 0);
  EXPECT_EQ(about->versionLabel()->text(), "版本(zevo)  " + ZEVO_GetAppInfo::getAppVersion());

  ASSERT_TRUE(zt::tap(about->rateButton()));
  ASSERT_TRUE(finishTransitions());
  auto web = std::dynamic_pointer_cast<JingCaiChildViewController>(stack->topViewController());
  ASSERT_TRUE(web);
  EXPECT_EQ(web->strUrl(), "https://store.zevo.invalid/apps/zevo?ls=1&mt=8");
}

// A page without a description: an empty header 45 pt high; a failed request: a toast.
TEST_F(AboutHelpTest, AboutRepliesWithoutTextOrWithAnError) {
  server->faults().add({.f = "getNewCPSIndex", .body = R"({"code":0,"data":[{"title":"关于"}]})"});
  auto about = ui::make<AboutUsViewController>();
  show(about);
  waitUntilIdle();
  ASSERT_TRUE(about->listView()->tableHeaderView());
  EXPECT_EQ(about->listView()->tableHeaderView()->frame().height(), 45);
  EXPECT_EQ(about->headLabel()->text(), "");

  server->faults().add({.f = "getNewCPSIndex", .body = R"({"code":77,"msg":"暂时无法访问"})"});
  auto failed = ui::make<AboutUsViewController>();
  show(failed);
  waitUntilIdle();
  EXPECT_EQ(windowHudText(), "暂时无法访问");
  EXPECT_FALSE(failed->headLabel());
}

// The rule the help lists size their rows by.
TEST_F(AboutHelpTest, TheHelpCellHeightRule) {
  const double line = ui::measureText("一行", ui::Font::system(14), 290).height;
  std::string longText;
  for (int i = 0; i < 40; ++i) longText += "帮助中心的一段很长的说明文字，";
  struct Case {
    const char* name;
    fnd::Json text;
    double height;
  };
  for (const Case& c : {Case{"none", fnd::Json(), 0}, Case{"number", fnd::Json(3), 0},
                        Case{"one line", fnd::Json("一行"), line + 45}, Case{"long", fnd::Json(longText), 145}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(HelpCenterTableCell::getHeight(c.text), c.height);
  }
  EXPECT_EQ(HelpCenterTableCell::getHeight(std::optional<std::string>()), 0);
  auto cell = ui::make<HelpCenterTableCell>(ui::TableViewCellStyle::Default, "help");
  cell->detailTextView()->setText("一行");
  EXPECT_EQ(cell->detailTextView()->frame().height(), line);
  EXPECT_EQ(cell->detailTextView()->frame().x(), 15);
  cell->detailTextView()->setText(longText);
  EXPECT_EQ(cell->detailTextView()->frame().height(), 100);
}

// Three pages under the tabs: the first shows its text at once; the shown tab again loads
// nothing; 0 -> 2 -> 0 shows the first page as it was left, each page loaded once.
TEST_F(AboutHelpTest, TheHelpCentreShowsEachPageOnce) {
  auto help = ui::make<HelpCenterViewController>();
  help->setTitle("帮助中心");
  show(help);
  ASSERT_EQ(help->arrViewControllers().size(), 3u);
  const auto& pages = help->arrViewControllers();
  EXPECT_EQ(pages[0]->strUrl(), server->baseUrl() + "/480/home/clt4/qt/4g/bzzx/cpjs/index.jsp");
  EXPECT_EQ(help->currentVc(), pages[0]);
  ASSERT_TRUE(runUntil([&] { return !pages[0]->webView()->isLoading() && !pages[0]->webView()->html().empty(); }));
  EXPECT_NE(pages[0]->webView()->html().find("悦瞳视频是为手机打造的视频客户端"), std::string::npos);
  EXPECT_EQ(help->tabBar()->titles(), (std::vector<std::string>{"产品介绍", "使用指导", "常见问题"}));
  settle();
  snapshot("help-page.png");

  help->tabBar()->selectAtIndex(0);
  settle();
  EXPECT_EQ(pagesAsked(*help).size(), 1u);
  EXPECT_EQ(help->currentVc(), pages[0]);

  help->tabBar()->selectAtIndex(2);
  ASSERT_TRUE(runUntil([&] { return !pages[2]->webView()->html().empty(); }));
  EXPECT_EQ(help->currentVc(), pages[2]);
  EXPECT_EQ(pages[2]->view()->superview(), help->bottomView());
  EXPECT_FALSE(pages[0]->view()->superview());
  EXPECT_FALSE(pages[0]->parentViewController());
  EXPECT_NE(pages[2]->webView()->html().find("清除缓存会删除已下载的节目吗"), std::string::npos);

  auto first = pages[0]->webView();
  help->tabBar()->selectAtIndex(0);
  settle();
  EXPECT_EQ(help->currentVc(), pages[0]);
  EXPECT_EQ(pages[0]->webView(), first);
  EXPECT_EQ(pages[0]->view()->frame(), help->bottomView()->bounds());
  EXPECT_EQ(pagesAsked(*help), (std::vector<std::string>{server->baseUrl() + "/480/home/clt4/qt/4g/bzzx/cpjs/index.jsp",
                                                        server->baseUrl() + "/480/home/clt4/qt/4g/bzzx/cjwt/index.jsp"}));
  EXPECT_FALSE(pages[1]->isViewLoaded()) << "a tab never shown loads nothing";
}

}  // namespace
