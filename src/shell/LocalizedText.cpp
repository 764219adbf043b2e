/*
 * Hands each key back unchanged as its own text.
 */
#include "src/shell/LocalizedText.hpp"

std::string LocalizedText::string(const std::string& key) {
  return key;
}
