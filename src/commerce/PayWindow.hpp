#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Button.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/Label.hpp"
#include "src/kit/TWView.hpp"

// A prompt box laid over the player: an icon, a message of up to two lines and one button,
// "立即购买" (type 1) or "登录" (any other type). The button runs the host's block with the
// type. The window also buys a product through the phone's store (BuyInItunesWithType) and
// asks the service for the bound product (setPWURL).
class PayWindow : public TWView {
 public:
  static constexpr const char* kBuyTitle = "立即购买";
  static constexpr const char* kLoginTitle = "登录";
  static constexpr const char* kBackgroundImage = "prompt_box";
  static constexpr const char* kMessageImage = "message";
  static constexpr const char* kButtonImage = "pay_btn";
  // The setting naming the server of the bound-product query, and the query.
  static constexpr const char* kBindServerSetting = "bindproductserver";
  static constexpr const char* kBindProductPath = "/v2/Internet?ac=sports&f=queryBindProductId";
  static constexpr int kBuyType = 1;

  using ClickPayWindow = std::function<void(std::int32_t type)>;

  explicit PayWindow(const ui::Rect& frame) : TWView(frame), createdFrame_(frame) {}
  void setUp() override;

  std::int32_t viewType() const { return viewType_; }
  void setViewType(std::int32_t type);
  const std::optional<std::string>& paramTitle() const { return paramTitle_; }
  // Shows the message at once; nothing when it is the message already shown.
  void setParamTitle(const std::optional<std::string>& title);
  void setClickPayWindow(ClickPayWindow block) { clickPayWindow_ = std::move(block); }

  // The button's action: the block with the current type.
  void BuyOrLogin();
  // Buys the product through the phone's store when the device may pay.
  void BuyInItunesWithType(const std::optional<std::string>& productIdentifier);
  // Makes the store observe its queue and hands it the product.
  void RequestProductData(const std::optional<std::string>& productIdentifier);
  // Asks the service which product is bound; the argument is not used and nothing is kept.
  void setPWURL(const std::string& unused);
  // The address of the bound-product query, when the configured server is one of the
  // service's own hosts; none otherwise.
  static std::optional<std::string> bindProductAddress();

  const std::shared_ptr<ui::ImageView>& messageIcon() const { return messageIcon_; }
  const std::shared_ptr<ui::Label>& messageLabel() const { return messageLabel_; }
  const std::shared_ptr<ui::Button>& button() const { return button_; }
  const std::shared_ptr<ui::Label>& PWlb() const { return PWlb_; }
  const std::shared_ptr<ui::Button>& PWBT() const { return PWBT_; }

 private:
  std::shared_ptr<ui::Label> makeMessageLabel() const;
  std::shared_ptr<ui::Button> makeButton();

  ui::Rect createdFrame_;
  std::int32_t viewType_ = 0;
  std::optional<std::string> paramTitle_;
  ClickPayWindow clickPayWindow_;
  std::shared_ptr<ui::ImageView> messageIcon_;
  std::shared_ptr<ui::Label> messageLabel_;
  std::shared_ptr<ui::Button> button_;
  std::shared_ptr<ui::Label> PWlb_;
  std::shared_ptr<ui::Button> PWBT_;
};
