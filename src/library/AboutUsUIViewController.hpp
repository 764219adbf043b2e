#pragma once

#include <memory>
#include <string>

#include "platform/ui/AlertView.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/ViewController.hpp"

// "关于": the logo and the program's version; a long press on the logo shows the client's
// configured identifiers (never its secret).
class AboutUsUIViewController : public ui::ViewController {
 public:
  static constexpr const char* kClassName = "AboutUsUIViewController";
  static constexpr const char* kTitle = "关于";
  static constexpr const char* kVersionFormat = "版本 ：%s";
  static constexpr const char* kAlertTitle = "APPID信息";
  static constexpr const char* kLogoImage = "about_logo";
  static constexpr double kMinimumPress = 1.0;
  static constexpr double kLineWidth = 240;
  static constexpr double kLineBottomOffset = 150;

  void loadView() override;
  void viewDidLoad() override;

  // The four lines the long press shows, from the bundle's config.plist and
  // resourcechanel.dat; a missing file gives empty values.
  static std::string identifierText();
  void longPressToDo();

  const std::shared_ptr<ui::Label>& banbenLabel() const { return banbenLabel_; }
  const std::shared_ptr<ui::ImageView>& logeImageView() const { return logeImageView_; }
  const std::shared_ptr<ui::AlertView>& myAlertView() const { return myAlertView_; }

 private:
  std::shared_ptr<ui::Label> banbenLabel_;
  std::shared_ptr<ui::ImageView> logeImageView_;
  std::shared_ptr<ui::AlertView> myAlertView_;
};
