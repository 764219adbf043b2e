#pragma once

#include <memory>
#include <vector>

#include "src/model/BaseCellInfo.hpp"

class MediaInfo;

// A row of key visuals: the records shown side by side in one row.
class KV_CellInfo : public BaseCellInfo {
 public:
  KV_CellInfo() { setCellHeight(157.5f); }

  const std::vector<std::shared_ptr<MediaInfo>>& kv_infoList() const { return kv_infoList_; }
  void setKv_infoList(std::vector<std::shared_ptr<MediaInfo>> v) { kv_infoList_ = std::move(v); }

 private:
  std::vector<std::shared_ptr<MediaInfo>> kv_infoList_;
};
