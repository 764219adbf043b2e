/*
 * Loads the recommendation document and shows its entries in a table. viewDidLoad builds the
 * table, its delegate and its data source and sends the request; the table joins the view only
 * when the reply arrives, after the list has been stored in the data source. The address is
 * checked before anything is sent, so a server setting that is refused leads to a log line and no
 * request. A failed request is also only logged, which leaves the screen without a table.
 */
#include "src/library/AppRecommendViewController.hpp"

#include <algorithm>
#include <cctype>

#include "platform/foundation/UrlParts.hpp"
#include "platform/ui/NavigationController.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/kit/TWCell.hpp"
#include "src/library/SettingAddresses.hpp"
#include "src/service/ZEVO_API_Log.hpp"
#include "src/shell/VCAirPort.hpp"

namespace {

// The unsigned char parameter matters: a byte above 127 passed to std::tolower as a negative char
// would be undefined behaviour.
std::string lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

AppRecommendViewController::AppRecommendViewController() {
  setTitle(kTitle);
}

std::string AppRecommendViewController::documentAddress() {
  std::string server = SettingAddresses::setting(kServerSetting);
  while (!server.empty() && server.back() == '/') server.pop_back();
  // The request carries the user's token and signature: only to the service's own hosts.
  auto parts = fnd::UrlParts::parse(server);
  if (!parts || (parts->scheme != "http" && parts->scheme != "https") || !VCAirPort::hasPlainAuthority(server))
    return {};
  // Scheme, host and port only: the document's path and query are the client's.
  auto authority = fnd::UrlParts::rawAuthority(server);
  if (!authority || server.size() != parts->scheme.size() + 3 + authority->size()) return {};
  const auto own = VCAirPort::ownHosts();
  // Only the listed hosts are lowered here, so a match needs parts->host to be in lower case
  // already.
  const bool ours = std::any_of(own.begin(), own.end(),
                                [&](const std::string& h) { return lowered(h) == parts->host; });
  return ours ? server + kDocumentQuery : std::string();
}

void AppRecommendViewController::viewDidLoad() {
  UserCenterRootViewController::viewDidLoad();
  listView_ = std::make_shared<ui::TableView>(view()->frame());
  listView_->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
  listView_->setBackgroundColor(ui::Color::fromWhite(0.94));
  tableDelegate_ = std::make_shared<AppRecommendTableDelegate>();
  // These arguments serve the base constructor. The overridden cellForRowAtIndexPath dequeues with
  // kRowIdentifier, makes AppRecommendTableCell rows and fills them itself, which is why the
  // configuring block is empty.
  tableDatasource_ = std::make_shared<AppRecommendTableDataSource>(
      kCellIdentifier, TableDataSource::cellClassOf<TWCell>(),
      [](const std::shared_ptr<ui::TableViewCell>&, const std::any&) {});
  requestRecommendations();
}

void AppRecommendViewController::requestRecommendations() {
  const std::string address = documentAddress();
  if (address.empty()) {
    ZEVO_API_Log::console(std::string(kFailureLine) + "the recommendation server is not a host of the service");
    return;
  }
  // A weak pointer lets the screen go away while the request runs; a reply that comes later finds
  // nothing to lock and is dropped.
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  DataCenter::sharedDataCenter().requestDataByAPIWithParams(
      fnd::Json::object(), address,
      [weak](const fnd::Json& reply) {
        if (auto self = std::static_pointer_cast<AppRecommendViewController>(weak.lock()))
          self->recommendationsArrived(reply);
      },
      [](const std::optional<ServiceError>& error) {
        ZEVO_API_Log::console(std::string(kFailureLine) +
                              (error ? error->localizedDescription + " (" + std::to_string(error->code) + ")" : "none"));
      });
}

void AppRecommendViewController::recommendationsArrived(const fnd::Json& reply) {
  // A reply that is not an object takes reply.end() as its result, the same value a failed find
  // gives, so one test below covers both cases.
  auto data = reply.is_object() ? reply.find("data") : reply.end();
  // The array is copied into the data source, since the reply is only borrowed for this call. It
  // must be stored before reloadData, which makes the table ask for its rows.
  tableDatasource_->recommendItems = data != reply.end() && data->is_array() ? *data : fnd::Json::array();
  listView_->setDelegate(tableDelegate_);
  listView_->setDataSource(tableDatasource_);
  // A table that is already in the view keeps its frame and is only reloaded.
  if (!listView_->superview()) {
    // The view has taken its place under the navigation bar since the table was made: the
    // table covers what the screen shows now, so that the last row can scroll into sight.
    listView_->setFrame(view()->bounds());
    view()->addSubview(listView_);
  }
  listView_->reloadData();
}

void AppRecommendViewController::leftBarAction() {
  if (auto navigation = navigationController()) navigation->popViewController(true);
}
