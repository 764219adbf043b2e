/*
 * Turns one page index into a run of loaded sections. The index reply is first reported to
 * configBlock, then each of its entries becomes a section in sectionArray, and SectionLoader fills
 * these one by one through fillSection. Loaded sections and the closing empty result travel
 * through the same finish callback, so a receiver tells them apart by what the std::any holds.
 */
#include "src/channel/twelveGroupCenter.hpp"

#include "src/datacenter/ContentIndexRequest.hpp"
#include "src/datacenter/SectionLoader.hpp"
#include "src/model/MediaSectionInfo.hpp"
#include "src/model/ReplyText.hpp"
#include "src/model/SectionPageReader.hpp"

namespace {

// A channel group keeps an entry that is not a dictionary as an empty programme, and gives a
// programme without a cover the empty picture.
constexpr SectionPageReader::ItemRules kGroupItems{.emptyPictureWithoutCover = true};

// The key "hhh" has to match the one requestData looks up. The groups hold four, five and five
// titles.
constexpr const char* kSampleGroups = R"({"hhh": [
  {"name": "聚焦", "data": [{"title": "聚焦一"}, {"title": "聚焦二"}, {"title": "聚焦三"}, {"title": "聚焦四"}]},
  {"name": "花边", "data": [{"title": "花边一"}, {"title": "花边二"}, {"title": "花边三"}, {"title": "花边四"},
                             {"title": "花边五"}]},
  {"name": "新闻", "data": [{"title": "新闻一"}, {"title": "新闻二"}, {"title": "新闻三"}, {"title": "新闻四"},
                             {"title": "新闻五"}]}]})";

}  // namespace

// The entry itself supplies the basic section; the picture and area name belong to the page, so
// sections of one page share them.
std::shared_ptr<MediaSectionInfo> twelveGroupCenter::sectionFromEntry(const fnd::Json& entry,
                                                                     const fnd::Json& page) {
  auto section = SectionPageReader::sectionFromEntry(entry);
  section->setHeaderImage(replyText(page, "filterPath"));
  section->setAreaName(replyText(page, "areaName"));
  return section;
}

// The section path is read back out of the section's own more link, so readHeader has to run
// before it.
void twelveGroupCenter::fillSection(MediaSectionInfo& section, const fnd::Json& reply) {
  SectionPageReader::readHeader(section, reply);
  section.setSectionPath(replyText(section.morePath(), "clickParam"));
  section.setAreaCode(replyText(reply, "areaCode"));
  section.setMediaList(SectionPageReader::itemsOf(reply, kGroupItems));
}

void twelveGroupCenter::requestDatas(const std::optional<std::string>& path) {
  // Throws unless a std::shared_ptr already owns the model. Both reply callbacks hold this
  // reference until the index request is done.
  auto self = shared_from_this();
  ContentIndexRequest::send(
      ContentIndexRequest::pageParams(path.value_or("")),
      [self](const fnd::Json& page) {
        if (self->configBlock())
          self->configBlock()({{"filterPath", replyText(page, "filterPath").value_or("")},
                               {"areaName", replyText(page, "areaName").value_or("")}});
        const auto& entries = SectionPageReader::listAt(page, "data");
        // Entries are appended and nothing here empties sectionArray, while the count passed below
        // covers this page only. One model per page load keeps the two in step.
        for (const auto& entry : entries) self->sectionArray().push_back(sectionFromEntry(entry, page));
        // The callbacks can stay weak because getSingelSection holds the model strongly for as
        // long as sections are loading.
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

void twelveGroupCenter::getSingelSection(unsigned long count, ModelFinishBlock finish, ModelFailedBlock) {
  // Each step holds the model: its sections still arrive after the caller's screen has gone.
  auto self = shared_from_this();
  SectionLoader::loadInTurn(
      [self]() -> std::shared_ptr<TWModel> { return self; }, count, fillSection,
      [finish](const std::shared_ptr<MediaSectionInfo>& section) {
        if (finish) finish(section);
      },
      [finish](unsigned long) {
        if (finish) finish(std::any());
      });
}

// The receiver gets the group array as one fnd::Json, not section pointers, and no end mark
// follows. Text that doesn't parse reports nothing.
void twelveGroupCenter::requestData() {
  const auto sample = fnd::json::parse(kSampleGroups);
  if (sample && modelFinishBlock()) modelFinishBlock()((*sample)["hhh"]);
}
