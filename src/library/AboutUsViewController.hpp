#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Json.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/TableView.hpp"
#include "src/library/AboutUsTableDataSource.hpp"
#include "src/library/AboutUsTableDelegate.hpp"
#include "src/shell/UserCenterRootViewController.hpp"

// "关于" with the service's about text over a button that opens the program's page in the
// application store for rating, and the product code and version under it.
class AboutUsViewController : public UserCenterRootViewController {
 public:
  static constexpr const char* kClassName = "AboutUsViewController";
  static constexpr const char* kTitle = "关于";
  static constexpr const char* kRateTitle = "请给我们评分";
  static constexpr const char* kButtonImage = "about_btn";
  static constexpr const char* kStoreQuery = "?ls=1&mt=8";
  static constexpr double kFooterHeight = 150;
  static constexpr double kHeaderExtra = 45;
  static constexpr double kTextWidth = 290;
  static constexpr double kTextMaxHeight = 100;

  AboutUsViewController();
  void viewDidLoad() override;

  void getAboutUsData();
  void initheadLabelWith(const std::string& text);
  void rateForUs();
  // The address the rating opens: the store page setting with its query.
  static std::string storePageAddress();
  // The footer's text: "版本(" product code ")  " version.
  static std::string versionText();

  const std::shared_ptr<ui::TableView>& listView() const { return listView_; }
  const std::shared_ptr<ui::Label>& headLabel() const { return headLabel_; }
  const std::shared_ptr<ui::Button>& rateButton() const { return rateButton_; }
  const std::shared_ptr<ui::Label>& versionLabel() const { return versionLabel_; }

 private:
  void aboutUsArrived(const fnd::Json& reply);

  std::shared_ptr<ui::TableView> listView_;
  std::shared_ptr<ui::Label> headLabel_;
  std::shared_ptr<ui::Button> rateButton_;
  std::shared_ptr<ui::Label> versionLabel_;
  std::shared_ptr<AboutUsTableDelegate> tableDelegate_;
  std::shared_ptr<AboutUsTableDataSource> tableDatasource_;
};
