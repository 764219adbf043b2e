#pragma once

#include <any>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/Button.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/TableView.hpp"
#include "src/kit/LoopBannerView.hpp"
#include "src/kit/TWView.hpp"
#include "src/kit/TableDelegate.hpp"
#include "src/live/liveViewDataSource.hpp"

class MediaInfo;
class MediaSectionInfo;

// The list mode of the live television page: a strip of category tag buttons over a table of
// the chosen tag's channels. It sends no requests: its owner hands it the live tabs page and
// a tag's channels, and hears through its blocks when the user picks another tag or a channel.
// A banner carousel is made for the page's banner section but stays hidden.
class LiveView : public TWView, public LoopBannerViewDatasource, public LoopBannerViewDelegate {
 public:
  // Runs the owner's completion once the new tag's channels are there: only then does the
  // highlight move.
  using ChangeTabBlock = std::function<void(std::function<void()> completion, unsigned index)>;
  using LiveBlock = std::function<void(const std::shared_ptr<MediaInfo>& item)>;

  static constexpr int kFirstTagButton = 4444;
  static constexpr double kTagHeight = 45;
  static constexpr double kBannerHeight = 173;
  static constexpr double kRowHeight = 91;
  static constexpr const char* kCellIdentifier = "liveListCell";
  static constexpr const char* kStripImage = "teb.png";
  static constexpr const char* kSelectedImage = "btn_selected_red";
  static constexpr const char* kBannerPlaceholder = "banner_bg1.png";

  using TWView::TWView;
  void setUp() override;  // initWithFrame:

  // The live tabs page: a LiveViewModel::PageDictionary with the banner section and the tags.
  void setData(const std::any& data) override;
  // The channels of one tag.
  void setTagList(const std::shared_ptr<MediaSectionInfo>& tag);
  void setSelectTag(unsigned index);
  void setSelectButton(unsigned index);
  void setupTags();
  void rejustTabs();
  void switchToOtherTag(ui::Button& button);
  void showTBLineView();

  long numberOfPages() override;
  ui::ViewRef pageAtIndex(long index) override;
  std::optional<std::string> titleAtIndex(long index) override;
  void didClickPage(LoopBannerView& banner, long index) override;

  ChangeTabBlock ChangeTab;
  std::function<void()> showTBLine;
  LiveBlock liveBlock;

  const std::shared_ptr<LoopBannerView>& scroll_kv() const { return scroll_kv_; }
  const std::shared_ptr<MediaSectionInfo>& kvSection() const { return kvSection_; }
  const std::vector<std::shared_ptr<MediaSectionInfo>>& tagArray() const { return tagArray_; }
  const std::shared_ptr<ui::TableView>& liveTableView() const { return liveTableView_; }
  unsigned selectTag() const { return selectTag_; }
  const std::shared_ptr<TableDelegate>& tableDelegate() const { return tableDelegate_; }
  const std::shared_ptr<liveViewDataSource>& tableDataSource() const { return tableDataSource_; }
  // The tag button of an index; null when there is none.
  std::shared_ptr<ui::Button> tagButton(unsigned index);

 private:
  std::shared_ptr<MediaInfo> bannerItem(long index) const;
  void showChannels(const std::shared_ptr<MediaSectionInfo>& tag);

  std::shared_ptr<LoopBannerView> scroll_kv_;
  std::shared_ptr<MediaSectionInfo> kvSection_;
  std::vector<std::shared_ptr<MediaSectionInfo>> tagArray_;
  std::shared_ptr<ui::TableView> liveTableView_;
  unsigned selectTag_ = 0;
  std::shared_ptr<TableDelegate> tableDelegate_;
  std::shared_ptr<liveViewDataSource> tableDataSource_;
};
