#include "src/channel/TheaterMasterModel.hpp"

#include <vector>

#include "src/channel/twelveGroupCenter.hpp"
#include "src/datacenter/ContentIndexRequest.hpp"
#include "src/model/MediaInfo.hpp"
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

std::shared_ptr<MediaSectionInfo> TheaterMasterModel::sectionFromEntry(const fnd::Json& entry) {
  auto section = std::make_shared<MediaSectionInfo>();
  section->setSectionPath(replyText(entry, "path"));
  const long index = record::integer(entry, "index");
  section->setSectionIndex(index > 0 ? static_cast<unsigned long>(index) : 0);
  section->setAreaCode(replyText(entry, "areaCode"));
  section->setSectiontype(index != 1 ? 1 : 0);
  return section;
}

void TheaterMasterModel::fillSection(MediaSectionInfo& section, const fnd::Json& reply) {
  section.setSectionName(replyText(record::at(reply, "label"), "name"));
  const auto& more = record::at(reply, "more");
  section.setMorePath(more);
  section.setMorename(replyText(more, "name"));
  // A section reply without a code keeps the one its index entry gave.
  if (auto code = replyText(reply, "areaCode")) section.setAreaCode(std::move(code));
  section.setHeaderImage(replyText(reply, "filterPath"));
  std::vector<std::shared_ptr<MediaInfo>> programmes;
  for (const auto& entry : listAt(reply, "data")) programmes.push_back(twelveGroupCenter::programmeFromEntry(entry));
  section.setMediaList(std::move(programmes));
}

void TheaterMasterModel::requestData(ModelFinishBlock finish, ModelFailedBlock failed) {
  // A new load starts over, also after one that delivered nothing.
  const unsigned long generation = ++generation_;
  sectionArray().clear();
  setCurrentLoadSections(0);
  auto self = shared_from_this();
  ContentIndexRequest::send(
      ContentIndexRequest::pageParams(requestPath()),
      [self, generation, finish, failed](const fnd::Json& page) {
        if (self->generation_ != generation) return;
        if (self->configBlock()) self->configBlock()({{"filterPath", replyText(page, "filterPath").value_or("")}});
        // The settings block may have started another load.
        if (self->generation_ != generation) return;
        const auto& entries = listAt(page, "data");
        for (const auto& entry : entries) self->sectionArray().push_back(sectionFromEntry(entry));
        self->loadSection(generation, entries.size(), 0, finish, failed);
      },
      [self, generation, failed](const std::optional<ServiceError>& error) {
        if (self->generation_ != generation) return;
        if (failed) failed(error);
      });
}

void TheaterMasterModel::getSingelSection(unsigned long count, ModelFinishBlock finish, ModelFailedBlock failed) {
  loadSection(generation_, count, 0, std::move(finish), std::move(failed));
}

void TheaterMasterModel::loadSection(unsigned long generation, unsigned long count, unsigned long delivered,
                                     ModelFinishBlock finish, ModelFailedBlock failed) {
  const unsigned long k = currentLoadSections();
  if (k >= count || k >= sectionArray().size()) {
    if (loadEndBlock) loadEndBlock(delivered);
    return;
  }
  auto self = shared_from_this();
  auto section = sectionArray()[k];
  auto next = [self, generation, k, count, finish, failed](unsigned long delivered) {
    if (self->generation_ != generation) return;
    self->setCurrentLoadSections(k + 1);
    self->loadSection(generation, count, delivered, finish, failed);
  };
  ContentIndexRequest::send(
      ContentIndexRequest::sectionParams(section->sectionPath().value_or("")),
      [self, generation, section, finish, next, delivered](const fnd::Json& reply) {
        if (self->generation_ != generation) return;
        fillSection(*section, reply);
        if (finish) finish(section);
        next(delivered + 1);
      },
      [next, delivered](const std::optional<ServiceError>&) { next(delivered); });
}
