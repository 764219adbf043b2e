#pragma once

#include <memory>

#include "src/model/VCAirPortTicket.hpp"

namespace ui {
class ViewController;
}

// Where the content records send a filled ticket to be opened. The shell installs the router
// once at start-up; until then (and in a process without screens) a ticket opens nothing.
class TicketRouter {
 public:
  virtual ~TicketRouter() = default;

  // Opens what the ticket names, starting from the screen the user is on.
  virtual void startFly(std::shared_ptr<VCAirPortTicket> ticket,
                        std::shared_ptr<ui::ViewController> pasVC) = 0;

  static void setShared(std::shared_ptr<TicketRouter> router);
  static std::shared_ptr<TicketRouter> shared();
  // A ticket as the router makes it: the defaults, with datetype -1.
  static std::shared_ptr<VCAirPortTicket> makeTicket();
  // Hands the ticket to the installed router, if there is one.
  static void fly(std::shared_ptr<VCAirPortTicket> ticket, std::shared_ptr<ui::ViewController> pasVC);
};
