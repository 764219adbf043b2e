/*
 * Gives null for every area code, so callers must expect it.
 */
#include "src/kit/ModelFactory.hpp"

ui::ViewRef ModelFactory::getModelViewByArecode(int /*areaCode*/) {
  return nullptr;
}
