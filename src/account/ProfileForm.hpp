#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Image.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/TableView.hpp"
#include "platform/ui/ViewController.hpp"

// What the nickname and password forms share: a grouped table on a grey ground inside a scroll
// view, with the "确定" button in its footer.
class ProfileForm {
 public:
  static constexpr const char* kConfirmTitle = "确定";

  // The table, 10 points in from the left and 20 narrower than the screen's view, answered by
  // the screen; its footer button (`footerInset` narrower than the view) calls `confirm`. The
  // table sits in a scroll view that fills the view.
  // A button ground of the bundle whose rounded ends keep their shape at any width.
  static ui::ImageRef buttonImage(const std::string& name);

  static std::shared_ptr<ui::TableView> build(ui::ViewController& screen, double footerInset,
                                              std::function<void()> confirm);
};
