#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/live/LiveActivityNoticeItem.hpp"
#include "src/model/DataModelSetup.hpp"

// The announcements of a live show: a name and its items, each with a time window of its own.
class LiveActivityNotice : public DataModelSetup {
 public:
  using Text = std::optional<std::string>;

  // Reads `name`, and one item for every non-empty dictionary of `data`, in order.
  void setupWithDictionary(const fnd::Json& dictionary) override;
  // A copy whose items are copies.
  std::shared_ptr<LiveActivityNotice> copy() const;
  std::string description() const;

  // The first item valid now, or none.
  std::shared_ptr<LiveActivityNoticeItem> validNoticeItemWithTimeOffset(double timeOffset) const;

  const Text& name() const { return name_; }
  void setName(Text v) { name_ = std::move(v); }
  const std::vector<std::shared_ptr<LiveActivityNoticeItem>>& data() const { return data_; }
  void setData(std::vector<std::shared_ptr<LiveActivityNoticeItem>> v) { data_ = std::move(v); }

 private:
  Text name_;
  std::vector<std::shared_ptr<LiveActivityNoticeItem>> data_;
};
