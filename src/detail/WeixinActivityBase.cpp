/*
 * Builds a WeChat message from the shared items and sends it. prepareWithActivityItems has to run
 * before performActivity, which reads only the stored items_ and the scene a subclass may have
 * set.
 */
#include "src/detail/WeixinActivityBase.hpp"

#include "src/detail/ShareImageData.hpp"
#include "src/detail/WeixinActivityHandler.hpp"

bool WeixinActivityBase::canPerformWithActivityItems(const ui::ActivityItems& items) {
  if (!outside::WXApi::isWXAppInstalled()) {
    // The question itself raises the install offer, besides answering no.
    WeixinActivityHandler::defaultHandler().alertToInstallWeixin();
    return false;
  }
  return outside::WXApi::isWXAppSupportApi() && ShareItems::hasPictureOrURL(items);
}

void WeixinActivityBase::prepareWithActivityItems(const ui::ActivityItems& items) {
  items_ = ShareItems::from(items);
}

void WeixinActivityBase::setThumbImage(outside::SendMessageToWXReq& request) const {
  if (items_.image) request.message.thumbData = ShareImageData::thumbnailJpeg(items_.image);
}

void WeixinActivityBase::performActivity() {
  outside::SendMessageToWXReq request;
  request.scene = scene_;
  request.bText = false;
  request.text = items_.title;
  request.message.title = items_.title;
  request.message.description = items_.desc;
  setThumbImage(request);
  // An address wins over a picture: with both, the picture travels only as the thumbnail.
  if (items_.url) {
    request.message.object = outside::WXMediaMessage::Object::WebPage;
    request.message.webpageUrl = *items_.url;
  } else if (items_.image) {
    request.message.object = outside::WXMediaMessage::Object::Image;
    request.message.imageData = ShareImageData::jpeg(items_.image);
  }
  outside::WXApi::sendReq(request);
  // Finished means handed over; WeChat's answer arrives separately, in
  // WeixinActivityHandler::onResp.
  activityDidFinish(true);
}
