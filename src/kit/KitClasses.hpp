#pragma once

// Registers the kit's cells that lists make from their class names (the base table cell, the
// area rows and the poster tile). The application's start calls it once; again is harmless.
void registerKitClasses();
