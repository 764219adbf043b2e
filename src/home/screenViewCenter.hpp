#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Json.hpp"
#include "src/datacenter/TWModel.hpp"
#include "src/kit/ScreenSectionInfo.hpp"

// One filter entry of the product pages: the product it belongs to and the content-index path
// of its filter page.
class ScreenInfo {
 public:
  void setupWithDictionary(const fnd::Json& dictionary);

  std::optional<std::string> title;
  long productId = 0;
  std::optional<std::string> path;
};

// The request model of the filter data: the list of filter entries, and the filter categories
// of one page as records. Nothing is retried here.
class screenViewCenter : public TWModel {
 public:
  using EntriesBlock = std::function<void(const std::vector<std::shared_ptr<ScreenInfo>>&)>;
  using SectionsBlock = std::function<void(const std::vector<std::shared_ptr<ScreenSectionInfo>>&)>;

  // The filter entries (a std::vector<std::shared_ptr<ScreenInfo>>) to modelFinishBlock.
  void requestData() override;
  void requestData(ModelFinishBlock finish, ModelFailedBlock faild) override;
  // The entries, typed.
  void requestEntries(EntriesBlock finish, ModelFailedBlock faild);
  // The filter categories of the page at `path` (the empty path when none).
  void requestData(SectionsBlock finish, ModelFailedBlock faild, const std::optional<std::string>& path);
  // The page itself, unchanged, to modelFinishBlock.
  void requestDatas(const std::optional<std::string>& path);
};
