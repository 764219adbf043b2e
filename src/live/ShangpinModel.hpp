#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Json.hpp"
#include "src/datacenter/TWModel.hpp"
#include "src/model/MediaInfo.hpp"

// The goods of the live-show sales: the content-index page "spqpfb" and its first two tabs,
// today's goods and the past ones. The page is asked first; then tab 0, and after its answer
// tab 1. The finished block gets one list per tab, in the tabs' order, once both tabs have
// answered; a tab that failed, or whose reply held no goods, leaves its own list empty. Nothing
// is called when the page itself fails or has fewer than two tabs. Failures are logged only.
class ShangpinModel : public TWModel, public std::enable_shared_from_this<ShangpinModel> {
 public:
  using Goods = std::vector<std::shared_ptr<MediaInfo>>;
  static constexpr int kTabCount = 2;

  // The finished block receives the lists (std::vector<Goods>); the failed block is not used.
  void requestData(ModelFinishBlock finish, ModelFailedBlock faild) override;
  using TWModel::requestData;
  // A record per element that is a non-empty dictionary, set up from it; other elements are
  // passed over.
  static Goods updateDateArrayWithArray(const fnd::Json& array);

  const std::vector<Goods>& dataArray() const { return dataArray_; }

  // Declared with the model; no operation uses them.
  std::string imageUrl, firstLabelText, secondLableText;
  int contentId = 0, productId = 0, recommendid = 0;

 private:
  void requestTab(std::size_t index, std::vector<std::string> paths, ModelFinishBlock finish);

  std::vector<Goods> dataArray_;
};
