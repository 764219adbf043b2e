#include "src/live/LiveScreens.hpp"

#include "platform/ui/ClassRegistry.hpp"
#include "src/account/HuDongViewController.hpp"
#include "src/live/DZPaiHangCell.hpp"
#include "src/live/DianZanPaiHangView.hpp"
#include "src/live/DianZanView.hpp"
#include "src/live/GoodsView.hpp"
#include "src/live/HuDongManageModel.hpp"
#include "src/live/JingCaiChildViewController.hpp"
#include "src/live/QiangGouNoticeView.hpp"
#include "src/live/QiangGouView.hpp"
#include "src/live/RFQiangGouCell.hpp"
#include "src/live/RuleDescription.hpp"
#include "src/live/ShangpinViewCell.hpp"
#include "src/live/ZhiBoQiangJuanViewController.hpp"

void registerLiveScreens() {
  ui::ClassRegistry::add<JingCaiChildViewController>(JingCaiChildViewController::kClassName);
  ui::ClassRegistry::addToStoryboard<JingCaiChildViewController>(JingCaiChildViewController::kStoryboard,
                                                                 JingCaiChildViewController::kClassName);
  // The auction tab's views, by their layout files' names.
  ui::ClassRegistry::add<QiangGouView>(QiangGouView::kClassName);
  ui::ClassRegistry::add<QiangGouNoticeView>(QiangGouNoticeView::kClassName);
  ui::ClassRegistry::add<RFQiangGouCell>(RFQiangGouCell::kClassName);
  // The activity tab bar's pages, and the goods cell by its layout file's name.
  ui::ClassRegistry::registerController(RuleDescription::kClassName, [] { return RuleDescription::viewController(); });
  ui::ClassRegistry::registerController(ZhiBoQiangJuanViewController::kClassName,
                                        [] { return ZhiBoQiangJuanViewController::viewController(); });
  ui::ClassRegistry::registerController(GoodsView::kClassName, [] { return GoodsView::viewController(); });
  ui::ClassRegistry::add<ShangpinViewCell>(ShangpinViewCell::kClassName);
  // The likes game's views, by their layout files' names; nothing of the system makes them.
  ui::ClassRegistry::add<DianZanView>(DianZanView::kClassName);
  ui::ClassRegistry::add<DianZanPaiHangView>(DianZanPaiHangView::kClassName);
  ui::ClassRegistry::add<DZPaiHangCell>(DZPaiHangCell::kClassName);
  // The records screen of the account side asks for the user's auction records through this.
  HuDongViewController::setManageModelMaker([] { return std::make_shared<HuDongManageModel>(); });
}
