#pragma once

#include <memory>
#include <utility>

#include "platform/ui/Control.hpp"

// Puts a list's refresh or load-more control in its slot: a new control reports its value
// changes through `act` to the list (held weakly); none takes the old one off the list. The
// list lays out again either way, which adds the control it holds.
template <typename List, typename C, typename Act>
void replaceListControl(std::shared_ptr<C>& current, std::shared_ptr<C> control, List& owner, Act act) {
  if (control != current) {
    if (control) {
      std::weak_ptr<ui::View> weak = owner.weak_from_this();
      control->addTarget(ui::ControlEvent::ValueChanged, [weak, act](ui::Control& sender) {
        if (auto self = weak.lock()) act(static_cast<List&>(*self), sender);
      });
    } else if (current) {
      current->removeFromSuperview();
    }
    current = std::move(control);
  }
  owner.setNeedsLayout();
}
