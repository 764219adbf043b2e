/*
 * Binds the live page's class name to its type in the registry.
 */
#include "src/live/timeline/LiveTimeLineScreens.hpp"

#include "platform/ui/ClassRegistry.hpp"
#include "src/live/timeline/LiveViewController.hpp"

void registerLiveTimeLineScreens() { ui::ClassRegistry::add<LiveViewController>(LiveViewController::kClassName); }
