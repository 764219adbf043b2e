// The coupon wallet against the stand-in's coupons: the list or the empty state by the header's
// total, the rows' texts, handing a coupon back, the copy buttons, adding a coupon by its code
// and the rules page; with snapshots of the list and of the empty state.
#include <gtest/gtest.h>

#include <httplib.h>

#include "platform/ui/BarButtonItem.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/NavigationItem.hpp"
#include "platform/ui/Pasteboard.hpp"
#include "src/commerce/DHInfoViewController.hpp"
#include "src/commerce/DHPushViewController.hpp"
#include "src/commerce/DHSureViewController.hpp"
#include "src/commerce/DHTableViewCell.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/shell/AirPortScreens.hpp"
#include "src/shell/VCAirPort.hpp"
#include "tests/src/commerce/OrderScreenFixture.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace wallet_test {

// Takes what the wallet hands back.
class Chooser : public faiHuiDelegate {
 public:
  // Keeps each coupon in order instead of just the last, so a test can tell one hand-back from
  // two.
  void fanhui(const std::shared_ptr<DHItemModel>& item) override { chosen.push_back(item); }
  std::vector<std::shared_ptr<DHItemModel>> chosen;
};

class CouponWalletTest : public shopt::OrderScreenFixture {
 protected:
  // Presents the wallet from the root as the router does for a screen that needs a coupon,
  // and waits for its list.
  std::shared_ptr<DHPushViewController> openWallet(std::shared_ptr<faiHuiDelegate> delegate = nullptr) {
    // The delegate is set before the wallet has finished appearing, so it is in place by the time
    // a row can be tapped. A plain return is used on failure because the framework's ASSERT macros
    // work in void functions alone.
    auto router = VCAirPort::make();
    router->setPasVC(root);
    auto wallet = std::dynamic_pointer_cast<DHPushViewController>(router->presentVCWithTag(7));
    EXPECT_TRUE(wallet) << "tag 7 opens the wallet";
    if (!wallet) return nullptr;
    if (delegate) wallet->setFaiDelegate(delegate);
    EXPECT_TRUE(appeared(wallet));
    waitUntilIdle();
    return wallet;
  }
  // A view that holds the text may be found while hidden, so finding it is not enough to say that
  // the user sees it.
  bool shownOn(const ui::ViewRef& in, const std::string& text) {
    auto v = zt::findText(in, text);
    return v && zt::isShown(*v);
  }
  // Scrolls and lays out first, so rows further down have a cell too. Null if the cell is of
  // another type.
  std::shared_ptr<DHTableViewCell> row(const std::shared_ptr<DHPushViewController>& wallet, int r) {
    wallet->tabelView()->scrollToRowAtIndexPath({0, r}, ui::TableViewScrollPosition::Middle, false);
    wallet->tabelView()->layoutIfNeeded();
    return std::dynamic_pointer_cast<DHTableViewCell>(wallet->tabelView()->cellForRowAtIndexPath({0, r}));
  }
  bool walletShown(const std::shared_ptr<DHPushViewController>& wallet) {
    // The first half is needed: once the wallet has closed, both controllers can be null, and two
    // nulls would compare as equal.
    return root->presentedViewController() && wallet->navigationController() == root->presentedViewController();
  }
};

