#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/NavigationController.hpp"
#include "src/detail/PlayDetailViewController.hpp"
#include "src/shell/ZEVO_AppDelegate.hpp"
#include "tests/support/standin/StandinPeer.hpp"

class CommentView;

namespace dt {

// The detail screen with the network status of the test's choice.
class TestDetailScreen : public PlayDetailViewController {
 public:
  int networkStatus = 2;
  // A store purchase of this screen whose receipt is awaited (nothing in the client sets it).
  void armStorePurchase(std::optional<std::string> productId) {
    storeBLs_ = true;
    authProductID_ = std::move(productId);
  }

 protected:
  int currentNetworkStatus() const override { return networkStatus; }
};

// The loopback stand-in with its sample content and generated clips (one per suite), a fresh
// data centre and service client pointing at it, the real media engine without output, and the
// router with the detail screen registered.
class DetailFixture : public zt::UiTest {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  static std::shared_ptr<VCAirPortTicket> ticket(unsigned playtype, const std::string& url);
  // A detail screen for the ticket pushed over a root screen in the window.
  std::shared_ptr<TestDetailScreen> open(std::shared_ptr<VCAirPortTicket> ticket, int networkStatus = 2);
  // Turns the run loop until every request sent so far was answered and its blocks ran.
  void waitForReplies();
  // The service functions (`f`) the stand-in was called with, oldest first (no files).
  static std::vector<std::string> calledFunctions();
  // The parameters of each call of the service function `f`, oldest first.
  static std::vector<std::map<std::string, std::string>> calls(const std::string& f);
  // Types a comment into a comment list's field and presses Send.
  void send(const std::shared_ptr<CommentView>& list, const std::string& text);
  // A downloaded copy of the short clip in the downloads folder, listed in the download store.
  std::filesystem::path downloadedClip(const std::string& contentId, const std::string& name);
  // The toast a screen shows on its view, or "".
  static std::string toastOn(const ui::ViewRef& view);
  // The texts of the HUDs and toasts showing on a view, in order.
  static std::vector<std::string> messagesOn(const ui::ViewRef& view);
  // The texts of the HUDs shown anywhere in the window (one message at a time shows one).
  std::vector<std::string> messages() const;
  std::shared_ptr<ZEVO_AppDelegate> installDelegate(int status);

  std::shared_ptr<ui::NavigationController> stack;
  static std::unique_ptr<standin::StandinServer> server;
};

}  // namespace dt
