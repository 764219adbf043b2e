#include "src/model/BPBaseDataModel.hpp"

namespace {

// The node a record being set up may share instead of copying, and the tree that holds it.
// Handed to the next setup only, and only when it is given exactly that node.
struct Lent {
  const std::shared_ptr<const fnd::Json>* tree = nullptr;
  const fnd::Json* node = nullptr;
};
thread_local Lent t_lent;

class Lend {
 public:
  Lend(const std::shared_ptr<const fnd::Json>& tree, const fnd::Json& node) : saved_(t_lent) {
    t_lent = {&tree, &node};
  }
  ~Lend() { t_lent = saved_; }
  Lend(const Lend&) = delete;
  Lend& operator=(const Lend&) = delete;

 private:
  Lent saved_;
};

}  // namespace

std::shared_ptr<BPBaseDataModel> BPBaseDataModel::initWithDictionary(const fnd::Json& dictionary) {
  auto made = std::make_shared<BPBaseDataModel>();
  made->setupWithDictionary(dictionary);
  return made;
}

void BPBaseDataModel::setupSharing(BPBaseDataModel& record, std::shared_ptr<const fnd::Json> reply,
                                   const fnd::Json& node) {
  Lend lend(reply, node);
  record.setupWithDictionary(node);
}

void BPBaseDataModel::setupMember(BPBaseDataModel& member, const fnd::Json& node) const {
  if (!tree_) {
    member.setupWithDictionary(node);
    return;
  }
  Lend lend(tree_, node);
  member.setupWithDictionary(node);
}

void BPBaseDataModel::setupWithDictionary(const fnd::Json& dictionary) {
  const Lent lent = t_lent;
  t_lent = {};  // the records this one builds share only what it lends them
  if (!record::isDictionary(dictionary)) return;
  if (lent.node == &dictionary && lent.tree && *lent.tree) {
    tree_ = *lent.tree;
    dictValue_ = &dictionary;
  } else {
    tree_ = std::make_shared<const fnd::Json>(dictionary);
    dictValue_ = tree_.get();
  }
}

const fnd::Json& BPBaseDataModel::dictionaryValue() const {
  static const fnd::Json null;
  return dictValue_ ? *dictValue_ : null;
}

std::optional<std::string> BPBaseDataModel::description() const {
  if (!dictValue_) return std::nullopt;
  return fnd::json::dump(*dictValue_);
}
