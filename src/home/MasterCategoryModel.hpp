#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Json.hpp"
#include "src/datacenter/TWModel.hpp"

// The request model of a category's pages: an area page of the content index for the request
// path, or the paged programme search that a query path stands for. Replies go to the blocks
// unparsed (the finished block gets the reply as a fnd::Json). The owner moves currentPage.
class MasterCategoryModel : public TWModel {
 public:
  static constexpr const char* kSearchGroup = "ac=program&f=programSearch&";
  static constexpr const char* kPageSize = "21";
  static constexpr const char* kOtherAttrs =
      "description,imgM7,categoryId,contentId,productId,length,clickparam";

  void requestData(ModelFinishBlock finish, ModelFailedBlock faild) override;
  using TWModel::requestData;
  void searchData(ModelFinishBlock finish, ModelFailedBlock faild);

  // The search parameters for a query path ("key=value&key=value") and a page: the pieces with
  // exactly one equals sign, then the fixed ones over them.
  static fnd::Json searchParams(const std::optional<std::string>& query, int page);
  // "<ZEVO4G>/Internet?ac=program&f=programSearch&".
  static std::string searchURL();

  // The path, or none: the area page then asks for the empty path and the search takes no
  // parameter from it.
  void setPath(const std::optional<std::string>& path);
  std::optional<std::string> path() const;

  int currentPage = 1;

 private:
  bool hasRequestPath_ = false;
};

// One entry of the category drop-down, and the model that loads the drop-down's list (the
// finished block gets a std::vector<std::shared_ptr<MasterLeftTableModel>>, or an empty
// std::any when the reply is not a non-empty dictionary).
class MasterLeftTableModel : public TWModel {
 public:
  using Text = std::optional<std::string>;
  using List = std::vector<std::shared_ptr<MasterLeftTableModel>>;

  void requestData(ModelFinishBlock finish, ModelFailedBlock faild) override;
  using TWModel::requestData;
  // One entry per element; anything but an array gives none.
  static List jiexishuzu(const fnd::Json& array);
  // The keys this record has; the others are dropped.
  void setValuesForKeysWithDictionary(const fnd::Json& dictionary);
  // The product number, read as an integer.
  long productIdValue() const;

  Text title, clickType, clickParam, productId, cover, recommendid;
};

// One filter option, and the model that loads the fixed filter categories (the finished block
// gets a std::vector<List>, or an empty std::any when the reply is not a non-empty dictionary).
class MsterRightSelectModel : public TWModel {
 public:
  using List = std::vector<std::shared_ptr<MsterRightSelectModel>>;
  static constexpr const char* kAllTitle = "全部";
  static constexpr const char* kNewestTitle = "最新更新";
  static constexpr const char* kHottestTitle = "最热点击";

  void requestData(ModelFinishBlock finish, ModelFailedBlock faild) override;
  using TWModel::requestData;
  // The option groups of the categories ("全部" first in each), then the ordering group.
  static std::vector<List> jiexishuzu(const fnd::Json& categorys);
  void setValuesForKeysWithDictionary(const fnd::Json& dictionary);

  std::optional<std::string> title;
  long imgtype = 0;
  long clickType = 0;
  std::optional<std::string> clickParam;
};
