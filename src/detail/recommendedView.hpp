#pragma once

#include <any>
#include <functional>
#include <memory>
#include <vector>

#include "platform/foundation/Json.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/TableView.hpp"
#include "src/kit/TWView.hpp"

class MediaInfo;

// The related programmes tab: a table of programmes, one 86-point row each with its picture,
// name and description, on alternating deep and shallow backgrounds. A tap hands the programme
// to the host through selectCell.
class recommendedView : public TWView, public ui::TableViewDataSource, public ui::TableViewDelegate {
 public:
  using SelectBlock = std::function<void(const std::shared_ptr<MediaInfo>& item, const ui::IndexPath& path)>;
  static constexpr const char* kCellIdentifier = "TableSampleIdentifier";
  static constexpr const char* kPlaceholder = "picture_bg.png";
  static constexpr double kRowHeight = 86;

  using TWView::TWView;
  void setUp() override;

  // The programmes of a related-programmes reply (`info`.`data`): name and title from
  // "title", content and product ids, the description and the landscape picture ("himgM7", made
  // absolute on the image base).
  // An element that is not a dictionary is left out.
  static std::vector<std::shared_ptr<MediaInfo>> recordsOfReply(const fnd::Json& reply);

  // The host sets the list, then asks for a reload with setData (whose object is not read).
  void setRecommendedList(std::vector<std::shared_ptr<MediaInfo>> list) { recommendedList_ = std::move(list); }
  const std::vector<std::shared_ptr<MediaInfo>>& recommendedList() const { return recommendedList_; }
  void setData(const std::any& data) override;

  const SelectBlock& selectCell() const { return selectCell_; }
  void setSelectCell(SelectBlock block) { selectCell_ = std::move(block); }
  const std::shared_ptr<ui::TableView>& recommendedTB() const { return recommendedTB_; }

  int numberOfRowsInSection(ui::TableView&, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;
  double heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override { return kRowHeight; }
  void didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;

 private:
  std::vector<std::shared_ptr<MediaInfo>> recommendedList_;
  SelectBlock selectCell_;
  std::shared_ptr<ui::TableView> recommendedTB_;
};
