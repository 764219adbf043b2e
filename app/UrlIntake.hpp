#pragma once

#include <cstddef>
#include <vector>

#include "platform/foundation/UrlHandoff.hpp"
#include "platform/ui/Application.hpp"

// Takes the URLs that later starts hand to this client and gives them to the application in
// the order they came. Those that come while the application is still launching (its launch
// may wait for the service) are held until the launch has finished, so that what they show
// comes over the launched screens rather than unseen under the launch picture.
class UrlIntake {
 public:
  explicit UrlIntake(ui::Application& app) : app_(app) {}

  // The receiver of fnd::UrlHandoff::listen; runs on the main thread.
  void take(const fnd::UrlHandoff::Message& message);
  // The launch has finished: the held URLs go now, in order, and later ones at once.
  void launchFinished();
  std::size_t heldCount() const { return held_.size(); }

 private:
  void deliver(const fnd::UrlHandoff::Message& message);

  ui::Application& app_;
  bool launched_ = false;
  std::vector<fnd::UrlHandoff::Message> held_;
};