// The total alone decides, not the records: 0 with a record shows the empty state, and 3 without
// records shows a table of no rows. A null total counts as nothing, and a failed search also falls
// back to the empty state, with a message.
TEST_F(CouponWalletTest, HeaderTotalDecidesBetweenTheListAndTheEmptyState) {
  struct Case {
    const char* name;
    const char* search;  // the search's answer; null: the stand-in's own coupons
    bool list;
    std::size_t rows;
    const char* toast;
  } cases[] = {
      {"the user's coupons", nullptr, true, 5, nullptr},
      {"total 0 with records", R"({"code":0,"info":{"total":0,"records":[{"code":"X","fee":100,"status":1}]}})",
       false, 0, nullptr},
      {"total 3 without records", R"({"code":0,"info":{"total":3,"records":[]}})", true, 0, nullptr},
      {"total null", R"({"code":0,"info":{"total":null}})", false, 0, nullptr},
      {"no reply body", "", false, 0, "无数据"},
      {"refused", R"({"code":4600,"msg":"查询失败"})", false, 0, "查询失败"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Tests the pointer and not the text, so "" is set as an answer without a body, while null
    // leaves the service's own coupons in place.
    if (c.search) answer("searchCoupon", c.search);
    auto wallet = openWallet();
    ASSERT_TRUE(wallet);
    EXPECT_EQ(wallet->title(), "我的兑换券");
    EXPECT_TRUE(ui::ProgressHUD::allHUDsForView(wallet->view()).empty()) << "the loading HUD goes";
    // The table exists in the list state alone, so code that reaches for it must expect null when
    // the wallet is empty.
    EXPECT_EQ(static_cast<bool>(wallet->tabelView()), c.list);
    EXPECT_EQ(shownOn(wallet->aBackView(), DHPushViewController::kEmptyTitle), !c.list);
    EXPECT_TRUE(shownOn(wallet->aBackView(), DHPushViewController::kAddTitle));
    if (c.list) EXPECT_EQ(wallet->tabelView()->numberOfRowsInSection(0), static_cast<int>(c.rows));
    if (c.toast) EXPECT_EQ(windowHudText(), c.toast);
    // The two empty cases without a message, total 0 and total null, share this picture and so
    // must look alike.
    if (!c.list && !c.toast && !c.rows) snapshot("coupon-wallet-empty.png");
    if (c.list && c.rows) snapshot("coupon-wallet.png");
    wallet->dismissViewController(false);
    // The next case presents from the same root, which has to be free again first.
    ASSERT_TRUE(dismissed(root));
    ZEVOAlertView::hideAllHudViewWithAnimated(false);
  }
}

// The row's texts and look, as one table: the amount keeps its fen, the scope, the dates.
TEST_F(CouponWalletTest, RowTexts) {
  // Whole yuan lose their decimals, so 2000 reads ￥20 and 1999 reads ￥19.99; an empty fee reads
  // ￥0. Scope "1" names the live shop and the others tried mean no limit. Two dates give a range,
  // one gives an open end or start, and dates that cannot be read, such as 下周一, count as none. Red
  // needs status "1".
  struct Case {
    const char* fee;
    const char* scope;
    const char* start;
    const char* end;
    const char* status;
    const char* amount;
    const char* scopeText;
    const char* validity;
    bool red;
  } cases[] = {
      {"2000", "1", "2026-12-01 00:00:00", "2027-01-31 23:59:59", "1", "￥20", "使用范围: 直播商城",
       "使用时间: 2026-12-01~2027-01-31", true},
      {"1999", "2", "2026-12-01 00:00:00", "2027-03-31 23:59:59", "1", "￥19.99", "使用范围: 无限制",
       "使用时间: 2026-12-01~2027-03-31", true},
      {"50", "", "下周一", "待定", "1", "￥0.50", "使用范围: 无限制", "无限制", true},
      {"500", "2", "", "", "2", "￥5", "使用范围: 无限制", "无限制", false},
      {"", "1", "2026-12-01 00:00:00", "", "0", "￥0", "使用范围: 直播商城", "使用时间: 2026-12-01起", false},
      {"120000", "3", "", "2027-06-30 23:59:59", "", "￥1200", "使用范围: 无限制", "使用时间: 至2027-06-30", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fee);
    auto item = std::make_shared<DHItemModel>();
    item->infoFreeStr = c.fee;
    item->infoScopeStr = c.scope;
    item->infoStratStr = c.start;
    item->infoEndStr = c.end;
    item->infoStatusStr = c.status;
    item->infoNameStr = "券名";
    // The cell is filled without a table or a service, so each text depends on the record alone.
    auto cell = ui::make<DHTableViewCell>();
    cell->configureCellWithData(item);
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->numLabel->text(), c.amount);
    EXPECT_EQ(cell->numeLabel->text(), "券名");
    EXPECT_EQ(cell->titleLabel->text(), c.scopeText);
    EXPECT_EQ(cell->titmetitleLabel->text(), c.validity);
    // The image is checked before its name is read, since a missing one would end the whole run
    // instead of failing this test.
    ASSERT_TRUE(cell->backImageView->image());
    EXPECT_EQ(cell->backImageView->image()->name(), c.red ? DHTableViewCell::kUsableImage : DHTableViewCell::kUnusableImage);
    EXPECT_EQ(cell->titleLabel->textColor(), c.red ? ui::Color::black() : ui::Color::lightGray());
  }
}

