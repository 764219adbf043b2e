#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Json.hpp"
#include "src/datacenter/TWModel.hpp"

class MediaInfo;
class MediaSectionInfo;

// A special topic: its page lists sections (a path and an index each); the model asks for the
// page, then for each section in page order, one request at a time, and hands every section
// that arrived to the finished block as a zhuanTiModel::Delivery. A failed
// section is skipped. The page asked for is the request path, or the default topic when none
// was given. A page that fails goes to the failed block, and so does one that lists no
// section or whose sections all fail (the error code 0 "无数据"), so the caller is never left
// waiting.
class zhuanTiModel : public TWModel, public std::enable_shared_from_this<zhuanTiModel> {
 public:
  static constexpr const char* kDefaultPath = "/clt4/4G/2015zbsy/sydh/xdh/index.json";
  static constexpr const char* kNoDataText = "无数据";

  // What the finished block gets (in its std::any) for each section: the page's name (empty
  // when the page has none) and the section.
  struct Delivery {
    std::string areaName;
    std::shared_ptr<MediaSectionInfo> customNode;
  };

  using TWModel::requestData;
  void requestData(ModelFinishBlock finish, ModelFailedBlock faild) override;
  // Loads the section at currentLoadSections when it is below `count`, then the next; when
  // none of them arrived, the failed block gets "无数据".
  void getSingelSection(unsigned long count, ModelFinishBlock finish, ModelFailedBlock faild);

  // The section an entry of the page names, before its own reply.
  static std::shared_ptr<MediaSectionInfo> sectionFromEntry(const fnd::Json& entry);
  // Fills a section from its reply: header, "more" link, and the items of its first child
  // when it has children, else its own.
  static void fillSection(MediaSectionInfo& section, const fnd::Json& reply);
  static std::shared_ptr<MediaInfo> itemFromEntry(const fnd::Json& entry);

 private:
  std::string areaName_;
};
