#pragma once

#include "src/datacenter/DataCenterBlocks.hpp"

// A request record: a kind number and the two blocks of the request.
class ZEVO_RequestInfo {
 public:
  long long type() const { return type_; }
  void setType(long long type) { type_ = type; }
  const DataFinishedBlock& block_finish() const { return blockFinish_; }
  void setBlock_finish(DataFinishedBlock block) { blockFinish_ = std::move(block); }
  const DataFailedBlock& block_failed() const { return blockFailed_; }
  void setBlock_failed(DataFailedBlock block) { blockFailed_ = std::move(block); }

 private:
  long long type_ = 0;
  DataFinishedBlock blockFinish_;
  DataFailedBlock blockFailed_;
};
