#pragma once

#include <memory>
#include <optional>
#include <string>

#include "src/model/DataModelSetup.hpp"

// The programme fields a ticket's content record carries, whichever family it belongs to: an
// older record (a related programme, a schedule entry) or a newer one (an item of the home page
// or an area page). A record of neither family, or none, has none of them.
struct ProgrammeRecord {
  using Text = std::optional<std::string>;
  Text contentId;
  Text productId;
  Text liveId;
  Text title;
  Text categoryId;
  Text contentType;
  Text clickParam;

  static ProgrammeRecord of(const std::shared_ptr<DataModelSetup>& record);
};
