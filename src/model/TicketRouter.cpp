/*
 * Keeps one router for the whole process in a function-local static and forwards tickets to it;
 * setting another replaces it, and setting null makes fly do nothing.
 */
#include "src/model/TicketRouter.hpp"

namespace {
std::shared_ptr<TicketRouter>& installed() {
  static std::shared_ptr<TicketRouter> router;
  return router;
}
}  // namespace

void TicketRouter::setShared(std::shared_ptr<TicketRouter> router) {
  installed() = std::move(router);
}

std::shared_ptr<TicketRouter> TicketRouter::shared() {
  return installed();
}

std::shared_ptr<VCAirPortTicket> TicketRouter::makeTicket() {
  auto ticket = std::make_shared<VCAirPortTicket>();
  ticket->setDatetype(-1);
  return ticket;
}

void TicketRouter::fly(std::shared_ptr<VCAirPortTicket> ticket, std::shared_ptr<ui::ViewController> pasVC) {
  // The local copy keeps the router alive through startFly, even if that call installs another.
  if (auto router = installed()) router->startFly(std::move(ticket), std::move(pasVC));
}
