/*
 * Ties view classes to names in the shared class registry; a name has to be registered here before
 * a lookup by that name can find its class.
 */
#include "src/detail/DetailTabViews.hpp"

#include "platform/ui/ClassRegistry.hpp"
#include "src/detail/DetailsViewInterface.hpp"
#include "src/detail/ProjectDetailsCell.hpp"
#include "src/detail/detailsView.hpp"
#include "src/kit/GuangGaoCell.hpp"

void registerDetailTabViews() {
  ui::ClassRegistry::add<DetailsViewInterface>(DetailsViewInterface::kName);
  ui::ClassRegistry::add<ZhouBianCell>(detailsView::kCellInterfaceName);
  ui::ClassRegistry::add<ProjectDetailsCell>(ProjectDetailsCell::kClassName);
}
