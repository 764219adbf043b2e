#include "src/model/BPBaseDataModel.hpp"

std::shared_ptr<BPBaseDataModel> BPBaseDataModel::initWithDictionary(const fnd::Json& dictionary) {
  auto made = std::make_shared<BPBaseDataModel>();
  made->setupWithDictionary(dictionary);
  return made;
}

void BPBaseDataModel::setupWithDictionary(const fnd::Json& dictionary) {
  if (record::isDictionary(dictionary)) dictValue_ = dictionary;
}

std::optional<std::string> BPBaseDataModel::description() const {
  if (dictValue_.is_null()) return std::nullopt;
  return fnd::json::dump(dictValue_);
}
