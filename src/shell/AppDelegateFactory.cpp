/*
 * Ties the application's start to ZEVO_AppDelegate without exposing that class.
 */
#include "src/shell/AppDelegateFactory.hpp"

#include "src/shell/ZEVO_AppDelegate.hpp"

std::shared_ptr<ui::ApplicationDelegate> makeAppDelegate() {
  return ZEVO_AppDelegate::make();
}
