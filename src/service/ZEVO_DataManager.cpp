/*
 * Hands service requests to the network and keeps hold of them until they are answered or
 * cancelled. A request goes either into the queue, where the completion of the head starts its
 * successor, or straight out and into cacheRequests_. The finish block wrapped around the caller's
 * own does the bookkeeping: it takes the request off its list and restores the owner while the
 * caller's block runs. Cancelling works on the same two lists, plus answering_ for requests that
 * can still reply after cancelAllRequest.
 */
#include "src/service/ZEVO_DataManager.hpp"

#include <algorithm>

#include "src/service/ZEVO_API_Log.hpp"
#include "src/service/ZEVO_Utils.hpp"

namespace {
// Log lines never carry a query: it holds the token and passwords.
std::string withoutQuery(const std::string& url) {
  return url.substr(0, url.find('?'));
}

// Main thread only, as is the manager.
ZEVO_DataManager::Owner g_currentOwner = ZEVO_DataManager::kNoOwner;
ZEVO_DataManager::Owner g_lastOwner = ZEVO_DataManager::kNoOwner;
}  // namespace

ZEVO_DataManager::Owner ZEVO_DataManager::newOwner() {
  // Counting starts at 1, so kNoOwner (0) is not handed out as a tag.
  return ++g_lastOwner;
}

ZEVO_DataManager::Owner ZEVO_DataManager::currentOwner() {
  return g_currentOwner;
}

// previous_ is read before the body overwrites the global, so scopes nest: leaving an inner one
// brings back the outer owner.
ZEVO_DataManager::OwnerScope::OwnerScope(Owner owner) : previous_(g_currentOwner) {
  g_currentOwner = owner;
}

ZEVO_DataManager::OwnerScope::~OwnerScope() {
  g_currentOwner = previous_;
}

ZEVO_DataManager& ZEVO_DataManager::sharedDataManager() {
  static ZEVO_DataManager manager;  // created once, under the guard of static initialisation
  return manager;
}

ZEVO_DataManager::Request ZEVO_DataManager::makeRequest(const std::string& url,
                                                        const std::optional<ServiceParams>& postVlues,
                                                        const std::string& httpMethod) const {
  Request request = ZEVO_DataRequestBase::init();
  request->setHttpMethod(httpMethod);
  request->setPostValues(postVlues);
  request->setTimeOut(timeOut_);
  request->setUrl(url);
  // Owner and time-out are fixed here, so a later setTimeOut or scope change leaves this request
  // as it is.
  request->setOwner(currentOwner());
  return request;
}

