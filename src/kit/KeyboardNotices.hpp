#pragma once

#include <memory>

#include "platform/foundation/NotificationCenter.hpp"
#include "platform/ui/Keyboard.hpp"

// Observes the keyboard's will-show and will-hide notices for an object held weakly; the
// bag is emptied first, so that observing again never observes twice.
template <typename T>
void observeKeyboard(fnd::ObserverBag& bag, const std::weak_ptr<T>& weak,
                     void (T::*willShow)(const fnd::Notification&),
                     void (T::*willHide)(const fnd::Notification&)) {
  bag.clear();
  bag.add(ui::Keyboard::WillShowNotification, [weak, willShow](const fnd::Notification& n) {
    if (auto self = weak.lock()) (self.get()->*willShow)(n);
  });
  bag.add(ui::Keyboard::WillHideNotification, [weak, willHide](const fnd::Notification& n) {
    if (auto self = weak.lock()) (self.get()->*willHide)(n);
  });
}