TEST_F(CouponWalletTest, UsableRowGoesBackOnceAndClosesTheWallet) {
  auto chooser = std::make_shared<Chooser>();
  auto wallet = openWallet(chooser);
  ASSERT_TRUE(wallet && wallet->tabelView());
  // The stand-in's coupons in its order: 0.50 usable, 19.99 usable, 5 used (grey), 10 usable,
  // and the 8 issued to the account on its first list.
  ASSERT_EQ(wallet->records().size(), 5u);
  ASSERT_FALSE(wallet->records()[2]->valid());
  ASSERT_TRUE(zt::tap(row(wallet, 2)));
  settle();
  EXPECT_TRUE(chooser->chosen.empty()) << "a grey row does nothing";
  EXPECT_TRUE(walletShown(wallet));
  // Index 0 is also where the wallet starts, so the grey row 2 was not even remembered.
  EXPECT_EQ(wallet->currentIndex(), 0u);

  ASSERT_TRUE(zt::tap(row(wallet, 1)));
  // The first tap has already started the closing, so whether this one lands is left open. The
  // single entry in chosen shows that it handed nothing over.
  zt::tap(row(wallet, 1));  // a second tap while the wallet closes
  ASSERT_TRUE(dismissed(root));
  ASSERT_EQ(chooser->chosen.size(), 1u);
  EXPECT_EQ(chooser->chosen[0]->infoCodeStr, "DH1999B");
  EXPECT_EQ(chooser->chosen[0]->infoFreeStr, "1999");
  EXPECT_FALSE(root->presentedViewController()) << "the wallet closed";

  // Without a delegate a tap only remembers the row.
  wallet = openWallet();
  // Row 3 is a usable coupon, so the wallet stays open for want of a delegate and not because of
  // the coupon's status.
  ASSERT_TRUE(zt::tap(row(wallet, 3)));
  ASSERT_TRUE(finishTransitions());
  EXPECT_EQ(wallet->currentIndex(), 3u);
  EXPECT_TRUE(walletShown(wallet));
}

TEST_F(CouponWalletTest, CopyButtonsPutTheAccountNamesOnThePasteboard) {
  // A total of 0 brings up the empty state, so the copy buttons are found without any coupon in
  // the wallet.
  answer("searchCoupon", R"({"code":0,"info":{"total":0}})");
  auto wallet = openWallet();
  ASSERT_TRUE(wallet);
  for (const auto& copyRow : DHPushViewController::kCopyRows) {
    SCOPED_TRACE(copyRow.copied);
    auto button = std::dynamic_pointer_cast<ui::Button>(zt::findTag(wallet->aBackView(), copyRow.tag));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->currentTitle(), "复制");
    // The second round shows that a button already selected still copies, and that the message
    // comes up again after it has gone.
    for (int time = 1; time <= 2; ++time) {
      // The second copy puts the same text on the pasteboard, so the text alone could not show
      // that anything was written; the count can.
      const long before = ui::Pasteboard::general().changeCount();
      ASSERT_TRUE(zt::tap(button));
      auto huds = ui::ProgressHUD::allHUDsForView(wallet->view());
      ASSERT_EQ(huds.size(), 1u) << time;
      EXPECT_EQ(huds.back()->labelText(), "已复制");
      EXPECT_EQ(ui::Pasteboard::general().string(), copyRow.copied);
      EXPECT_EQ(ui::Pasteboard::general().changeCount(), before + 1);
      EXPECT_TRUE(button->isSelected());
      // Moves the clock just past the 1.5 seconds. The next round expects exactly one HUD, so this
      // one must be gone by then.
      advance(1.6);
      settle();
      EXPECT_TRUE(ui::ProgressHUD::allHUDsForView(wallet->view()).empty()) << "it hides after 1.5 s";
    }
  }
}

