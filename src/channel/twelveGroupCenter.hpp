#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Json.hpp"
#include "src/datacenter/TWModel.hpp"

class MediaSectionInfo;

// Loads a channel's group page: the page index first, then its sections one at a time, each
// requested only after the previous one answered. Every section that loads goes to
// modelFinishBlock (a std::shared_ptr<MediaSectionInfo>) in page order; a section that fails is
// skipped without a word; after the last one an empty result is the end mark. A failed page
// request goes to modelFailedBlock and sends no end mark.
//
// Made with std::make_shared, one per page load: the requests keep the model alive until the
// end mark, also after the screen that started it has gone.
class twelveGroupCenter : public TWModel, public std::enable_shared_from_this<twelveGroupCenter> {
 public:
  using TWModel::requestData;

  // Sets modelFinishBlock, modelFailedBlock and configBlock before this. configBlock gets
  // {"filterPath", "areaName"} of the page, each the empty text when the page has none.
  void requestDatas(const std::optional<std::string>& path);
  // Loads the section at currentLoadSections and those after it, up to `count` sections.
  void getSingelSection(unsigned long count, ModelFinishBlock finish, ModelFailedBlock failed);
  // The built-in sample groups (the list under "hhh") to modelFinishBlock; nothing is sent.
  void requestData() override;

  // A page entry ("path", "index") with the page's filter path and name.
  static std::shared_ptr<MediaSectionInfo> sectionFromEntry(const fnd::Json& entry, const fnd::Json& page);
  // Fills the section from its reply: name, more link, area code and programmes.
  static void fillSection(MediaSectionInfo& section, const fnd::Json& reply);
};
