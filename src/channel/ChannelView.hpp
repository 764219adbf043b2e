#pragma once

#include <any>
#include <functional>
#include <memory>
#include <vector>

#include "platform/foundation/Json.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/TableView.hpp"
#include "src/kit/TWView.hpp"

class MediaInfo;

// A strip of channel picture buttons, three a row, over a programme table. The buttons show the
// bundle picture named after each channel's title and report their 1-based tag through selectBT;
// a programme row reports its record through videocl. The programme table is the owner's to
// make; until then its rows are only counted.
class ChannelView : public TWView, public ui::TableViewDataSource, public ui::TableViewDelegate {
 public:
  static constexpr const char* kCellIdentifier = "TableSampleIdentifier";
  static constexpr double kRowHeight = 86;
  static constexpr double kButtonWidth = 95;
  static constexpr double kGap = 8.5;

  using TWView::TWView;

  // A dictionary whose "data" lists the channels ("title"): builds the strip in a new scroll
  // view. Anything else does nothing.
  void setData(const std::any& data) override;
  // Channel entries ("title", "cover", "clickType") as the programme rows.
  void tableData(const fnd::Json& list);
  // A strip button's action.
  void select(const ui::View& button);

  int numberOfRowsInSection(ui::TableView&, int) override { return static_cast<int>(tabledata.size()); }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;
  double heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override { return kRowHeight; }
  void didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;

  const fnd::Json& tabBarInfo() const { return tabBarInfo_; }
  const std::shared_ptr<ui::ScrollView>& strip() const { return strip_; }
  const std::shared_ptr<ui::ImageView>& imgLine() const { return imgLine_; }
  const std::shared_ptr<ui::TableView>& mytableview() const { return mytableview_; }
  void setMytableview(std::shared_ptr<ui::TableView> table) { mytableview_ = std::move(table); }

  std::vector<std::shared_ptr<MediaInfo>> tabledata;
  float blockWidth = 0;
  float blockHeight = 0;
  std::function<void(unsigned long tag)> selectBT;
  std::function<void(const std::shared_ptr<MediaInfo>& item)> videocl;

 private:
  fnd::Json tabBarInfo_;
  std::shared_ptr<ui::ScrollView> strip_;
  std::shared_ptr<ui::ImageView> imgLine_;
  std::shared_ptr<ui::TableView> mytableview_;
};
