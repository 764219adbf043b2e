#include "src/channel/twelveGroupCenter.hpp"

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

constexpr const char* kSampleGroups = R"({"hhh": [
  {"name": "聚焦", "data": [{"title": "聚焦一"}, {"title": "聚焦二"}, {"title": "聚焦三"}, {"title": "聚焦四"}]},
  {"name": "花边", "data": [{"title": "花边一"}, {"title": "花边二"}, {"title": "花边三"}, {"title": "花边四"},
                             {"title": "花边五"}]},
  {"name": "新闻", "data": [{"title": "新闻一"}, {"title": "新闻二"}, {"title": "新闻三"}, {"title": "新闻四"},
                             {"title": "新闻五"}]}]})";

}  // namespace

std::shared_ptr<MediaSectionInfo> twelveGroupCenter::sectionFromEntry(const fnd::Json& entry,
                                                                     const fnd::Json& page) {
  auto section = std::make_shared<MediaSectionInfo>();
  section->setSectionPath(replyText(entry, "path"));
  const long index = record::integer(entry, "index");
  section->setSectionIndex(index > 0 ? static_cast<unsigned long>(index) : 0);
  section->setHeaderImage(replyText(page, "filterPath"));
  section->setAreaName(replyText(page, "areaName"));
  return section;
}

std::shared_ptr<MediaInfo> twelveGroupCenter::programmeFromEntry(const fnd::Json& entry) {
  auto media = std::make_shared<MediaInfo>();
  media->setClickParam(replyText(entry, "clickParam"));
  // A programme without a click type keeps the record's own -1.
  if (!record::at(entry, "clickType").is_null()) media->setClickType(record::integer(entry, "clickType"));
  const auto cover = record::string(entry, "cover");
  media->setPic_url(cover ? MediaItem::imagePath(*cover) : std::string());
  media->setProductID(replyText(entry, "productId"));
  media->setTitle(replyText(entry, "title"));
  media->setDiscription(replyText(entry, "description"));
  media->setAspect(replyText(entry, "aspect"));
  media->setContentID(replyText(entry, "contentId"));
  return media;
}

void twelveGroupCenter::fillSection(MediaSectionInfo& section, const fnd::Json& reply) {
  section.setSectionName(replyText(record::at(reply, "label"), "name"));
  const auto& more = record::at(reply, "more");
  section.setMorePath(more);
  section.setSectionPath(replyText(more, "clickParam"));
  section.setMorename(replyText(more, "name"));
  section.setAreaCode(replyText(reply, "areaCode"));
  std::vector<std::shared_ptr<MediaInfo>> programmes;
  for (const auto& entry : listAt(reply, "data")) programmes.push_back(programmeFromEntry(entry));
  section.setMediaList(std::move(programmes));
}

void twelveGroupCenter::requestDatas(const std::optional<std::string>& path) {
  auto self = shared_from_this();
  ContentIndexRequest::send(
      ContentIndexRequest::pageParams(path.value_or("")),
      [self](const fnd::Json& page) {
        if (self->configBlock())
          self->configBlock()({{"filterPath", replyText(page, "filterPath").value_or("")},
                               {"areaName", replyText(page, "areaName").value_or("")}});
        const auto& entries = listAt(page, "data");
        for (const auto& entry : entries) self->sectionArray().push_back(sectionFromEntry(entry, page));
        std::weak_ptr<twelveGroupCenter> weak = self;
        self->getSingelSection(
            entries.size(),
            [weak](const std::any& section) {
              if (auto model = weak.lock(); model && model->modelFinishBlock()) model->modelFinishBlock()(section);
            },
            [weak](const std::optional<ServiceError>& error) {
              if (auto model = weak.lock(); model && model->modelFailedBlock()) model->modelFailedBlock()(error);
            });
      },
      [self](const std::optional<ServiceError>& error) {
        if (self->modelFailedBlock()) self->modelFailedBlock()(error);
      });
}

void twelveGroupCenter::getSingelSection(unsigned long count, ModelFinishBlock finish, ModelFailedBlock failed) {
  const unsigned long k = currentLoadSections();
  if (k >= count || k >= sectionArray().size()) {
    if (finish) finish(std::any());
    return;
  }
  auto self = shared_from_this();
  auto section = sectionArray()[k];
  // Each step holds the model: its sections still arrive after the caller's screen has gone.
  auto next = [self, k, count, finish, failed] {
    self->setCurrentLoadSections(k + 1);
    self->getSingelSection(count, finish, failed);
  };
  ContentIndexRequest::send(
      ContentIndexRequest::sectionParams(section->sectionPath().value_or("")),
      [section, finish, next](const fnd::Json& reply) {
        fillSection(*section, reply);
        if (finish) finish(section);
        next();
      },
      [next](const std::optional<ServiceError>&) { next(); });
}

void twelveGroupCenter::requestData() {
  const auto sample = fnd::json::parse(kSampleGroups);
  if (sample && modelFinishBlock()) modelFinishBlock()((*sample)["hhh"]);
}
