#pragma once

#include <functional>
#include <memory>

#include "platform/ui/Button.hpp"
#include "platform/ui/TextView.hpp"
#include "platform/ui/View.hpp"
#include "src/kit/TWPresets.hpp"
#include "src/kit/ZEVO_Base_View_Interface.hpp"
#include "src/kit/ZEVO_test_Model.hpp"

// The test screen's view: the model's picture in the top-left quarter and a button that asks
// for the drawer (showMDViewBlock). Made with ui::make, white and taking touches.
class ZEVO_test_View : public ui::View, public ZEVO_Base_View_Interface {
 public:
  static constexpr const char* kShowDrawerTitle = "显示边栏视图";
  static ui::Rect showDrawerFrame() { return {200, 200, 100, 100}; }

  using ui::View::View;
  void setUp() override;
  void initSubViews();

  // Runs showMDViewBlock when it is set.
  void tap();
  // Shows the model's title (in the text view, when there is one) and loads its picture;
  // a model without a picture, or none, clears it.
  void setData(const std::shared_ptr<ZEVO_test_Model>& model);
  // A new model with the title shown.
  std::shared_ptr<ZEVO_ViewController_Model> getModel() const override;

  const std::shared_ptr<TWImageView>& img_bgimage() const { return img_bgimage_; }
  // No text view is made: this stays null.
  const std::shared_ptr<ui::TextView>& txt_title() const { return txt_title_; }
  std::shared_ptr<ui::Button> showDrawerButton() const { return button_.lock(); }

  std::function<void()> showMDViewBlock;
  bool test = false;

 private:
  std::shared_ptr<TWImageView> img_bgimage_;
  std::shared_ptr<ui::TextView> txt_title_;
  std::weak_ptr<ui::Button> button_;  // held by the view tree
};
