#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.hpp"
#include "platform/ui/AlertView.hpp"
#include "platform/ui/View.hpp"
#include "src/model/VCAirPortTicket.hpp"
#include "src/player/VideoPlayerKit.hpp"
#include "src/shell/AirPortScreens.hpp"
#include "src/shell/ZEVO_BaseViewController.hpp"

class BPTabSegmentControl;
class PayWindow;
class PurchaseView;
class VCAirPort;
class CommentView;
class DetailSelectionView;
class LiveMediaInfo;
class MediaInfo;
class LivePlayDetailModel;
class detailsView;
class recommendedView;
class VideoInfo;
class VideoPageInfo;
class VideoPlayModel;
namespace ui {
class Label;
}

// The programme detail screen: the one screen that plays a programme. The router makes it with
// the ticket of what to play and pushes it. It embeds the player in a band 180 points high at
// its top; the control container under the band holds the tabs of the programme.
//
// Opening maps the ticket onto a play page, fetches the episodes of an on-demand programme,
// then the play information (or the download record of a downloaded file), then the favourite
// and download state, asks once per run before playing over a mobile network, and hands the
// stream to the player. The back button leaves through the player, which records the history.
class PlayDetailViewController : public ZEVO_BaseViewController,
                                 public AirPortPlayScreen,
                                 public VideoPlayerDelegate {
 public:
  using Text = std::optional<std::string>;
  using Completion = std::function<void()>;

  static constexpr const char* kClassName = "PlayDetailViewController";
  static constexpr double kPlayerHeight = 180;
  static constexpr const char* kAirPlayButtonTitle = "推送大屏";
  static constexpr const char* kSeriesTab = "选集";
  static constexpr const char* kNoDownloadRecordText = "找不到下载的文件";
  // Notifications of the screen (the system's names).
  static constexpr const char* kScrollbarNotification = "scrollbar";
  static constexpr const char* kSelectSeriesNotification = "selectSeries";
  static constexpr const char* kPlayAuthNotification = "kplayAuth";
  static constexpr const char* kPlayStoreNotification = "kplayStore";
  static constexpr const char* kReLoginNotification = "ReLoginNotification";
  static constexpr const char* kMoreBLKey = "MoreBL";

  // The ticket to play; the screen's only way to be made.
  void initWithTicket(std::shared_ptr<VCAirPortTicket> ticket) override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;
  ~PlayDetailViewController() override;

  // The flow.
  void prepareToPlay();
  void resetTabAndDetails();
  void videoTicketMapedToVideoPageInfo();
  void fetchVideoInfoAndPlay(Completion completion);
  void startPlay();
  void requestPlayInfo(Completion completion);
  void pausePlay() override;
  void resumePlay();
  void popDetailView();
  void refreshView() override {}

  // The tabs under the player (the tab set chosen by play type, the segment control and the
  // switching protocol every tab set follows) and the hooks of the purchase windows.
  using TabCompletion = std::function<void(long)>;
  using TabSwitcher = std::function<void(TabCompletion completion, long index)>;
  virtual void initTabs();
  // The segment control with the current titles (made once, in the control container), then
  // the first tab.
  virtual void initSelectView();
  // Hands the index to the tab set's switcher; its completion selects the tab.
  void switchButton(long index);
  void setSelectTag(long index);
  void setSelectButton(long index);
  // The on-demand tab kind of a visible index: 0 episodes, 1 details, 2 comments, 3 related.
  long tabIndexMap(long index) const { return hasSeries_ ? index : index + 1; }
  // Drops the comment list of the tab set.
  void clearViewItems();
  void initVodTabs();
  // The product id the related tab asks with: the programme's, else the first episode's, else
  // the empty text.
  Text relatedProductId() const;
  // The related programmes of a reply into the related list.
  void configRecommentView(const fnd::Json& reply);
  // Opens the comments on a screen of their own.
  void MoreButtonss();
  // The screen follows a keyboard so that the comment bar stays in sight.
  void liveHandleWillShowKeyboard(const fnd::Notification& notification);
  void liveHandleWillHideKeyboard(const fnd::Notification& notification);
  // The live programme with a flash sale of a live channel; the completion gets it, or nothing.
  virtual void fetchProgramInfo(std::function<void(const std::shared_ptr<LiveMediaInfo>&)> completion);

  // Notification handlers.
  void setCenTitle(const fnd::Notification& notification);
  void playAuth(const fnd::Notification& notification);
  void jianpans();
  // A programme that needs a log-in or a purchase (PlayDetailViewControllerPurchase.cpp): the
  // log-in prompt and the package offer over the player, the service's subscription, and the
  // payment of a package through the payment service. Whatever the client hears, only the
  // service's play information (which refuses until the package is the user's) unlocks the
  // programme: a success here removes the windows and asks to play again.
  void shouldLogin(const fnd::Notification& notification);
  void showLoginVC();
  void loginVCDisMiss(const fnd::Notification& notification);
  // The first offer of the notification's products; none, or an empty list, shows nothing.
  void playStore(const fnd::Notification& notification);
  // The service's subscription of a product (none: the programme's own).
  void ownPayAction(const Text& productId);
  // The payment-service trade of the subscribed package; then beginAliPay.
  void buyByAlipay();
  // Signs the order of the trade and hands it to the payment service.
  void beginAliPay();
  std::string getOrderInfo() const;
  // The order's signature with the merchant's key; none when the key is missing or unusable.
  std::optional<std::string> doRsa(const std::string& orderText) const;
  // The payment service's result text, and the result that came back through the scheme.
  void wapPaymentResult(const std::string& resultText);
  void ssoPaymentResult(const fnd::Notification& notification);
  void dissmisPurchaseWindow();
  void dissmisPurchaseView();
  // A store receipt: sent to the service only while storeBLs is set.
  void purchaseGotRecipt(const fnd::Notification& notification);
  // The buy text's price: whole yuan for a multiple of 100 fen ("18"), else two decimals.
  static std::string priceText(long long fen);

  // The player's calls.
  void trackEvent(const std::string& event, const std::string& videoID, const Text& title) override;
  void trackEvent(const std::string& event, long seriesIndex) override;
  void setFullScreenToggled(bool toggled) override;

  // State.
  const std::shared_ptr<VCAirPortTicket>& videoTicket() const { return videoTicket_; }
  void setVideoTicket(std::shared_ptr<VCAirPortTicket> ticket) { videoTicket_ = std::move(ticket); }
  const std::shared_ptr<VCAirPortTicket>& tempTicket() const { return tempTicket_; }
  const std::shared_ptr<VideoPlayerKit>& videoPlayerViewController() const {
    return videoPlayerViewController_;
  }
  const std::shared_ptr<VideoPageInfo>& detailPageInfo() const { return detailPageInfo_; }
  const std::shared_ptr<VideoPlayModel>& videoPlayModel() const { return videoPlayModel_; }
  const std::shared_ptr<LivePlayDetailModel>& livePlayModel() const { return livePlayModel_; }
  const std::vector<std::shared_ptr<VideoInfo>>& seriesList() const { return seriesList_; }
  bool hasSeries() const { return hasSeries_; }
  const std::vector<std::string>& array_tabs() const { return array_tabs_; }
  void setArray_tabs(std::vector<std::string> tabs) { array_tabs_ = std::move(tabs); }
  unsigned selectTag() const { return selectTag_; }
  int dateType() const { return dateType_; }
  bool shouldPlayWhenAppear() const { return shouldPlayWhenAppear_; }
  void setShouldPlayWhenAppear(bool flag) override { shouldPlayWhenAppear_ = flag; }
  bool isSuccessed() const { return isSuccessed_; }
  bool storeBLs() const { return storeBLs_; }
  bool storeLogBLs() const { return storeLogBLs_; }
  const std::shared_ptr<PayWindow>& pay() const { return pay_; }
  const std::shared_ptr<PurchaseView>& payStore() const { return payStore_; }
  const Text& purchaseType() const { return purchaseType_; }
  const Text& iapName() const { return iapName_; }
  const Text& iapDesc() const { return iapDesc_; }
  // The offer's price in fen.
  long long iapPrice() const { return iapPrice_; }
  const Text& out_trade_noStr() const { return out_trade_noStr_; }
  const Text& signStr() const { return signStr_; }
  // A subscription or trade request is out: another tap on "购买" waits for it.
  bool purchaseBusy() const { return purchaseBusy_; }
  const std::shared_ptr<ui::View>& controlContainer() const { return controlContainer_; }
  const TabSwitcher& ChangeTab() const { return ChangeTab_; }
  void setChangeTab(TabSwitcher block) { ChangeTab_ = std::move(block); }
  const std::shared_ptr<BPTabSegmentControl>& segControl() const { return segControl_; }
  const std::shared_ptr<DetailSelectionView>& seriesView() const { return seriesView_; }
  const std::shared_ptr<detailsView>& detailView() const { return detailView_; }
  const std::shared_ptr<CommentView>& commentView() const { return commentView_; }
  const std::shared_ptr<recommendedView>& recomView() const { return recomView_; }
  const std::shared_ptr<ui::Label>& centerLabel() const { return centerLabel_; }
  bool hasActivityInfo() const { return hasActivityInfo_; }
  const std::shared_ptr<LiveMediaInfo>& activityMediaInfo() const { return activityMediaInfo_; }
  // The mobile-network prompt while it is up.
  const std::shared_ptr<ui::AlertView>& networkAlert() const { return networkAlert_; }

 protected:
  // The view frame's height less the player's: where the lower tabs end.
  ui::Rect lowerTabFrame();
  // The tab views, made on a first visit (see the tab sets).
  std::shared_ptr<DetailSelectionView> makeSeriesView(double height);
  std::shared_ptr<CommentView> makeCommentView();
  std::shared_ptr<recommendedView> makeRecomView();
  // The on-demand switcher; the older on-demand screen has its own.
  void switchVodTab(long index);
  std::shared_ptr<PlayDetailViewController> self();
  // Sends the prepared router with click type 200 from this screen, which keeps the user here;
  // `arrived` gets the router's ticket once it is ready, unless the screen was left meanwhile.
  using Arrived =
      std::function<void(PlayDetailViewController& screen, const std::shared_ptr<VCAirPortTicket>& ticket)>;
  void flyInPlace(const std::shared_ptr<VCAirPort>& router, Arrived arrived);

  std::shared_ptr<VCAirPortTicket> videoTicket_;
  std::shared_ptr<VCAirPortTicket> tempTicket_;
  std::shared_ptr<VideoPlayerKit> videoPlayerViewController_;
  std::shared_ptr<VideoPageInfo> detailPageInfo_;
  std::shared_ptr<VideoPlayModel> videoPlayModel_;
  std::shared_ptr<LivePlayDetailModel> livePlayModel_;
  std::vector<std::shared_ptr<VideoInfo>> seriesList_;
  bool hasSeries_ = false;
  std::vector<std::string> array_tabs_;
  unsigned selectTag_ = 0;
  TabSwitcher ChangeTab_;
  std::shared_ptr<ui::Label> centerLabel_;
  std::shared_ptr<BPTabSegmentControl> segControl_;
  std::shared_ptr<DetailSelectionView> seriesView_;
  std::shared_ptr<detailsView> detailView_;
  std::shared_ptr<CommentView> commentView_;
  std::shared_ptr<recommendedView> recomView_;

  // The embedded player; a test's own player in tests.
  virtual std::shared_ptr<VideoPlayerKit> makePlayer();
  // The network status as the application tracks it: 0 none, 2 wireless LAN, 1, 3, 4 mobile.
  virtual int currentNetworkStatus() const;

  // The store purchase of this screen (see purchaseGotRecipt); nothing in the client sets them.
  bool storeBLs_ = false;
  Text authProductID_;

 private:
  void initNavigationBar();
  // For a downloaded file the record's content id is asked about, and a failure is told.
  void favouriteAndDownloadState(Completion completion, bool downloadedFile);
  // The mobile-network prompt when it must be asked, else the page's stream to the player.
  void askOrPlay();
  bool isCovered();
  void playCurrentPage(const Text& url, bool dismissWindow);
  Text playUrlOfPage() const;
  // The related choice: the record plays on this screen.
  void playRelated(const std::shared_ptr<MediaInfo>& record);

  int dateType_ = 1;
  bool shouldPlayWhenAppear_ = false;
  bool isSuccessed_ = false;
  bool storeLogBLs_ = false;
  std::shared_ptr<ui::View> controlContainer_;
  bool hasActivityInfo_ = false;
  std::shared_ptr<LiveMediaInfo> activityMediaInfo_;
  std::shared_ptr<ui::AlertView> networkAlert_;
  // The stream came while another screen was over this one.
  bool playWhenShown_ = false;
  fnd::ObserverBag observers_;
  fnd::ObserverBag seriesObserver_;

  // Paid and log-in programmes.
  struct Payment {
    std::string tradeNo;
    std::string price;  // total_fee of the order
  };
  // Where the prompt and the offer (234 x 118) are centred: the player's centre.
  ui::Point playerCentre();
  void removeLoginPrompt();
  // A subscription or payment succeeded: the windows go and the programme is asked for again.
  void purchaseSucceeded();
  bool paidFor(const std::string& tradeNo, const Text& price) const;
  void sendAppleSubscribe(const std::string& receipt);
  // One request of the service's "user" group for a purchase, "购买" waiting meanwhile; the
  // reply as a JSON object (none for no reply or another kind of text).
  void sendPurchaseRequest(
      const char* function, const std::map<std::string, std::string>& params,
      std::function<void(PlayDetailViewController& screen, const std::optional<fnd::Json>& reply)> answered);
  std::shared_ptr<PayWindow> pay_;
  std::shared_ptr<PurchaseView> payStore_;
  Text purchaseType_;
  Text iapName_;
  Text iapDesc_;
  long long iapPrice_ = 0;
  Text out_trade_noStr_;
  Text signStr_;
  bool purchaseBusy_ = false;
  // The payment handed to the payment service whose result is awaited.
  std::optional<Payment> payment_;
};