TEST_F(CouponWalletTest, AddingByCode) {
  auto wallet = openWallet();
  ASSERT_TRUE(wallet);
  // Taken before a code is added: the reload must bring exactly one more, and this number is also
  // the index of the new last row.
  const auto listed = wallet->records().size();
  ASSERT_TRUE(zt::tap(zt::findButton(wallet->aBackView(), DHPushViewController::kAddTitle)));
  ASSERT_TRUE(finishTransitions());
  // The screen for the code comes in a navigation controller of its own, presented over the
  // wallet's. The confirmation is later pushed onto it, so closing that one controller takes both
  // away.
  auto addNav = std::dynamic_pointer_cast<ui::NavigationController>(wallet->navigationController()->presentedViewController());
  ASSERT_TRUE(addNav);
  auto add = std::dynamic_pointer_cast<DHInfoViewController>(addNav->topViewController());
  ASSERT_TRUE(add);
  EXPECT_EQ(add->title(), "兑换劵");
  ASSERT_TRUE(appeared(add));
  EXPECT_TRUE(add->DH_textFiler()->isFirstResponder());

  // A wrong code: the service's message, and the screen stays for another try.
  zt::type(add->DH_textFiler(), "WRONG1");
  ASSERT_TRUE(zt::tap(add->SureBtn()));
  waitUntilIdle();
  EXPECT_EQ(windowHudText(), "兑换码无效");
  EXPECT_EQ(addNav->topViewController(), add);
  auto bound = calls("bandCoupon");
  ASSERT_EQ(bound.size(), 1u);
  EXPECT_EQ(bound[0].params["couponCode"], "WRONG1");
  EXPECT_EQ(bound[0].params["channelNo"], "1");

  // A right code: the confirmation, whose back closes both screens and reloads the wallet.
  advance(3);  // the toast goes
  settle();
  // The refused code is still in the field, as the screen stayed open; without clearing it the new
  // code would not be sent alone.
  add->DH_textFiler()->setText("");
  zt::type(add->DH_textFiler(), "ZEVO2026");
  ASSERT_TRUE(zt::tap(add->SureBtn()));
  ASSERT_TRUE(zt::tap(add->SureBtn())) << "a second tap while the code is bound";
  waitUntilIdle();
  ASSERT_TRUE(finishTransitions());
  // One request for the wrong code and one for the right code: the second tap, made while the code
  // was being bound, sent nothing.
  EXPECT_EQ(calls("bandCoupon").size(), 2u);
  auto sure = std::dynamic_pointer_cast<DHSureViewController>(addNav->topViewController());
  ASSERT_TRUE(sure);
  ASSERT_TRUE(appeared(sure));
  // Counted with the confirmation already on screen, so the one extra search expected below can be
  // put down to going back.
  const auto searches = calls("searchCoupon").size();
  auto back = sure->navigationItem()->leftBarButtonItem();
  ASSERT_TRUE(back);
  ASSERT_TRUE(zt::tap(back->view()));
  ASSERT_TRUE(dismissed(wallet->navigationController()));
  waitUntilIdle();
  EXPECT_FALSE(wallet->navigationController()->presentedViewController()) << "both screens closed";
  EXPECT_TRUE(walletShown(wallet));
  EXPECT_EQ(calls("searchCoupon").size(), searches + 1);
  // The new coupon comes last in the reloaded list, which is why the row at the old count is the
  // one to read.
  ASSERT_EQ(wallet->records().size(), listed + 1);
  EXPECT_EQ(wallet->records().back()->infoNameStr, "兑换码专享券");
  auto added = row(wallet, static_cast<int>(listed));
  ASSERT_TRUE(added);
  EXPECT_EQ(added->numLabel->text(), "￥10");
}

TEST_F(CouponWalletTest, RulesOpenTheMobileSitesPage) {
  fnd::Json config = DataCenter::sharedDataCenter().configDic().value_or(fnd::Json::object());
  // The site's address is set with a closing slash, and the page address expected below has a
  // single slash at the join. It goes into the configuration before the wallet opens.
  config["mobilewebsite"] = server->baseUrl() + "/";
  DataCenter::sharedDataCenter().setConfigDic(config);
  auto wallet = openWallet();
  ASSERT_TRUE(wallet);
  auto rules = wallet->navigationItem()->rightBarButtonItem();
  ASSERT_TRUE(rules);
  EXPECT_EQ(rules->title(), "使用规则");
  EXPECT_EQ(rules->tag, DHPushViewController::kRulesTag);
  auto rulesButton = std::dynamic_pointer_cast<ui::Button>(rules->view());
  ASSERT_TRUE(rulesButton);
  // The colour is checked twice because setting it for the normal state does not by itself prove
  // that the label is drawn with it.
  EXPECT_EQ(rulesButton->titleColorForState(ui::ControlState::Normal), ui::Color::rgba(0.937, 0, 0.259));
  EXPECT_EQ(rulesButton->titleLabel()->textColor(), ui::Color::rgba(0.937, 0, 0.259)) << "and drawn so";
  ASSERT_TRUE(zt::tap(rules->view()));
  ASSERT_TRUE(finishTransitions());
  ASSERT_TRUE(appeared(wallet->navigationController()->topViewController()));
  auto page = std::dynamic_pointer_cast<AirPortPlaceholderScreen>(wallet->navigationController()->topViewController());
  ASSERT_TRUE(page);
  // The screen opened here carries the name of the class it stands for, so the test can check
  // which page was asked for, with its title and address.
  EXPECT_EQ(page->className(), "JingCaiChildViewController");
  EXPECT_EQ(page->title(), "使用规则");
  const std::string address = server->baseUrl() + "/480/n/10506073.shtml";
  EXPECT_EQ(page->webAddress(), address);
  // Fetches the page directly, which shows that the address built by the wallet leads to the rules
  // and is not just the expected text.
  httplib::Client site(server->baseUrl());
  auto reply = site.Get("/480/n/10506073.shtml");
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 200);
  EXPECT_NE(reply->body.find("兑换券使用规则"), std::string::npos);
}

}  // namespace wallet_test
