/*
 * Sends content-index requests and hands the replies on, either as typed records or as the raw
 * page. The requestData forms without a path meet in requestEntries and answer through the blocks
 * stored in the base class; the one with a path answers the blocks it is given. Handlers hold
 * copies of the blocks and never the model, so a request under way is not affected by the model's
 * release or by blocks set later.
 */
#include "src/home/screenViewCenter.hpp"

#include "src/datacenter/ContentIndexRequest.hpp"
#include "src/model/RecordValue.hpp"

namespace {

// One record per non-empty dictionary of the list under `key`.
template <class Record>
std::vector<std::shared_ptr<Record>> recordsOf(const fnd::Json& reply, const char* key) {
  std::vector<std::shared_ptr<Record>> out;
  const fnd::Json& list = record::at(reply, key);
  // A missing or differently typed list gives no records, so the caller's finish block runs with
  // an empty vector and the failed block stays silent.
  if (!list.is_array()) return out;
  for (const auto& element : list) {
    // Skipped elements leave no gap, so a record's position can differ from its place in the
    // reply: the second of three being a string gives two records.
    if (!record::isDictionary(element)) continue;
    auto entry = std::make_shared<Record>();
    entry->setupWithDictionary(element);
    out.push_back(std::move(entry));
  }
  return out;
}

}  // namespace

void ScreenInfo::setupWithDictionary(const fnd::Json& dictionary) {
  if (!record::isDictionary(dictionary)) return;
  title = record::string(dictionary, "title");
  productId = record::integer(dictionary, "productId");
  path = record::string(dictionary, "path");
}

void screenViewCenter::requestEntries(EntriesBlock finish, ModelFailedBlock faild) {
  ContentIndexRequest::send(
      ContentIndexRequest::pageParams(ContentIndexRequest::kFilterPanelPath),
      [finish](const fnd::Json& reply) {
        if (finish) finish(recordsOf<ScreenInfo>(reply, "data"));
      },
      [faild](const std::optional<ServiceError>& error) {
        if (faild) faild(error);
      });
}

void screenViewCenter::requestData() {
  auto finish = modelFinishBlock();
  requestEntries(
      [finish](const std::vector<std::shared_ptr<ScreenInfo>>& entries) {
        // The receiver has to cast to exactly the vector type of this parameter.
        if (finish) finish(entries);
      },
      modelFailedBlock());
}

void screenViewCenter::requestData(ModelFinishBlock finish, ModelFailedBlock faild) {
  // Both blocks must be stored before the call below, which reads them back.
  setModelFinishBlock(std::move(finish));
  setModelFailedBlock(std::move(faild));
  requestData();
}

void screenViewCenter::requestData(SectionsBlock finish, ModelFailedBlock faild,
                                   const std::optional<std::string>& path) {
  ContentIndexRequest::send(
      ContentIndexRequest::pageParams(path.value_or("")),
      [finish](const fnd::Json& reply) {
        if (finish) finish(recordsOf<ScreenSectionInfo>(reply, "categorys"));
      },
      [faild](const std::optional<ServiceError>& error) {
        if (faild) faild(error);
      });
}

// Answers through the stored blocks, so they have to be set beforehand; an unset one is skipped.
void screenViewCenter::requestDatas(const std::optional<std::string>& path) {
  auto finish = modelFinishBlock();
  auto faild = modelFailedBlock();
  ContentIndexRequest::send(
      ContentIndexRequest::pageParams(path.value_or("")),
      [finish](const fnd::Json& reply) {
        if (finish) finish(reply);
      },
      [faild](const std::optional<ServiceError>& error) {
        if (faild) faild(error);
      });
}
