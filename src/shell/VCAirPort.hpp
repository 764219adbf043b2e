#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/ViewController.hpp"
#include "src/model/DataModelSetup.hpp"
#include "src/model/TicketRouter.hpp"
#include "src/model/VCAirPortTicket.hpp"

class MediaInfo;

// The router: made for one navigation, it turns its ticket's click type into a tag, builds
// the screen of that tag (by class name, through the class registry), gives it its settings
// and pushes it on the starting screen's navigation stack or presents it.
//
// Click types: 0 programme detail (tag 14), 1 area page of product 110 (16), 2 web page (18),
// 3 category page (15), 5 the paged navigator's second page, 6 area page of `pathStr`, else
// of the ticket's `clickProgram` (17),
// 200 the play page of a downloaded file prepared in place; anything else opens nothing.
class VCAirPort : public TicketRouter, public std::enable_shared_from_this<VCAirPort> {
 public:
  using Finished = std::function<void(const std::any&)>;  // called with no value
  using Failed = std::function<void()>;

  static constexpr int kMaxTag = 18;
  static constexpr const char* kWaitText = "请稍候...";
  static constexpr const char* kNoIdText = "没有contentID 或是 LiveID";
  static constexpr const char* kActivitiesPath = "/clt4/4G/mx7R/hd/4ghd12/index.json";
  // A downloaded file without its record, or whose record has no content id to ask the
  // favourites about: the switch ends with one of these toasts instead of waiting.
  static constexpr const char* kNoRecordText = "找不到下载的文件";
  static constexpr const char* kNoContentIdText = "下载记录没有内容编号";
  // The configuration's list of the service's own hosts (besides the host of ZEVO4G): only
  // https addresses on them are given the session token.
  static constexpr const char* kOwnHostsSetting = "ownhosts";

  // A router with a new ticket whose datetype is -1.
  static std::shared_ptr<VCAirPort> make();
  // Installs the router as the one the content records hand their tickets to.
  static void install();

  bool shouYe() const { return shouYe_; }
  void setShouYe(bool flag) { shouYe_ = flag; }
  bool isPlaying() const { return isPlaying_; }
  void setIsPlaying(bool flag) { isPlaying_ = flag; }
  const ui::ViewControllerRef& pasVC() const { return pasVC_; }
  void setPasVC(ui::ViewControllerRef screen) { pasVC_ = std::move(screen); }
  const std::shared_ptr<VCAirPortTicket>& ticket() const { return ticket_; }
  void setTicket(std::shared_ptr<VCAirPortTicket> ticket) { ticket_ = std::move(ticket); }
  const Finished& finished() const { return finished_; }
  void setFinished(Finished block) { finished_ = std::move(block); }
  const Failed& failed() const { return failed_; }
  void setFailed(Failed block) { failed_ = std::move(block); }
  const std::optional<std::string>& pathStr() const { return pathStr_; }
  void setPathStr(std::optional<std::string> path) { pathStr_ = std::move(path); }

  // Stores the block, then navigates by the ticket's click type.
  void startFly(Finished finished = {});
  // The records' road: a fresh router with the ticket, starting from the screen.
  void startFly(std::shared_ptr<VCAirPortTicket> ticket, std::shared_ptr<ui::ViewController> pasVC) override;
  // Fills the ticket from a record (title, click type and parameter, the record) and flies.
  void startFlyWithModel(const std::shared_ptr<DataModelSetup>& record, ui::ViewControllerRef fromVC,
                         Finished finished);
  // Fills the ticket from an older-family record; opens nothing.
  void setupAirPortForMediaInfo(const std::shared_ptr<MediaInfo>& record);
  // Prepares the play page of a downloaded file (play type 3), then calls the completion once.
  void requestPlayInfo(std::function<void()> completion);

  ui::ViewControllerRef viewControllerWithTag(long tag);
  ui::ViewControllerRef pushVCWithTag(long tag);
  ui::ViewControllerRef presentVCWithTag(long tag);
  void pushVC(const ui::ViewControllerRef& screen);
  static void pushVC(const ui::ViewControllerRef& screen, const ui::ViewControllerRef& fromVC);

  // The address of the web page for an address and a token: the token is set (as the query
  // item "token", percent-encoded, in place of one the address already has) only on an https
  // address on one of the service's own hosts whose authority is a plain host and port; any
  // other address, or no token, leaves the address as it is. The host is the one the HTTP layer
  // connects to.
  static std::string webAddressWithToken(const std::string& address, const std::optional<std::string>& token);
  // The service's own hosts: the host of ZEVO4G and the configured list, lower case.
  static std::vector<std::string> ownHosts();
  // The host an absolute address connects to, lower case, without user information and port.
  static std::optional<std::string> hostOf(const std::string& address);
  // The authority holds no user information, backslash, white space or control character.
  static bool hasPlainAuthority(const std::string& address);
  // Sets `key=value` in the address's query, before its fragment: the first item of that name
  // takes the value and later ones are dropped, or the item is appended. The value is
  // percent-encoded.
  static std::string setQueryItem(const std::string& address, const std::string& key,
                                  const std::string& value);

 protected:
  VCAirPort();

 private:
  void flyToDetail();
  void switchInPlace();
  void hideHuds();
  std::shared_ptr<ui::View> pasView() const;

  bool shouYe_ = false;
  bool isPlaying_ = false;
  ui::ViewControllerRef pasVC_;
  std::shared_ptr<VCAirPortTicket> ticket_;
  Finished finished_;
  Failed failed_;
  std::optional<std::string> pathStr_;
};
