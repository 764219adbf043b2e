#include "src/channel/TheaterMasterModel.hpp"

#include "src/datacenter/ContentIndexRequest.hpp"
#include "src/datacenter/SectionLoader.hpp"
#include "src/model/MediaSectionInfo.hpp"
#include "src/model/ReplyText.hpp"
#include "src/model/SectionPageReader.hpp"

namespace {

// The cinema keeps an entry that is not a dictionary as an empty programme, and gives a
// programme without a cover the empty picture.
constexpr SectionPageReader::ItemRules kCinemaItems{.emptyPictureWithoutCover = true};

}  // namespace

std::shared_ptr<MediaSectionInfo> TheaterMasterModel::sectionFromEntry(const fnd::Json& entry) {
  auto section = SectionPageReader::sectionFromEntry(entry);
  section->setAreaCode(replyText(entry, "areaCode"));
  section->setSectiontype(SectionPageReader::sectiontypeOfIndex(section->sectionIndex()));
  return section;
}

void TheaterMasterModel::fillSection(MediaSectionInfo& section, const fnd::Json& reply) {
  SectionPageReader::readHeader(section, reply);
  // A section reply without a code keeps the one its index entry gave.
  if (auto code = replyText(reply, "areaCode")) section.setAreaCode(std::move(code));
  section.setHeaderImage(replyText(reply, "filterPath"));
  section.setMediaList(SectionPageReader::itemsOf(reply, kCinemaItems));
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
        const auto& entries = SectionPageReader::listAt(page, "data");
        for (const auto& entry : entries) self->sectionArray().push_back(sectionFromEntry(entry));
        self->loadSection(generation, entries.size(), finish);
      },
      [self, generation, failed](const std::optional<ServiceError>& error) {
        if (self->generation_ != generation) return;
        if (failed) failed(error);
      });
}

void TheaterMasterModel::getSingelSection(unsigned long count, ModelFinishBlock finish, ModelFailedBlock) {
  loadSection(generation_, count, std::move(finish));
}

void TheaterMasterModel::loadSection(unsigned long generation, unsigned long count, ModelFinishBlock finish) {
  auto self = shared_from_this();
  SectionLoader::loadInTurn(
      [self, generation]() -> std::shared_ptr<TWModel> {
        return self->generation_ == generation ? self : nullptr;
      },
      count, fillSection,
      [finish](const std::shared_ptr<MediaSectionInfo>& section) {
        if (finish) finish(section);
      },
      [self](unsigned long delivered) {
        if (self->loadEndBlock) self->loadEndBlock(delivered);
      });
}
