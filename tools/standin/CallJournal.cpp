/*
 * Keeps the latest requests under one mutex, dropping the oldest beyond the capacity; entries()
 * hands out a copy, so callers read it without the lock.
 */
#include "tools/standin/CallJournal.hpp"

namespace standin {

void CallJournal::record(JournalEntry entry) {
  std::lock_guard lock(mutex_);
  entries_.push_back(std::move(entry));
  while (entries_.size() > capacity_) entries_.pop_front();
}

std::vector<JournalEntry> CallJournal::entries() const {
  std::lock_guard lock(mutex_);
  return {entries_.begin(), entries_.end()};
}

void CallJournal::clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

}  // namespace standin
