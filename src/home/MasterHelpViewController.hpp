#pragma once

#include <memory>

#include "platform/foundation/Json.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/TableView.hpp"
#include "platform/ui/TableViewDataSource.hpp"
#include "platform/ui/TableViewDelegate.hpp"
#include "src/shell/ZEVO_BaseViewController.hpp"

// The help centre of the home page: a plain list of help texts (a title over its
// description) from one content-index page, asked for once when the screen is set up, under a
// bar of its own (a back button and the title "帮助中心").
class MasterHelpViewController : public ZEVO_BaseViewController,
                                 public ui::TableViewDataSource,
                                 public ui::TableViewDelegate {
 public:
  static constexpr const char* kClassName = "MasterHelpViewController";
  static constexpr const char* kTitle = "帮助中心";
  static constexpr const char* kBackTitle = "返回";
  static constexpr const char* kCellIdentifier = "TableSampleIdentifier";
  static constexpr const char* kHelpPath = "/clt4/iphonemh/v201308/qt/bzzx/index.json";

  MasterHelpViewController() = default;

  void viewDidLoad() override;
  void getHelpCenterData();
  void initHelpDetails();
  void notifyTableDataChanged();
  void back();
  bool respondsToLeftBarAction() const override { return true; }
  void leftBarAction() override { back(); }

  int numberOfRowsInSection(ui::TableView&, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table,
                                                           const ui::IndexPath& path) override;
  double heightForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;
  void didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;

  const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
  // The help entries (objects with "title" and "description"); null before the reply.
  const fnd::Json& cellData() const { return cellData_; }
  const std::shared_ptr<ui::Button>& leftBar() const { return leftBar_; }
  const std::shared_ptr<ui::View>& titleView() const { return titleView_; }
  const std::shared_ptr<ui::ImageView>& leftImageview() const { return leftImageview_; }
  const std::shared_ptr<ui::Label>& centerLabel() const { return centerLabel_; }

 private:
  const fnd::Json& entryAt(int row) const;

  std::shared_ptr<ui::TableView> tableView_;
  fnd::Json cellData_;
  std::shared_ptr<ui::Button> leftBar_;
  std::shared_ptr<ui::View> titleView_;
  std::shared_ptr<ui::ImageView> leftImageview_;
  std::shared_ptr<ui::Label> centerLabel_;
};
