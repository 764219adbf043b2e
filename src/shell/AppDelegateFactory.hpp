#pragma once

#include <memory>

#include "platform/ui/ApplicationDelegate.hpp"

// The delegate that the program's start hands to the application.
std::shared_ptr<ui::ApplicationDelegate> makeAppDelegate();
