#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Result.hpp"
#include "src/service/ServiceError.hpp"
#include "src/service/ZEVO_DataRequestBase.hpp"

// The request manager of the service client. In immediate mode every request leaves at once;
// in one-by-one mode requests wait in a first-in first-out queue whose head is the one request
// in flight, and the next is started as soon as the previous one has completed, before that
// one's caller sees its result. Used on the main thread only.
class ZEVO_DataManager {
 public:
  using Request = std::shared_ptr<ZEVO_DataRequestBase>;

  // Who a request is for. A screen or controller takes a tag of its own with newOwner() and
  // sends its requests inside an OwnerScope; it can then drop them all with
  // cancelRequestsOfOwner. While the reply of a request is handled, its owner is the current
  // one again, so a request sent from a reply (the next step of a chain) has the same owner.
  using Owner = std::uint64_t;
  static constexpr Owner kNoOwner = 0;
  static Owner newOwner();
  // The owner that requests handed over now are given.
  static Owner currentOwner();
  // Makes `owner` the current owner until it goes; kNoOwner sends requests for nobody.
  class OwnerScope {
   public:
    explicit OwnerScope(Owner owner);
    ~OwnerScope();
    OwnerScope(const OwnerScope&) = delete;
    OwnerScope& operator=(const OwnerScope&) = delete;

   private:
    Owner previous_;
  };

  static ZEVO_DataManager& sharedDataManager();
  ZEVO_DataManager(const ZEVO_DataManager&) = delete;
  ZEVO_DataManager& operator=(const ZEVO_DataManager&) = delete;

  // Normalises the URL, then queues the request (one-by-one mode) or sends it at once. Fails,
  // sending nothing and calling nothing, when the URL does not normalise.
  fnd::Status getDataWithFinishBlock(ServiceFinishBlock block, const std::string& urlstr,
                                     const std::optional<ServiceParams>& postVlues,
                                     const std::string& httpMethod);
  fnd::Status getDataWithFinishBlock(ServiceFinishBlock block, const std::string& urlstr,
                                     const std::optional<ServiceParams>& postVlues);
  fnd::Status getDataWithFinishBlock(ServiceFinishBlock block, const std::string& urlstr);
  // Sends one request at once; a request that cannot start is answered at once with code 1.
  void getPrivateDataWithFinishBlock(ServiceFinishBlock block, const std::string& urlstr,
                                     const std::optional<ServiceParams>& postVlues,
                                     const std::string& httpMethod);
  // Starts the head of the queue unless it is already in flight. A head that cannot start is
  // removed and answered with code 1, and the queue goes on.
  void getDataQuee();
  // Forgets every request of both lists: waiting ones are never sent, and one already in flight
  // is cancelled; none of them answers its caller.
  void cancelAllRequest();
  // Forgets the requests of one owner: waiting ones are never sent, one already in flight is
  // dropped, and none of them answers its caller. Other owners' requests stay, and the queue
  // goes on with the next of them. Does nothing for kNoOwner.
  void cancelRequestsOfOwner(Owner owner);
  // Requests never use a cache; there is nothing to empty.
  void clearCache() {}

  void setTimeOut(float seconds) { timeOut_ = seconds; }
  void setRequetTimeOut(float seconds) { timeOut_ = seconds; }
  float timeOut() const { return timeOut_; }
  void setLaodRequestOneByOne(bool flag) { laodRequestOneByOne_ = flag; }
  bool laodRequestOneByOne() const { return laodRequestOneByOne_; }
  const std::vector<Request>& requestColection() const { return requestColection_; }
  void setRequestColection(std::vector<Request> requests) { requestColection_ = std::move(requests); }
  const std::vector<Request>& cacheRequests() const { return cacheRequests_; }
  void setCacheRequests(std::vector<Request> requests) { cacheRequests_ = std::move(requests); }
  void didFinishBlock() {}
  void addToArray(const Request&) {}

 private:
  ZEVO_DataManager() = default;
  Request makeRequest(const std::string& url, const std::optional<ServiceParams>& postVlues,
                      const std::string& httpMethod) const;
  static bool removeFrom(std::vector<Request>& list, const ZEVO_DataRequestBase* request);

  std::atomic<bool> laodRequestOneByOne_{false};
  std::vector<Request> requestColection_;
  std::vector<Request> cacheRequests_;
  // Requests in flight when every request was cancelled: they still answer, unless their owner
  // is cancelled before they do.
  std::vector<std::weak_ptr<ZEVO_DataRequestBase>> answering_;
  float timeOut_ = 5.0f;
};
