#pragma once

#include <any>
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Json.hpp"
#include "platform/ui/CollectionView.hpp"
#include "src/detail/DetailsViewInterface.hpp"
#include "src/kit/TWView.hpp"

class VideoInfo;

// The details tab of an on-demand programme: title, category path, cast or guests, director or
// host, the synopsis with its expand/collapse toggle, duration or update time, release year or
// area, four badges, and a grid of four merchandise cells. Three layouts: plain (films and
// series), variety (host, guests, update time and area) and collapsed (no people and release
// rows: news, entertainment, current affairs). Its labels come from the interface registered
// under "detailsView".
//
// A record handed in replaces the one shown: the layout is chosen again from the plain one,
// and a label whose field the record lacks is emptied.
class detailsView : public TWView, public ui::CollectionViewDataSource, public ui::CollectionViewDelegate {
 public:
  using Text = std::optional<std::string>;
  // The layouts (`type`).
  static constexpr unsigned long kPlain = 0;
  static constexpr unsigned long kVariety = 4;
  static constexpr unsigned long kCollapsed = 6;
  static constexpr const char* kCellInterfaceName = "ZhouBianCell";
  static constexpr const char* kCellIdentifier = "Cell";
  static constexpr double kExpandedSynopsisHeight = 146;
  static constexpr double kExpandedSynopsisBottom = 10;

  using TWView::TWView;
  void setUp() override;

  // Chooses the layout by the click parameter (a text or a number; null when there is none) and
  // the record, then fills the labels.
  void setData(const std::shared_ptr<VideoInfo>& info, const fnd::Json& clickParam);
  // Fills the labels in the layout in force.
  void setData(const std::shared_ptr<VideoInfo>& info);
  // A shared_ptr<VideoInfo>, as setData(info).
  void setData(const std::any& data) override;
  // YES shows the alternative title, synopsis and duration in place of the regular ones.
  void reUpdateDetailInfoView(bool alternative);
  // The synopsis toggle: collapses an expanded synopsis, expands a collapsed one.
  void onclick();
  // Nothing, null or an empty text.
  static bool isEmpty(const Text& value);
  void zongYiData() {}
  void QData() {}

  // The area name of an area code; nothing for a code outside the table.
  static std::optional<std::string> areaName(long code);

  const std::shared_ptr<VideoInfo>& detailsVCInfo() const { return detailsVCInfo_; }
  unsigned long type() const { return type_; }
  bool zhankai() const { return zhankai_; }
  // The interface's outlets.
  const std::shared_ptr<DetailsViewInterface>& interfaceView() const { return interface_; }
  std::shared_ptr<ui::Label> title() const { return interface_->title; }
  std::shared_ptr<ui::Label> categoryNames() const { return interface_->categoryNames; }
  std::shared_ptr<ui::Label> casts() const { return interface_->casts; }
  std::shared_ptr<ui::Label> labeldaoyanName() const { return interface_->labeldaoyanName; }
  std::shared_ptr<ui::Label> descriptions() const { return interface_->descriptions; }
  std::shared_ptr<ui::Label> length() const { return interface_->length; }
  std::shared_ptr<ui::Label> releasyears() const { return interface_->releasyears; }
  std::shared_ptr<ui::Label> labelDaoyan() const { return interface_->labelDaoyan; }
  std::shared_ptr<ui::Label> labelZhuYan() const { return interface_->labelZhuYan; }
  std::shared_ptr<ui::Label> labelShangYin() const { return interface_->labelShangYin; }
  std::shared_ptr<ui::Label> labelLeiXing() const { return interface_->labelLeiXing; }
  std::shared_ptr<ui::Label> labelShiChang() const { return interface_->labelShiChang; }
  std::shared_ptr<ui::CollectionView> collectView() const { return interface_->collectView; }

  // The grid: no items in section 0, four in section 1.
  int numberOfSectionsInCollectionView(ui::CollectionView&) override { return 2; }
  int numberOfItemsInSection(ui::CollectionView&, int section) override;
  std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& grid,
                                                                 const ui::IndexPath& path) override;
  ui::Size sizeForItemAtIndexPath(ui::CollectionView& grid, ui::CollectionViewFlowLayout& layout,
                                  const ui::IndexPath& path) override;
  ui::EdgeInsets insetForSectionAtIndex(ui::CollectionView&, ui::CollectionViewFlowLayout&, int section) override;

 private:
  void collapse();
  void applyVarietyCaptions();
  // The five captions with the interface's texts, the rows at their heights and shown.
  void restorePlainLayout();
  std::array<std::shared_ptr<ui::Label>, 5> captions() const;

  std::shared_ptr<DetailsViewInterface> interface_;
  std::shared_ptr<VideoInfo> detailsVCInfo_;
  unsigned long type_ = kPlain;
  bool zhankai_ = false;
  // What the interface gave the captions and the three rows.
  std::array<std::string, 5> plainCaptions_;
  std::array<double, 3> plainRowHeights_{};
};
