#pragma once

#include <memory>
#include <string>

#include "platform/ui/Button.hpp"
#include "platform/ui/TableView.hpp"
#include "src/account/PersonCenterBaseViewController.hpp"
#include "src/commerce/DHItemDownLoadModel.hpp"
#include "src/commerce/faiHuiDelegate.hpp"

// "我的兑换券": the user's coupons as tickets, the way to add one by its code, the rules page, and,
// when the user has none, where to get some. Opened by a screen that needs a coupon (its
// faiDelegate), a tap on a usable coupon hands it back and closes the wallet.
class DHPushViewController : public PersonCenterBaseViewController,
                             public ui::TableViewDataSource,
                             public ui::TableViewDelegate {
 public:
  static constexpr const char* kClassName = "DHPushViewController";
  static constexpr const char* kTitle = "兑换劵";
  static constexpr const char* kLoadingText = "正在加载中..";
  static constexpr const char* kRulesTitle = "使用规则";
  static constexpr const char* kRulesPath = "/480/n/10506073.shtml";
  static constexpr const char* kWebSiteSetting = "mobilewebsite";
  static constexpr const char* kAddTitle = "添加兑换劵";
  static constexpr const char* kEmptyTitle = "神马，我还没劵?";
  static constexpr const char* kEmptySubtitle = "怎么能忍";
  static constexpr const char* kCopyTitle = "复制";
  static constexpr const char* kCopiedText = "已复制";
  static constexpr const char* kCellIdentifier = "qqq";
  static constexpr double kRowHeight = 90;
  // Tags of the wallet's buttons.
  enum : int { kAddTag = 1, kRulesTag = 2, kWechatCopyTag = 10, kWeiboCopyTag = 11 };
  struct CopyRow {
    const char* icon;
    const char* text;
    int tag;
    const char* copied;
  };
  static constexpr CopyRow kCopyRows[] = {
      {"wx_icon", "关注公众号悦瞳4G领取抢购劵", kWechatCopyTag, "澜星传媒"},
      {"sina_icon", "关注微博悦瞳4G领取抢购劵", kWeiboCopyTag, "悦瞳4G"},
  };

  void viewDidLoad() override;

  std::shared_ptr<faiHuiDelegate> faiDelegate() const { return faiDelegate_.lock(); }
  void setFaiDelegate(std::weak_ptr<faiHuiDelegate> delegate) { faiDelegate_ = std::move(delegate); }

  // Empties the content view.
  void ifD();
  // Loads the coupons and rebuilds the content: the list, or the empty state.
  void createD();
  // The wallet's buttons, by tag: copy a name, open the rules page.
  void btnClick(int tag);
  // Presents the add-coupon screen.
  void addCoupon();

  int numberOfRowsInSection(ui::TableView&, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) override;
  double heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override { return kRowHeight; }
  void didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;

  const std::shared_ptr<DHItemDownLoadModel::ItemList>& itemArr() const { return itemArr_; }
  const std::shared_ptr<ui::TableView>& tabelView() const { return tabelView_; }
  const std::shared_ptr<ui::View>& aBackView() const { return aBackView_; }
  unsigned currentIndex() const { return currentIndex_; }
  // The coupons listed.
  DHItemDownLoadModel::Records records() const;

 private:
  void showList();
  void showEmptyState();
  std::shared_ptr<ui::Button> makeAddButton(const ui::Rect& frame);
  std::shared_ptr<ui::Button> makeButton(const ui::Rect& frame, int tag);

  std::weak_ptr<faiHuiDelegate> faiDelegate_;
  std::shared_ptr<DHItemDownLoadModel::ItemList> itemArr_ = std::make_shared<DHItemDownLoadModel::ItemList>();
  std::shared_ptr<ui::TableView> tabelView_;
  std::shared_ptr<ui::View> aBackView_;
  unsigned currentIndex_ = 0;
  unsigned lastLoad_ = 0;   // the serial of the newest load: only its answer builds
  bool handedBack_ = false;  // a coupon went to the delegate: the wallet is closing
};