bool ZEVO_DataManager::removeFrom(std::vector<Request>& list, const ZEVO_DataRequestBase* request) {
  auto it = std::find_if(list.begin(), list.end(), [&](const Request& r) { return r.get() == request; });
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

fnd::Status ZEVO_DataManager::getDataWithFinishBlock(ServiceFinishBlock block, const std::string& urlstr,
                                                     const std::optional<ServiceParams>& postVlues,
                                                     const std::string& httpMethod) {
  auto url = ZEVO_Utils::checkUrl(urlstr);
  if (!url) return url.error();

  if (!laodRequestOneByOne_) {
    getPrivateDataWithFinishBlock(std::move(block), *url, postVlues, httpMethod);
    return fnd::success();
  }

  Request request = makeRequest(*url, postVlues, httpMethod);
  requestColection_.push_back(request);
  // The request owns this block, so a strong pointer inside it would form a cycle and neither
  // would be freed.
  std::weak_ptr<ZEVO_DataRequestBase> weak = request;
  request->setFinishBlock(
      [this, weak, owner = request->owner(), block = std::move(block)](
          const std::optional<std::string>& body, const std::optional<ServiceError>& error) {
        // Only a request still in the queue moves it on: after cancelAllRequest the head may be a
        // request handed over later and already in flight, which must not be sent again.
        auto self = weak.lock();
        if (self && removeFrom(requestColection_, self.get())) getDataQuee();
        OwnerScope scope(owner);
        if (block) block(body, error);
      });
  // With one entry the new request is the head and must be started here; with two or more, the
  // completion of the one before it does that.
  if (requestColection_.size() <= 1) getDataQuee();
  return fnd::success();
}

fnd::Status ZEVO_DataManager::getDataWithFinishBlock(ServiceFinishBlock block, const std::string& urlstr,
                                                     const std::optional<ServiceParams>& postVlues) {
  return getDataWithFinishBlock(std::move(block), urlstr, postVlues, "POST");
}

fnd::Status ZEVO_DataManager::getDataWithFinishBlock(ServiceFinishBlock block, const std::string& urlstr) {
  return getDataWithFinishBlock(std::move(block), urlstr, std::nullopt, "GET");
}

void ZEVO_DataManager::getPrivateDataWithFinishBlock(ServiceFinishBlock block, const std::string& urlstr,
                                                     const std::optional<ServiceParams>& postVlues,
                                                     const std::string& httpMethod) {
  ZEVO_API_Log::debug("getPrivateDataWithFinishBlock", withoutQuery(urlstr));
  Request request = makeRequest(urlstr, postVlues, httpMethod);
  std::weak_ptr<ZEVO_DataRequestBase> weak = request;
  // block is copied, not moved, because the failure branch below still calls it. The request
  // leaves its list only after the caller's block has run, so cancelling the owner from inside
  // that block still finds it there.
  request->setFinishBlock(
      [this, weak, owner = request->owner(), block](const std::optional<std::string>& body,
                                                    const std::optional<ServiceError>& error) {
        {
          OwnerScope scope(owner);
          if (block) block(body, error);
        }
        if (auto self = weak.lock()) removeFrom(cacheRequests_, self.get());
      });
  auto started = request->requestData();
  if (!started) {
    if (block) block(std::nullopt, requestFailure(started.error().message));
    return;
  }
  cacheRequests_.push_back(request);
}

void ZEVO_DataManager::getDataQuee() {
  if (requestColection_.empty()) return;
  // A strong copy keeps the request alive while its own block removes it from the queue.
  Request head = requestColection_.front();
  if (head->started()) return;
  ZEVO_API_Log::debug("getDataQuee", withoutQuery(head->url()));
  // When A and B in the queue both fail to start, A's block starts B first, so B's caller hears
  // before A's.
  auto started = head->requestData();
  if (started) return;
  ZEVO_API_Log::debug("ZEVO_EXCEPTION", started.error().message);
  // Answering it through its own block removes it, starts the next head, then tells its caller.
  if (auto block = head->finishBlock())
    block(std::nullopt, requestFailure(started.error().message));
  else if (removeFrom(requestColection_, head.get()))
    getDataQuee();
}

void ZEVO_DataManager::cancelAllRequest() {
  std::erase_if(answering_, [](const auto& weak) { return weak.expired(); });
  for (auto* list : {&requestColection_, &cacheRequests_})
    for (auto& r : *list) {
      // canell clears the finish block only where it has a connection to cancel. A started request
      // that still has its block can therefore reply, and is remembered weakly so that
      // cancelRequestsOfOwner can still silence it.
      r->canell();
      if (r->started() && r->finishBlock()) answering_.push_back(r);
    }
  requestColection_.clear();
  cacheRequests_.clear();
  ZEVO_API_Log::console("end--------------------");
}

void ZEVO_DataManager::cancelRequestsOfOwner(Owner owner) {
  // Without this check, requests sent for nobody would count as one owner's and be dropped
  // together.
  if (owner == kNoOwner) return;
  auto dropFrom = [owner](std::vector<Request>& list) {
    std::size_t dropped = 0;
    std::erase_if(list, [&](const Request& r) {
      if (r->owner() != owner) return false;
      r->dropAnswer();
      ++dropped;
      return true;
    });
    return dropped;
  };
  const bool queueChanged = dropFrom(requestColection_) > 0;
  dropFrom(cacheRequests_);
  std::erase_if(answering_, [owner](const std::weak_ptr<ZEVO_DataRequestBase>& weak) {
    auto r = weak.lock();
    if (r && r->owner() == owner) r->dropAnswer();
    return !r || r->owner() == owner;
  });
  // A dropped head in flight no longer moves the queue on: start the next one now.
  if (queueChanged) getDataQuee();
}
