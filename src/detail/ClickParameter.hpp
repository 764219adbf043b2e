#pragma once

#include "platform/foundation/Json.hpp"

// The integer value of a screen's click parameter: a number's whole part, a text's leading
// integer ("4", " 6", "4x"); 0 for anything else, null included.
long clickParameterValue(const fnd::Json& clickParam);
