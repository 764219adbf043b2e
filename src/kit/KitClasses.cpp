/*
 * Ties four cell types to the strings lists ask for them by, so a string changed here must change
 * wherever it is used too.
 */
#include "src/kit/KitClasses.hpp"

#include "platform/ui/ClassRegistry.hpp"
#include "src/kit/AreaGridViewCell.hpp"
#include "src/kit/AreaTableViewCell.hpp"
#include "src/kit/TWCell.hpp"
#include "src/kit/ZEVO_Theater_GridView_Cell.hpp"

void registerKitClasses() {
  ui::ClassRegistry::add<TWCell>("TWCell");
  ui::ClassRegistry::add<AreaGridViewCell>("AreaGridViewCell");
  ui::ClassRegistry::add<AreaTableViewCell>("AreaTableViewCell");
  ui::ClassRegistry::add<ZEVO_Theater_GridView_Cell>("ZEVO_Theater_GridView_Cell");
}
