#include "app/UrlIntake.hpp"

#include <iostream>

void UrlIntake::take(const fnd::UrlHandoff::Message& message) {
  // Only the scheme is logged: answers of other programs carry codes that belong to the user.
  std::cerr << "zevo: incoming URL (" << message.url.substr(0, message.url.find(':')) << ") from "
            << (message.sourceApplication.empty() ? "an unnamed program" : message.sourceApplication)
            << std::endl;
  if (!launched_) {
    held_.push_back(message);
    return;
  }
  deliver(message);
}

void UrlIntake::launchFinished() {
  if (launched_) return;
  launched_ = true;
  auto held = std::move(held_);
  held_.clear();
  for (const auto& message : held) deliver(message);
}

void UrlIntake::deliver(const fnd::UrlHandoff::Message& message) {
  app_.deliverURL(message.url, message.sourceApplication);
}
