/*
 * Enters the detail screens, the tab views and the live talk's view and cells in the UI class
 * registry, each under a string name.
 */
#include "src/detail/DetailScreens.hpp"

#include "platform/ui/ClassRegistry.hpp"
#include "src/detail/DetailTabViews.hpp"
#include "src/detail/MoreCommentViewController.hpp"
#include "src/detail/PlayDetailViewController.hpp"
#include "src/detail/RFRecomment.hpp"
#include "src/detail/RFRecommentCell.hpp"
#include "src/detail/VODPlayDetailViewController.hpp"

void registerDetailScreens() {
  ui::ClassRegistry::add<PlayDetailViewController>(PlayDetailViewController::kClassName);
  ui::ClassRegistry::add<VODPlayDetailViewController>(VODPlayDetailViewController::kClassName);
  ui::ClassRegistry::add<MoreCommentViewController>(MoreCommentViewController::kClassName);
  // The tab views keep their own registration function, so a new tab view is added there.
  registerDetailTabViews();
  // The live talk's view files.
  ui::ClassRegistry::add<RFRecommentView>(RFRecomment::kViewFile);
  // The cells go in under their class names, unlike the view above, which uses its view file's
  // name.
  ui::ClassRegistry::add<RFRecommentCell>(RFRecommentCell::kClassName);
  ui::ClassRegistry::add<RFCommentHuiFuCell>(RFCommentHuiFuCell::kClassName);
}
