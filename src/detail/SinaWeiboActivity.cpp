/*
 * Sends a title, link and picture to the Weibo app. prepareWithActivityItems stores the items that
 * performActivity reads, so it has to run first; before it the fields are empty.
 */
#include "src/detail/SinaWeiboActivity.hpp"

#include "src/detail/ShareImageData.hpp"
#include "src/detail/SinaWeiboActivityHandler.hpp"

bool SinaWeiboActivity::canPerformWithActivityItems(const ui::ActivityItems& items) {
  if (!outside::WeiboSDK::isWeiboAppInstalled()) {
    // This check has a visible effect: without the app it shows the install offer as well as
    // refusing.
    SinaWeiboActivityHandler::defaultHandler().alertToInstallSinaWeibo();
    return false;
  }
  return outside::WeiboSDK::isCanShareInWeiboAPP() && ShareItems::hasPictureOrURL(items);
}

void SinaWeiboActivity::prepareWithActivityItems(const ui::ActivityItems& items) {
  items_ = ShareItems::from(items);
}

std::string SinaWeiboActivity::getThumbImage() const {
  return ShareImageData::thumbnailJpeg(items_.image);
}

void SinaWeiboActivity::setupForWebpageRequest(outside::WBSendMessageToWeiboRequest& request) const {
  if (items_.url) {
    request.message.mediaObject =
        outside::WBWebpageObject{"identifier", items_.title, items_.desc, getThumbImage(), *items_.url};
  } else if (items_.image) {
    request.message.text = items_.title;
    request.message.imageData = ShareImageData::jpeg(items_.image);
  }
}

void SinaWeiboActivity::performActivity() {
  outside::WBSendMessageToWeiboRequest request;
  request.message.text = items_.title + items_.url.value_or("");
  request.message.imageData = ShareImageData::jpeg(items_.image);
  outside::WeiboSDK::sendRequest(request);
  // Reports the end as soon as the request is handed over; the answer comes separately to
  // SinaWeiboActivityHandler.
  activityDidFinish(true);
}
