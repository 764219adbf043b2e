#pragma once

#include <functional>
#include <memory>

#include "platform/foundation/Json.hpp"
#include "src/datacenter/TWModel.hpp"

class MediaSectionInfo;

// The loading of a page's sections one after another, for the models that load a page that
// way: the section at the model's currentLoadSections is asked for (a content-index section
// request), filled from its reply and delivered; after its reply, and equally after its failure
// (which is not reported), currentLoadSections moves on and the next one is asked for, until
// `count` sections or the end of sectionArray. The end block then gets the number delivered.
//
// `lock` gives the model for as long as the load is still wanted: a model that keeps itself
// alive until its load ends gives itself, one that may go away gives its weak reference locked,
// one whose later load replaces an earlier one gives nothing to the earlier. Without a model
// the load stops where it is, without an end.
class SectionLoader {
 public:
  using Lock = std::function<std::shared_ptr<TWModel>()>;
  using Fill = std::function<void(MediaSectionInfo& section, const fnd::Json& reply)>;
  using Deliver = std::function<void(const std::shared_ptr<MediaSectionInfo>& section)>;
  using End = std::function<void(unsigned long delivered)>;

  static void loadInTurn(Lock lock, unsigned long count, Fill fill, Deliver deliver, End end,
                         unsigned long delivered = 0);
};
