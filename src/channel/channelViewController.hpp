#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/Json.hpp"
#include "platform/ui/ScrollView.hpp"
#include "src/channel/ChannelView.hpp"
#include "src/channel/PinDaoDownLoadModel.hpp"
#include "src/shell/ZEVO_BaseViewController.hpp"

class MediaInfo;

// The channel tab ("频道"): the service's channels as a grid of icons with their names, three a
// row; a tap opens the channel through the router. Each time it appears it also fills a channel
// view from the built-in channel list; that view has no place on screen.
class channelViewController : public ZEVO_BaseViewController {
 public:
  static constexpr const char* kClassName = "channelViewController";
  static constexpr const char* kTitle = "频道";
  static constexpr double kRowHeight = 104;
  static constexpr const char* kAppearanceText = "ceshiyixia";

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  // Asks for the channels and lays out the grid when they come.
  void createModel();
  // Lays out the grid of itemArray.
  void createBtn();
  void btnClick(const ui::View& button);
  // Opens the channel of the 1-based tag; a tag outside the grid opens nothing.
  void select(unsigned long tag);
  void configViews(const fnd::Json& dictionary);
  void tableViews(const fnd::Json& dictionary);
  // Opens a programme row of the channel view.
  void cell(const std::shared_ptr<MediaInfo>& item);
  // Asks the channel list once per entry of the dictionary's "data": the first answer fills the
  // channel strip, the later ones its programme rows.
  void configView(const fnd::Json& dictionary);
  // A player screen titled "资讯", pushed on the main navigation screen when there is one.
  void video();

  const PinDaoDownLoadModel::ItemList& itemArray() const { return itemArray_; }
  std::int32_t num() const { return num_; }
  const std::shared_ptr<ChannelView>& ChannelViews() const { return ChannelViews_; }
  const std::shared_ptr<ui::ScrollView>& grid() const { return grid_; }
  const fnd::Json& chanlTWO() const { return chanlTWO_; }
  const fnd::Json& chanls() const { return chanls_; }
  const fnd::Json& tabledata() const { return tabledata_; }

 private:
  std::weak_ptr<channelViewController> weakSelf();

  PinDaoDownLoadModel::ItemList itemArray_;
  std::int32_t num_ = 0;
  std::shared_ptr<ChannelView> ChannelViews_;
  std::shared_ptr<ui::ScrollView> grid_;
  fnd::Json chanlTWO_;
  fnd::Json chanls_;
  fnd::Json tabledata_;
};
