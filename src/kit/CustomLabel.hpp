#pragma once

#include <memory>
#include <string>

#include "platform/ui/Label.hpp"
#include "platform/ui/ScrollView.hpp"

// A label that carries a menu identifier and two indexes for the menu that made it.
class CustomLabel : public ui::Label {
 public:
  using ui::Label::Label;
  std::string menuID;
  int RowIndex = 0;
  int listIndex = 0;
};

// A scroll view that carries a label.
class CustomeScrollerView : public ui::ScrollView {
 public:
  using ui::ScrollView::ScrollView;
  std::shared_ptr<ui::Label> label;
};
