/*
 * Picks the planned fault that answers a call or a file request. Both take functions supply only a
 * matching rule; the shared take() searches in order of adding, counts the use and drops a spent
 * fault, all under one lock, so two threads cannot both use up the last one.
 */
#include "tools/standin/FaultPlan.hpp"

#include <algorithm>

namespace standin {
namespace {

bool namesFunction(const Fault& f) {
  return !f.group.empty() || !f.ac.empty() || !f.f.empty();
}
bool matchesAll(const Fault& f) {
  return !namesFunction(f) && f.file.empty();
}
bool fieldMatches(const std::string& wanted, const std::string& actual) {
  return wanted.empty() || wanted == actual;
}

}  // namespace

int FaultPlan::add(Fault fault) {
  std::lock_guard lock(mutex_);
  // Compared with releases() later, this tells whether a release came after the fault was planned.
  fault.plannedAtRelease = releases_;
  entries_.push_back({nextId_, std::move(fault)});
  return nextId_++;
}

void FaultPlan::remove(int id) {
  std::lock_guard lock(mutex_);
  std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
}

void FaultPlan::clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

void FaultPlan::release() {
  std::lock_guard lock(mutex_);
  ++releases_;
}

std::uint64_t FaultPlan::releases() const {
  std::lock_guard lock(mutex_);
  return releases_;
}

std::size_t FaultPlan::size() const {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

template <typename Match>
std::optional<Fault> FaultPlan::take(Match&& match) {
  std::lock_guard lock(mutex_);
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return match(e.fault); });
  if (it == entries_.end()) return std::nullopt;
  // Copied first, since the erase below would destroy it.
  Fault fault = it->fault;
  // A fault with times 2 goes to 1, then to 0 and is erased; one that starts at 0 is never counted
  // down.
  if (it->fault.times > 0 && --it->fault.times == 0) entries_.erase(it);
  return fault;
}

std::optional<Fault> FaultPlan::takeForCall(const std::string& group, const std::string& ac,
                                            const std::string& f) {
  return take([&](const Fault& fault) {
    if (matchesAll(fault)) return true;
    // Without the namesFunction check a fault that names only a file would match every call, as
    // its three empty fields match anything.
    return namesFunction(fault) && fieldMatches(fault.group, group) && fieldMatches(fault.ac, ac) &&
           fieldMatches(fault.f, f);
  });
}

std::optional<Fault> FaultPlan::takeForFile(const std::string& urlPath) {
  return take([&](const Fault& fault) { return matchesAll(fault) || fault.file == urlPath; });
}

}  // namespace standin
