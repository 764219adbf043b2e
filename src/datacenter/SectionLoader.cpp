/*
 * Walks a model's sections by chaining requests: each reply or failure moves the index on and
 * calls loadInTurn again, with the number delivered so far passed along as an argument.
 */
#include "src/datacenter/SectionLoader.hpp"

#include "src/datacenter/ContentIndexRequest.hpp"
#include "src/model/MediaSectionInfo.hpp"

void SectionLoader::loadInTurn(Lock lock, unsigned long count, Fill fill, Deliver deliver, End end,
                               unsigned long delivered) {
  auto model = lock();
  if (!model) return;
  const unsigned long k = model->currentLoadSections();
  if (k >= count || k >= model->sectionArray().size()) {
    if (end) end(delivered);
    return;
  }
  auto section = model->sectionArray()[k];
  // Gives up the strong reference before the request, so that while it is pending only `lock`
  // decides whether the model stays alive.
  model.reset();
  auto next = [lock, k, count, fill, deliver, end](unsigned long delivered) {
    auto model = lock();
    if (!model) return;
    model->setCurrentLoadSections(k + 1);
    loadInTurn(lock, count, fill, deliver, end, delivered);
  };
  ContentIndexRequest::send(
      ContentIndexRequest::sectionParams(section->sectionPath().value_or("")),
      [lock, section, fill, deliver, next, delivered](const fnd::Json& reply) {
        if (!lock()) return;
        if (fill) fill(*section, reply);
        if (deliver) deliver(section);
        // Only a reply adds to the number: three sections of which the second fails end with 2.
        next(delivered + 1);
      },
      [next, delivered](const std::optional<ServiceError>&) { next(delivered); });
}
