#include "src/datacenter/DataCenter.hpp"

#include <any>
#include <cmath>
#include <mutex>

#include "platform/foundation/AppHome.hpp"
#include "platform/foundation/Files.hpp"
#include "platform/foundation/NotificationCenter.hpp"
#include "platform/foundation/PropertyList.hpp"
#include "src/datacenter/ServiceResponse.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/service/ZEVO_API.hpp"
#include "src/service/ZEVO_API_Log.hpp"
#include "src/service/ZEVO_DataManager.hpp"
#include "src/support/ZEVO_Logic.hpp"

namespace {

std::mutex g_mutex;
std::shared_ptr<DataCenter> g_instance;

struct SharedDataCenter : DataCenter {};

bool isUtf8(const std::string& bytes) {
  static const unsigned long kMinimum[] = {0, 0x80, 0x800, 0x10000};
  for (std::size_t i = 0; i < bytes.size();) {
    auto c = static_cast<unsigned char>(bytes[i]);
    std::size_t more = 0;
    unsigned long cp = c;
    if (c >= 0x80) {
      if ((c & 0xE0) == 0xC0)
        more = 1, cp = c & 0x1F;
      else if ((c & 0xF0) == 0xE0)
        more = 2, cp = c & 0x0F;
      else if ((c & 0xF8) == 0xF0)
        more = 3, cp = c & 0x07;
      else
        return false;
    }
    if (i + more >= bytes.size() && more > 0) return false;
    for (std::size_t k = 1; k <= more; ++k) {
      auto cc = static_cast<unsigned char>(bytes[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (cp < kMinimum[more] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += more + 1;
  }
  return true;
}

// The decimal text of a number as the platform writes it: whole values without a fraction,
// flags as 1 and 0.
std::string numberText(const fnd::Json& number) {
  if (number.is_boolean()) return number.get<bool>() ? "1" : "0";
  if (number.is_number_float()) {
    double d = number.get<double>();
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
      return std::to_string(static_cast<long long>(d));
  }
  return fnd::json::dump(number);
}

// The parameters as the service client takes them: texts stay, numbers become their decimal
// text, and any other value goes as its JSON text.
ServiceParams textParams(const fnd::Json& params) {
  ServiceParams out;
  if (!params.is_object()) return out;
  for (const auto& [key, value] : params.items()) {
    if (value.is_string())
      out[key] = value.get<std::string>();
    else if (value.is_number() || value.is_boolean())
      out[key] = numberText(value);
    else
      out[key] = fnd::json::dump(value);
  }
  return out;
}

}  // namespace

DataCenter& DataCenter::sharedDataCenter() {
  std::lock_guard lock(g_mutex);
  if (!g_instance) g_instance = std::make_shared<SharedDataCenter>();
  return *g_instance;
}

void DataCenter::resetSharedDataCenter() {
  std::shared_ptr<DataCenter> old;
  {
    std::lock_guard lock(g_mutex);
    old.swap(g_instance);
  }
}

const std::optional<fnd::Json>& DataCenter::configDic() {
  if (configDic_) return configDic_;
  auto plist = fnd::plist::readStored(fnd::AppHome::bundleResource("config.plist"), fnd::plist::Shape::Dictionary);
  if (!plist) return configDic_;
  fnd::Json config = std::move(*plist);
  auto channel = fnd::readFile(fnd::AppHome::bundleResource("resourcechanel.dat"));
  if (channel && isUtf8(*channel)) config["chanelid"] = *channel;
  configDic_ = std::move(config);
  return configDic_;
}

ServiceFinishBlock DataCenter::judging(std::string function, DataFinishedBlock finished, DataFailedBlock failed) {
  std::weak_ptr<DataCenter> weak = weak_from_this();
  return [weak, function = std::move(function), finished = std::move(finished), failed = std::move(failed)](
             const std::optional<std::string>& body, const std::optional<ServiceError>& error) {
    if (auto self = weak.lock()) self->judge(body, error, function, finished, failed);
  };
}

void DataCenter::requestDataWithParams(const fnd::Json& params, const std::string& path,
                                       const std::string& /*httpMethod*/, DataFinishedBlock finished,
                                       DataFailedBlock failed) {
  ServiceParams paras = textParams(params);
  std::string function = paras.count("f") ? paras["f"] : std::string();
  ZEVO_API::requsetWithFinishBlock(judging(function, std::move(finished), std::move(failed)), path, paras);
}

void DataCenter::requestDataWithPostValues(const fnd::Json& params, const fnd::Json& postValues,
                                           const std::string& path, DataFinishedBlock finished,
                                           DataFailedBlock failed) {
  ServiceParams paras = textParams(params);
  std::string function = paras.count("f") ? paras["f"] : std::string();
  ZEVO_API::requsetWithFinishBlock(judging(function, std::move(finished), std::move(failed)), path, paras,
                                   textParams(postValues));
}

void DataCenter::requestDataByAPIWithParams(const fnd::Json& params, const std::string& basePath,
                                            DataFinishedBlock finished, DataFailedBlock failed) {
  requestDataWithParams(params, basePath, "GET", std::move(finished), std::move(failed));
}

void DataCenter::cancelAllRequest() {
  ZEVO_DataManager::sharedDataManager().cancelAllRequest();
}

void DataCenter::cancelRequestsOfOwner(RequestOwner owner) {
  ZEVO_DataManager::sharedDataManager().cancelRequestsOfOwner(owner);
}

void DataCenter::judge(const std::optional<std::string>& body, const std::optional<ServiceError>& error,
                       const std::string& function, const DataFinishedBlock& finished,
                       const DataFailedBlock& failed) {
  if (error) {
    if (!failed) return;
    failed(error);
    ZEVOAlertView::showZVHudWithBody(error->localizedDescription, 5, kTransportHudSeconds);
    showNetworkAlert();
    return;
  }
  ServiceResponse response = ServiceResponse::judge(body, function);
  auto& center = fnd::NotificationCenter::defaultCenter();
  switch (response.kind) {
    case ServiceResponse::Kind::NoData:
      ZEVOAlertView::hideAllHudViewWithAnimated(true);
      if (failed) failed(response.error);
      return;
    case ServiceResponse::Kind::NullCode:
      if (failed) failed(response.error);
      return;
    // The notification is for the screens that ask for a log-in or offer the products; the
    // caller still gets its one answer, so that its HUD, spinner or paging state ends.
    case ServiceResponse::Kind::ReLogin:
      center.post(kReLoginNotification);
      ZEVOAlertView::hideAllHudViewWithAnimated(true);
      if (failed) failed(response.error);
      return;
    case ServiceResponse::Kind::Purchase:
      center.post(kPlayStoreNotification,
                  response.products.is_null() ? std::any() : std::any(response.products));
      ZEVOAlertView::hideAllHudViewWithAnimated(true);
      if (failed) failed(response.error);
      return;
    case ServiceResponse::Kind::Failure:
      if (!failed) return;
      ZEVOAlertView::hideAllHudViewWithAnimated(true);
      failed(response.error);
      return;
    case ServiceResponse::Kind::Success:
      if (finished) finished(response.reply);
      return;
  }
}

void DataCenter::showNetworkAlert() {
  if (alertView_ && (alertView_->isVisible() || alertPending_)) return;
  auto alert = ui::AlertView::make(kNetworkAlertTitle, kNetworkAlertMessage, kNetworkAlertButton);
  std::weak_ptr<DataCenter> weak = weak_from_this();
  alert->onWillDismiss = [weak](int) {
    if (auto self = weak.lock()) self->alertPending_ = false;
  };
  alertView_ = alert;
  alertPending_ = true;
  alert->show();
}

std::string DataCenter::signWithURL(const std::string& url) {
  auto setting = [this](const char* key) {
    const auto& config = configDic();
    return config ? fnd::json::string(*config, key).value_or("") : std::string();
  };
  std::string signedUrl = url;
  if (signedUrl.find("&appid=") == std::string::npos)
    signedUrl += "&appid=" + setting(kSignAppIdKey) + "&devid=" + setting(kSignDevIdKey);
  if (signedUrl.find("&sign=") != std::string::npos) return signedUrl;
  std::string key = setting(kSignKeyKey);
  if (key.empty()) {
    ZEVO_API_Log::error("DataCenter", "no signing key in the configuration; the URL goes unsigned");
    return signedUrl;
  }
  return ZEVO_Logic::urlParamsMd5(signedUrl, key);
}
