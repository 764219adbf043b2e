#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Json.hpp"
#include "src/datacenter/TWModel.hpp"

class MediaSectionInfo;

// Loads the cinema page: its index first, which names the sections, then each section in turn,
// each requested only after the previous one answered. Every section that loads goes to the
// finished block at once, in page order; a section that fails is skipped without a word. Only a
// failed index request reaches the failed block.
//
// Each load starts over: an empty section list and the first section. What arrives afterwards
// from a load that a later one replaced is dropped. Made with std::make_shared; the requests
// keep the model alive until its load ends.
class TheaterMasterModel : public TWModel, public std::enable_shared_from_this<TheaterMasterModel> {
 public:
  using TWModel::requestData;

  // configBlock, when set, gets {"filterPath": the page's filter path, or the empty text} before
  // any section is asked for. The finished block gets each std::shared_ptr<MediaSectionInfo>.
  void requestData(ModelFinishBlock finish, ModelFailedBlock failed) override;
  // Loads the section at currentLoadSections and those after it, up to `count` sections.
  void getSingelSection(unsigned long count, ModelFinishBlock finish, ModelFailedBlock failed);

  // Runs when a load has asked for all its sections, with the number that arrived; not after a
  // failed index request.
  std::function<void(unsigned long delivered)> loadEndBlock;

  // An entry of the index ("path", "index", "areaCode").
  static std::shared_ptr<MediaSectionInfo> sectionFromEntry(const fnd::Json& entry);
  // Fills the section from its reply: name, more link, area code, filter path and programmes.
  static void fillSection(MediaSectionInfo& section, const fnd::Json& reply);

 private:
  // The sections of the load `generation`; a later load stops it.
  void loadSection(unsigned long generation, unsigned long count, ModelFinishBlock finish);

  unsigned long generation_ = 0;
};
