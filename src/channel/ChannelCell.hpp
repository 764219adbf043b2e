#pragma once

#include <any>
#include <memory>
#include <string>

#include "platform/ui/CollectionViewCell.hpp"
#include "src/channel/ChannelRowViews.hpp"
#include "src/kit/TWCell.hpp"

// A programme row over a table or collection cell base: its views and what it shows.
template <typename Cell>
class ChannelRow : public Cell {
 public:
  using Cell::Cell;

  // A MediaInfo: its title, its description and its picture. The product line is the owner's.
  void configureCellWithCellDatas(const std::any& data) { views_.show(data); }
  std::string description() const { return "媒体单元显示"; }

  const std::shared_ptr<TWImageView>& imageViewMediaImg() const { return views_.imageViewMediaImg; }
  const std::shared_ptr<ui::Label>& lblName() const { return views_.lblName; }
  const std::shared_ptr<ui::Label>& lblLenth() const { return views_.lblLenth; }
  const std::shared_ptr<ui::Label>& lblProductName() const { return views_.lblProductName; }

 protected:
  ChannelRowViews views_;
};

// The programme row of the channel, cinema and related lists: a picture on the left, the name
// in bold over a second line, a product line for owners that fill it, and an arrow on the right.
// The labels run to the key window's right edge.
class ChannelCell : public ChannelRow<TWCell> {
 public:
  static constexpr const char* kClassName = "ChannelCell";
  static constexpr const char* kPlaceholder = ChannelRowViews::kPlaceholder;
  static constexpr const char* kBackground = ChannelRowViews::kBackground;
  static constexpr const char* kArrow = ChannelRowViews::kArrow;

  using ChannelRow<TWCell>::ChannelRow;
  void setUp() override;
  void configureCellWithCellDatas(const std::any& data) override { views_.show(data); }
};

// The collection-view twin of the programme row, with labels of fixed widths; selecting it
// changes nothing.
class RFChannelCell : public ChannelRow<ui::CollectionViewCell> {
 public:
  using ChannelRow<ui::CollectionViewCell>::ChannelRow;
  void setUp() override;
  void setSelected(bool) override {}
};
