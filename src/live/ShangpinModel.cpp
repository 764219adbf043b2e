/*
 * Loads the goods lists through a chain of requests: the page's reply gives the tab paths, and
 * each tab's answer, good or bad, starts the next one. Every list goes into dataArray_ at its
 * tab's index, and the finished block gets that array at the end. The callbacks hold the model
 * only weakly, so the caller has to keep it alive; once it is released the chain stops without
 * calling anything.
 */
#include "src/live/ShangpinModel.hpp"

#include "src/datacenter/ContentIndexRequest.hpp"
#include "src/model/RecordValue.hpp"
#include "src/service/ZEVO_API_Log.hpp"

namespace {

std::string describe(const std::optional<ServiceError>& error) {
  return error ? error->localizedDescription + " (" + std::to_string(error->code) + ")" : "no error";
}

}  // namespace

void ShangpinModel::requestData(ModelFinishBlock finish, ModelFailedBlock) {
  // Old lists go at once, so a page that fails leaves dataArray_ empty and not stale.
  dataArray_.clear();
  std::weak_ptr<ShangpinModel> weak = shared_from_this();
  ContentIndexRequest::send(
      ContentIndexRequest::pageParams(ContentIndexRequest::kGoodsPath),
      [weak, finish](const fnd::Json& reply) {
        auto self = weak.lock();
        if (!self || !record::isDictionary(reply)) return;
        const fnd::Json& tabs = record::at(reply, "tabs");
        if (!tabs.is_array() || tabs.size() < kTabCount) return;
        std::vector<std::string> paths;
        // A tab without a path stays in the list as an empty string, which keeps the later tab at
        // its own index.
        for (int i = 0; i < kTabCount; ++i) paths.push_back(record::string(tabs[i], "path").value_or(""));
        // The slots must exist before the first tab answers, because requestTab writes by index.
        self->dataArray_.assign(kTabCount, {});
        self->requestTab(0, std::move(paths), finish);
      },
      [](const std::optional<ServiceError>& error) {
        ZEVO_API_Log::info("goods", "数据请求失败原因:" + describe(error));
      });
}

void ShangpinModel::requestTab(std::size_t index, std::vector<std::string> paths, ModelFinishBlock finish) {
  std::weak_ptr<ShangpinModel> weak = shared_from_this();
  // After the answer, good or bad: the next tab, or the lists once the last tab has answered.
  auto next = [weak, index, paths, finish] {
    auto self = weak.lock();
    if (!self) return;
    // With two paths, index 0 leads to tab 1, and index 1 ends the chain.
    if (index + 1 < paths.size())
      self->requestTab(index + 1, paths, finish);
    else if (finish)
      finish(self->dataArray_);
  };
  ContentIndexRequest::send(
      ContentIndexRequest::pageParams(paths[index]),
      [weak, index, next](const fnd::Json& reply) {
        auto self = weak.lock();
        if (!self) return;
        if (record::isDictionary(reply)) {
          const fnd::Json& children = record::at(reply, "children");
          // Only the first child's "data" is read.
          if (children.is_array() && !children.empty())
            self->dataArray_[index] = updateDateArrayWithArray(record::at(children[0], "data"));
        }
        next();
      },
      [index, next](const std::optional<ServiceError>& error) {
        ZEVO_API_Log::info("goods", "tab " + std::to_string(index) + ": " + describe(error));
        next();
      });
}

ShangpinModel::Goods ShangpinModel::updateDateArrayWithArray(const fnd::Json& array) {
  Goods goods;
  if (!array.is_array()) return goods;
  for (const auto& element : array) {
    // Only a dictionary is a good: anything else would make a blank tile that opens nothing.
    if (!record::isDictionary(element)) continue;
    auto good = std::make_shared<MediaInfo>();
    good->setupWithDictionary(element);
    goods.push_back(std::move(good));
  }
  return goods;
}
