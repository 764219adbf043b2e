#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Json.hpp"
#include "src/datacenter/DataCenterBlocks.hpp"

class MediaSectionInfo;

// The base of every request model: what a screen owns and asks for its data. The base sends
// nothing; its four operations do nothing and call no block, and each model fills in those it
// offers (a model that overrides one requestData adds `using TWModel::requestData;` to keep the
// other callable).
//
// Section-by-section loading, where a model offers it: the section at currentLoadSections is
// requested and its reply goes to the finished block; after that reply, and equally after a
// failure, while currentLoadSections is below the given index the model moves on to the next
// section with the same blocks. The index given is that of the last section to load.
class TWModel {
 public:
  // The result: whatever the model hands back (records, a list of records, a section).
  using ModelFinishBlock = std::function<void(const std::any& result)>;
  using ModelFailedBlock = DataFailedBlock;
  // Page-level settings of a page reply, such as "filterPath", before its sections.
  using ConfigBlock = std::function<void(const fnd::Json& settings)>;

  TWModel() = default;
  virtual ~TWModel() = default;
  TWModel(const TWModel&) = delete;
  TWModel& operator=(const TWModel&) = delete;

  virtual void requestData(ModelFinishBlock /*finish*/, ModelFailedBlock /*faild*/) {}
  // The same, delivering to modelFinishBlock and modelFailedBlock.
  virtual void requestData() {}
  virtual void refreshData() {}
  virtual void getSingalSection(unsigned long /*lastSection*/, ModelFinishBlock /*finish*/,
                                ModelFailedBlock /*failed*/) {}

  // The content path the model loads, set by the owning screen.
  const std::string& requestPath() const { return requestPath_; }
  void setRequestPath(const std::string& path) { requestPath_ = path; }
  const ModelFinishBlock& modelFinishBlock() const { return modelFinishBlock_; }
  void setModelFinishBlock(ModelFinishBlock block) { modelFinishBlock_ = std::move(block); }
  const ModelFailedBlock& modelFailedBlock() const { return modelFailedBlock_; }
  void setModelFailedBlock(ModelFailedBlock block) { modelFailedBlock_ = std::move(block); }
  const ConfigBlock& configBlock() const { return configBlock_; }
  void setConfigBlock(ConfigBlock block) { configBlock_ = std::move(block); }
  unsigned long currentLoadSections() const { return currentLoadSections_; }
  void setCurrentLoadSections(unsigned long index) { currentLoadSections_ = index; }
  // The sections of the loaded page, filled by the model.
  std::vector<std::shared_ptr<MediaSectionInfo>>& sectionArray() { return sectionArray_; }
  const std::vector<std::shared_ptr<MediaSectionInfo>>& sectionArray() const { return sectionArray_; }
  void setSectionArray(std::vector<std::shared_ptr<MediaSectionInfo>> sections) {
    sectionArray_ = std::move(sections);
  }

 private:
  std::string requestPath_;
  ModelFinishBlock modelFinishBlock_;
  ModelFailedBlock modelFailedBlock_;
  ConfigBlock configBlock_;
  unsigned long currentLoadSections_ = 0;
  std::vector<std::shared_ptr<MediaSectionInfo>> sectionArray_;
};
