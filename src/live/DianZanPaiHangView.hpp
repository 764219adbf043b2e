#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TableView.hpp"
#include "platform/ui/View.hpp"

// The likes ranking: five places, 70 points a row. Choosing a row does nothing.
class DianZanPaiHangView : public ui::View, public ui::TableViewDataSource, public ui::TableViewDelegate {
 public:
  static constexpr const char* kClassName = "DianZanPaiHangView";
  static constexpr const char* kCellIdentifier = "cell";
  static constexpr double kRowHeight = 70;

  // The ranking at x 0, y 0, with the width and height of the frame.
  static std::shared_ptr<DianZanPaiHangView> getViewFromNid(const ui::Rect& frame);

  using ui::View::View;
  void setUp() override;  // awakeFromNib

  const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
  const std::vector<std::string>& phlist() const { return phlist_; }

  int numberOfRowsInSection(ui::TableView&, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;
  double heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override { return kRowHeight; }

 private:
  std::shared_ptr<ui::TableView> tableView_;
  std::vector<std::string> phlist_;
};
