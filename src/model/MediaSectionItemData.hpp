#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/model/BPBaseDataModel.hpp"
#include "src/model/MediaCategoryItem.hpp"
#include "src/model/MediaChildItem.hpp"
#include "src/model/MediaItem.hpp"
#include "src/model/MediaLabelItem.hpp"
#include "src/model/MediaMore.hpp"
#include "src/model/MediaTab.hpp"

// The content of one section: items, categories, child blocks and tabs, with a title, a label
// and a "more" link. The area code decides the section's layout.
class MediaSectionItemData : public BPBaseDataModel {
 public:
  using Text = std::optional<std::string>;

  static std::shared_ptr<MediaSectionItemData> initWithDictionary(const fnd::Json& dictionary);
  // Reads the area code first: the categories and items built afterwards take their layout
  // from it. The lists are appended to.
  void setupWithDictionary(const fnd::Json& dictionary) override;

  // Appends one item per element of a non-empty array, pointing back to this section and laid
  // out by its current area code. The paging screens add each further page this way.
  void addObjectsToData(const fnd::Json& array);

  // Everything the section shows, built anew on each call: the items, the items of each child
  // block, the categories themselves, then the items of the first tab.
  std::vector<std::shared_ptr<BPBaseDataModel>> medialist() const;
  // The length of that list and one of its entries (null past the end), without building it.
  std::size_t medialistCount() const;
  std::shared_ptr<BPBaseDataModel> medialistAt(std::size_t index) const;
  // The "more" link's title, else the label's name (each when non-empty), else the title.
  Text sectionName() const;
  // The first tab's name.
  Text vcTitle() const;

  long total() const { return total_; }
  void setTotal(long v) { total_ = v; }
  long areaCode() const { return areaCode_; }
  void setAreaCode(long v) { areaCode_ = v; }
  std::vector<std::shared_ptr<MediaCategoryItem>>& categorys() { return categorys_; }
  const std::vector<std::shared_ptr<MediaCategoryItem>>& categorys() const { return categorys_; }
  void setCategorys(std::vector<std::shared_ptr<MediaCategoryItem>> v) { categorys_ = std::move(v); }
  std::vector<std::shared_ptr<MediaItem>>& data() { return data_; }
  const std::vector<std::shared_ptr<MediaItem>>& data() const { return data_; }
  void setData(std::vector<std::shared_ptr<MediaItem>> v) { data_ = std::move(v); }
  std::vector<std::shared_ptr<MediaChildItem>>& children() { return children_; }
  const std::vector<std::shared_ptr<MediaChildItem>>& children() const { return children_; }
  void setChildren(std::vector<std::shared_ptr<MediaChildItem>> v) { children_ = std::move(v); }
  std::vector<std::shared_ptr<MediaTab>>& tabs() { return tabs_; }
  const std::vector<std::shared_ptr<MediaTab>>& tabs() const { return tabs_; }
  void setTabs(std::vector<std::shared_ptr<MediaTab>> v) { tabs_ = std::move(v); }
  long autoRecommend() const { return autoRecommend_; }
  void setAutoRecommend(long v) { autoRecommend_ = v; }
  const Text& recommendParam() const { return recommendParam_; }
  void setRecommendParam(Text v) { recommendParam_ = std::move(v); }
  std::optional<std::string> title() const override { return title_; }
  void setTitle(Text v) override { title_ = std::move(v); }
  const std::shared_ptr<MediaLabelItem>& label() const { return label_; }
  void setLabel(std::shared_ptr<MediaLabelItem> v) { label_ = std::move(v); }
  const std::shared_ptr<MediaMore>& more() const { return more_; }
  void setMore(std::shared_ptr<MediaMore> v) { more_ = std::move(v); }

 private:
  // Items for the elements of an array, each set up by `setup`.
  template <class Setup>
  void appendItems(const fnd::Json& array, const Setup& setup);

  long total_ = 0;
  long areaCode_ = 0;
  std::vector<std::shared_ptr<MediaCategoryItem>> categorys_;
  std::vector<std::shared_ptr<MediaItem>> data_;
  std::vector<std::shared_ptr<MediaChildItem>> children_;
  std::vector<std::shared_ptr<MediaTab>> tabs_;
  long autoRecommend_ = 0;
  Text recommendParam_;
  Text title_;
  std::shared_ptr<MediaLabelItem> label_;
  std::shared_ptr<MediaMore> more_;
};
