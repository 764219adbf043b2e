#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Json.hpp"
#include "platform/ui/TableView.hpp"
#include "src/library/AppRecommendTableDataSource.hpp"
#include "src/library/AppRecommendTableDelegate.hpp"
#include "src/shell/UserCenterRootViewController.hpp"

// "应用推荐": the other applications the service recommends, read from its recommendation
// document. A read-only list; the table appears once the document arrived.
class AppRecommendViewController : public UserCenterRootViewController {
 public:
  static constexpr const char* kClassName = "AppRecommendViewController";
  static constexpr const char* kTitle = "应用推荐";
  static constexpr const char* kCellIdentifier = "AppRecommendIndentifier";
  static constexpr const char* kDocumentQuery =
      "/Internet?ac=index&f=getIndex&path=/zevo_full_iphone_test/usercenter/apprecomend.json";
  static constexpr const char* kServerSetting = "apprecommendserver";
  static constexpr const char* kFailureLine = "Get Recommend Data Exception:";

  AppRecommendViewController();
  void viewDidLoad() override;
  void leftBarAction() override;

  // The document's address: the recommendation server (scheme, host and port) and the query;
  // empty when the server is not one of the service's hosts, which gets no request.
  static std::string documentAddress();

  const std::shared_ptr<ui::TableView>& listView() const { return listView_; }
  const std::shared_ptr<AppRecommendTableDelegate>& tableDelegate() const { return tableDelegate_; }
  const std::shared_ptr<AppRecommendTableDataSource>& tableDatasource() const { return tableDatasource_; }

 private:
  void requestRecommendations();
  void recommendationsArrived(const fnd::Json& reply);

  std::shared_ptr<ui::TableView> listView_;
  std::shared_ptr<AppRecommendTableDelegate> tableDelegate_;
  std::shared_ptr<AppRecommendTableDataSource> tableDatasource_;
};
