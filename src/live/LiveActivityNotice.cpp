/*
 * Keeps a show's announcements in reply order and picks the one to display at a given server time.
 * Set-up converts the `data` array into items, and the lookup asks them one after another, so
 * where windows overlap the earlier item wins.
 */
#include "src/live/LiveActivityNotice.hpp"

#include "src/live/ActivityText.hpp"
#include "src/model/ReplyText.hpp"

void LiveActivityNotice::setupWithDictionary(const fnd::Json& d) {
  if (!record::isDictionary(d)) return;
  name_ = replyText(d, "name");
  // A `data` value that yields no array empties the list, so items from an earlier set-up do not
  // remain.
  data_ = arrayWithArray<LiveActivityNoticeItem>(record::at(d, "data")).value_or(decltype(data_){});
}

std::shared_ptr<LiveActivityNotice> LiveActivityNotice::copy() const {
  auto made = std::make_shared<LiveActivityNotice>(*this);
  // The loop variable is a reference, so the copied vector's own pointers are replaced and the
  // source keeps its items.
  for (auto& item : made->data_)
    if (item) item = item->copy();
  return made;
}

std::string LiveActivityNotice::description() const {
  std::string items = "(";
  for (const auto& item : data_) items += "\n    {" + (item ? item->description() : "(null)") + "},";
  if (!data_.empty()) items.pop_back();
  items += data_.empty() ? ")" : "\n)";
  return "name: " + activity_text::shown(name_) + ", data: " + items;
}

std::shared_ptr<LiveActivityNoticeItem> LiveActivityNotice::validNoticeItemWithTimeOffset(double timeOffset) const {
  for (const auto& item : data_)
    if (item && item->isValidWithTimeOffset(timeOffset)) return item;
  return nullptr;
}
