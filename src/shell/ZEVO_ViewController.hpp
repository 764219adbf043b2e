#pragma once

#include "platform/ui/ViewController.hpp"

// A bare screen template.
class ZEVO_ViewController : public ui::ViewController {};
