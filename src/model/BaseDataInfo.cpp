/*
 * Fills an area from a dictionary; an unusable dictionary changes nothing, and without a usable
 * array data_ stays.
 */
#include "src/model/BaseDataInfo.hpp"

#include "src/model/RecordValue.hpp"

void BaseDataInfo::setupWithDictionary(const fnd::Json& d) {
  if (!record::isDictionary(d)) return;
  areaCode_ = record::string(d, "areaCode");
  areaName_ = record::string(d, "areaName");
  if (record::isArray(record::at(d, "data"))) data_ = fnd::Json::array();
}
