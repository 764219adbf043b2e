/*
 * Passes the log-in form's requests to DataCenter and keeps the remembered password through
 * ZEVO_Utils. The log-in and the stored record take their blocks as arguments, while the reset
 * e-mail answers through the model's own blocks.
 */
#include "src/account/LogInModel.hpp"

#include "platform/foundation/UserDefaults.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/service/ZEVO_Utils.hpp"

void LogInModel::LoginWithDic(const fnd::Json& dic, DataCenterAccount::UserInfoBlock finish,
                              DataFailedBlock faild) {
  DataCenter::sharedDataCenter().loginWithUserAndPassword(dic, std::move(finish), std::move(faild));
}

void LogInModel::requestData(ModelFinishBlock finish, ModelFailedBlock faild) {
  // The wrapper hands the record on as a std::shared_ptr<UserInfo>, the exact type that
  // LoginView::setData looks for; a null record is passed on too.
  DataCenter::sharedDataCenter().requestUserInfoFormLocal(
      [finish = std::move(finish)](const std::shared_ptr<UserInfo>& record) {
        if (finish) finish(record);
      },
      std::move(faild));
}

void LogInModel::emailData(const std::optional<std::string>& account) {
  std::string url =
      fnd::UserDefaults::standard().string("ZEVO4G").value_or("") + "/Live?ac=user&f=resetUserPwd&";
  fnd::Json params = {{"accountNo", account.value_or("")}, {"clienttype", "1"}};
  // Copies of the blocks go into the request, so its answer needs neither the model to be alive
  // nor its blocks to be unchanged.
  auto finished = modelFinishBlock();
  auto failed = modelFailedBlock();
  DataCenter::sharedDataCenter().requestDataWithParams(
      params, url, "GET",
      [finished](const fnd::Json& reply) {
        if (finished) finished(reply);
      },
      [failed](const std::optional<ServiceError>& error) {
        if (failed) failed(error);
      });
}

std::string LogInModel::rememberedPassword() {
  auto saved = ZEVO_Utils::load(kRememberedPasswordKey);
  return saved && saved->is_string() ? saved->get<std::string>() : std::string();
}

void LogInModel::setRememberedPassword(const std::string& password) {
  ZEVO_Utils::save(kRememberedPasswordKey, fnd::Json(password));
}

void LogInModel::forgetRememberedPassword() {
  ZEVO_Utils::delete_(kRememberedPasswordKey);
}

void LogInModel::passwordChanged(const std::string& newPassword) {
  // The stored flag means "off", so false is the case in which the new password is kept.
  if (!fnd::UserDefaults::standard().boolForKey(DataCenterAccount::kRememberPasswordOffKey))
    setRememberedPassword(newPassword);
}
