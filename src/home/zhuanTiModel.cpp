#include "src/home/zhuanTiModel.hpp"

#include "src/datacenter/ContentIndexRequest.hpp"
#include "src/model/MediaInfo.hpp"
#include "src/model/MediaItem.hpp"
#include "src/model/MediaSectionInfo.hpp"
#include "src/model/RecordValue.hpp"
#include "src/model/ReplyText.hpp"

namespace {

const fnd::Json& listAt(const fnd::Json& dictionary, const char* key) {
  static const fnd::Json kEmpty = fnd::Json::array();
  const auto& value = record::at(dictionary, key);
  return value.is_array() ? value : kEmpty;
}

}  // namespace

std::shared_ptr<MediaSectionInfo> zhuanTiModel::sectionFromEntry(const fnd::Json& entry) {
  auto section = std::make_shared<MediaSectionInfo>();
  section->setSectionPath(replyText(entry, "path"));
  const long index = record::integer(entry, "index");
  section->setSectionIndex(index > 0 ? static_cast<unsigned long>(index) : 0);
  section->setSectiontype(section->sectionIndex() != 1 ? 1 : 0);
  return section;
}

std::shared_ptr<MediaInfo> zhuanTiModel::itemFromEntry(const fnd::Json& entry) {
  auto media = std::make_shared<MediaInfo>();
  media->setClickParam(replyText(entry, "clickParam"));
  // An item without a click type keeps the record's own -1.
  if (!record::at(entry, "clickType").is_null()) media->setClickType(record::integer(entry, "clickType"));
  const auto cover = record::string(entry, "cover");
  media->setPic_url(cover ? std::optional<std::string>(MediaItem::imagePath(*cover)) : std::nullopt);
  media->setProductID(replyText(entry, "productId"));
  media->setTitle(replyText(entry, "title"));
  media->setDiscription(replyText(entry, "description"));
  media->setAspect(replyText(entry, "aspect"));
  media->setContentID(replyText(entry, "contentId"));
  return media;
}

void zhuanTiModel::fillSection(MediaSectionInfo& section, const fnd::Json& reply) {
  section.setSectionName(replyText(record::at(reply, "label"), "name"));
  const auto& more = record::at(reply, "more");
  section.setMorePath(more);
  section.setMorename(replyText(more, "name"));
  section.setHeaderImage(replyText(reply, "filterPath"));
  const auto& children = listAt(reply, "children");
  const auto& items = children.empty() ? listAt(reply, "data") : listAt(children[0], "data");
  std::vector<std::shared_ptr<MediaInfo>> list;
  for (const auto& entry : items)
    if (entry.is_object()) list.push_back(itemFromEntry(entry));
  section.setMediaList(std::move(list));
}

void zhuanTiModel::requestData(ModelFinishBlock finish, ModelFailedBlock faild) {
  const std::string path = requestPath().empty() ? std::string(kDefaultPath) : requestPath();
  std::weak_ptr<zhuanTiModel> weak = shared_from_this();
  ContentIndexRequest::send(
      ContentIndexRequest::pageParams(path),
      [weak, finish, faild](const fnd::Json& page) {
        auto self = weak.lock();
        if (!self) return;
        self->areaName_ = replyText(page, "areaName").value_or("");
        const auto& entries = listAt(page, "data");
        if (entries.empty()) {
          if (faild) faild(ServiceError{"", 0, kNoDataText});
          return;
        }
        for (const auto& entry : entries) self->sectionArray().push_back(sectionFromEntry(entry));
        self->getSingelSection(self->sectionArray().size(), finish, faild);
      },
      [weak, faild](const std::optional<ServiceError>& error) {
        if (weak.lock() && faild) faild(error);
      });
}

void zhuanTiModel::getSingelSection(unsigned long count, ModelFinishBlock finish, ModelFailedBlock failed) {
  const unsigned long k = currentLoadSections();
  if (k >= count || k >= sectionArray().size()) return;
  auto section = sectionArray()[k];
  std::weak_ptr<zhuanTiModel> weak = shared_from_this();
  auto next = [weak, k, count, finish, failed] {
    auto self = weak.lock();
    if (!self) return;
    self->setCurrentLoadSections(k + 1);
    self->getSingelSection(count, finish, failed);
  };
  ContentIndexRequest::send(
      ContentIndexRequest::sectionParams(section->sectionPath().value_or("")),
      [weak, section, finish, next](const fnd::Json& reply) {
        auto self = weak.lock();
        if (!self) return;
        fillSection(*section, reply);
        if (finish) finish(Delivery{self->areaName_, section});
        next();
      },
      [next](const std::optional<ServiceError>&) { next(); });
}
