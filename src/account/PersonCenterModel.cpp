/*
 * Builds the side menu from a fixed table of rows, adds the locally stored user and passes both to
 * the caller's block before returning. The rows are keyed by the class's constants, so readers of
 * the menu have to use the same keys. Log-out is handed straight to the shared data centre, which
 * also supplies the user record.
 */
#include "src/account/PersonCenterModel.hpp"

#include "src/datacenter/DataCenter.hpp"

namespace {

struct Row {
  const char* title;
  const char* image;
  bool zeroSubLabel;  // PCSUBLABLE is the number 0; otherwise the text "null"
  const char* screen;
};

const std::vector<std::vector<Row>>& menuRows() {
  // Built on the first call and then kept; requestData copies out of it, so changing a menu it
  // handed out leaves this table as it was.
  static const std::vector<std::vector<Row>> rows = {
      {{"精彩活动", "left_menu11.png", true, "JIngCaiHuodongViewController"},
       {"我的订单", "left_menu09.png", true, "MyOrderContainterViewController"},
       {"我的兑换券", "left_menu08.png", true, "DHPushViewController"},
       {"地址管理", "left_menu07.png", true, "MyAddressViewController"}},
      {{"我的互动记录", "left_menu06", true, "HuDongViewController"},
       {"我的收藏", "left_menu05", true, "MyFavoriteViewController"},
       {"播放历史", "left_menu04", true, "PlayHistoryViewController"}},
      {{"卡激活", "left_menu02", false, "KaJiHuoViewController"},
       {"系统设置", "left_menu01", false, "NewSytemBottomViewController"}},
  };
  return rows;
}

}  // namespace

void PersonCenterModel::requestData(ModelFinishBlock finish, ModelFailedBlock /*faild*/) {
  PersonCenterMenu menu;
  for (const auto& group : menuRows()) {
    auto& section = menu.centerArray.emplace_back();
    for (const Row& row : group) {
      section.push_back(fnd::Json{{kTitleKey, row.title},
                                  {kImageKey, row.image},
                                  {kSubLabelKey, row.zeroSubLabel ? fnd::Json(0) : fnd::Json("null")},
                                  {kClassKey, row.screen}});
    }
  }
  // The block fills a local by reference and finish runs right after, so this relies on the answer
  // coming before the call returns.
  DataCenter::sharedDataCenter().requestUserInfoFormLocal(
      [&menu](const std::shared_ptr<UserInfo>& user) { menu.userInfo = user; }, {});
  if (finish) finish(menu);
}

void PersonCenterModel::LogOutWithFinishBlock(DataCenterAccount::AccountFinishBlock finish,
                                              DataFailedBlock faild) {
  DataCenter::sharedDataCenter().logOutfinishBlock(std::move(finish), std::move(faild));
}
