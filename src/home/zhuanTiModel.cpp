/*
 * Loads a topic in two stages. The page's reply gives the topic's name and one unfilled section
 * per entry; SectionLoader then requests the sections in turn, fillSection completes each from its
 * own reply, and each one delivered goes out with the topic's name. Both stages reach the model
 * through weak pointers, so pending requests don't keep it alive.
 */
#include "src/home/zhuanTiModel.hpp"

#include "src/datacenter/ContentIndexRequest.hpp"
#include "src/datacenter/SectionLoader.hpp"
#include "src/model/MediaSectionInfo.hpp"
#include "src/model/ReplyText.hpp"
#include "src/model/SectionPageReader.hpp"

namespace {

// A topic shows the items of a section's first child when it has children, and only entries
// that are dictionaries.
constexpr SectionPageReader::ItemRules kTopicItems{.firstChildItems = true, .skipStrayEntries = true};

}  // namespace

std::shared_ptr<MediaSectionInfo> zhuanTiModel::sectionFromEntry(const fnd::Json& entry) {
  auto section = SectionPageReader::sectionFromEntry(entry);
  // The type follows from the index the page gave, so it is known before the section's own reply
  // arrives.
  section->setSectiontype(SectionPageReader::sectiontypeOfIndex(section->sectionIndex()));
  return section;
}

std::shared_ptr<MediaInfo> zhuanTiModel::itemFromEntry(const fnd::Json& entry) {
  return SectionPageReader::itemFromEntry(entry, kTopicItems);
}

void zhuanTiModel::fillSection(MediaSectionInfo& section, const fnd::Json& reply) {
  SectionPageReader::readHeader(section, reply);
  // The header image field takes the reply's filterPath, the "more" link.
  section.setHeaderImage(replyText(reply, "filterPath"));
  section.setMediaList(SectionPageReader::itemsOf(reply, kTopicItems));
}

void zhuanTiModel::requestData(ModelFinishBlock finish, ModelFailedBlock faild) {
  const std::string path = requestPath().empty() ? std::string(kDefaultPath) : requestPath();
  // shared_from_this needs a model already owned by a shared_ptr. If the model is gone when the
  // page's reply comes, neither block is called.
  std::weak_ptr<zhuanTiModel> weak = shared_from_this();
  ContentIndexRequest::send(
      ContentIndexRequest::pageParams(path),
      [weak, finish, faild](const fnd::Json& page) {
        auto self = weak.lock();
        if (!self) return;
        // Stored before any section is requested, because every Delivery copies it.
        self->areaName_ = replyText(page, "areaName").value_or("");
        const auto& entries = SectionPageReader::listAt(page, "data");
        if (entries.empty()) {
          if (faild) faild(ServiceError{"", 0, kNoDataText});
          return;
        }
        for (const auto& entry : entries) self->sectionArray().push_back(sectionFromEntry(entry));
        // The count is the size of the whole array, not the number of new entries: 2 entries added
        // to 3 sections already held give 5.
        self->getSingelSection(self->sectionArray().size(), finish, faild);
      },
      [weak, faild](const std::optional<ServiceError>& error) {
        if (weak.lock() && faild) faild(error);
      });
}

void zhuanTiModel::getSingelSection(unsigned long count, ModelFinishBlock finish, ModelFailedBlock faild) {
  std::weak_ptr<zhuanTiModel> weak = shared_from_this();
  // The loader gets a function that locks the pointer anew at each call, and null from it once the
  // model is released.
  SectionLoader::loadInTurn(
      [weak]() -> std::shared_ptr<TWModel> { return weak.lock(); }, count, fillSection,
      [weak, finish](const std::shared_ptr<MediaSectionInfo>& section) {
        auto self = weak.lock();
        if (self && finish) finish(Delivery{self->areaName_, section});
      },
      // A page whose sections all failed showed nothing: the caller hears of it as of a page
      // without sections.
      [faild](unsigned long delivered) {
        // One delivered section is enough to keep this quiet: if 1 of 3 arrives, the two failures
        // are not reported.
        if (delivered == 0 && faild) faild(ServiceError{"", 0, kNoDataText});
      });
}
