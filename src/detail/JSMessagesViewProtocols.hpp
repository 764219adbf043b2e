#pragma once

#include <optional>
#include <string>

#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/IndexPath.hpp"

// What the owner of a comment thread decides: the kind of each row, when rows show a time or an
// avatar, and what a send does. The optional questions answer nothing (std::nullopt, false) when
// the owner leaves them.
class JSMessagesViewDelegate {
 public:
  // Message types, bubble styles, avatar styles, policies and send states.
  static constexpr unsigned kTimestampEveryRow = 0, kTimestampEven = 1, kTimestampEveryThird = 2,
                            kTimestampEveryFifth = 3, kTimestampCustom = 4;
  static constexpr unsigned kAvatarIncoming = 0, kAvatarAll = 1, kAvatarNone = 2, kAvatarOutgoing = 3;
  static constexpr unsigned kSent = 0, kSending = 1, kSendFailed = 2;

  virtual ~JSMessagesViewDelegate() = default;
  // `sender` is the send button, or null for the keyboard's Send key.
  virtual void sendPressed(ui::Button* sender, const std::string& text) = 0;
  virtual unsigned messageTypeForRowAtIndexPath(const ui::IndexPath& path) = 0;
  virtual unsigned messageStyleForRowAtIndexPath(const ui::IndexPath& path) = 0;
  virtual unsigned timestampPolicy() = 0;
  virtual std::optional<bool> hasSubtitleForRowAtIndexPath(const ui::IndexPath&) { return std::nullopt; }
  virtual std::optional<unsigned> avatarPolicy() { return std::nullopt; }
  virtual std::optional<unsigned> avatarStyle() { return std::nullopt; }
  // Asked for every outgoing row.
  virtual std::optional<unsigned> sendStatusForRowAtIndexPath(const ui::IndexPath&) { return std::nullopt; }
  virtual std::optional<bool> hasTimestampForRowAtIndexPath(const ui::IndexPath&) { return std::nullopt; }
  // Runs after a send in place of the thread's reload; true when the owner answers it.
  virtual bool messageDoneSending() { return false; }
};

// What a comment thread shows: the texts of each row and the avatars.
class JSMessagesViewDataSource {
 public:
  virtual ~JSMessagesViewDataSource() = default;
  virtual std::string textForRowAtIndexPath(const ui::IndexPath& path) = 0;
  virtual std::string timestampForRowAtIndexPath(const ui::IndexPath& path) = 0;
  virtual std::string usernameForRowAtIndexPath(const ui::IndexPath& path) = 0;
  virtual std::optional<std::string> subtitleForRowAtIndexPath(const ui::IndexPath&) { return std::nullopt; }
  virtual std::optional<ui::ImageRef> avatarImageForIncomingMessageAtIndexPath(const ui::IndexPath&) {
    return std::nullopt;
  }
  virtual std::optional<ui::ImageRef> avatarImageForOutgoingMessageAtIndexPath(const ui::IndexPath&) {
    return std::nullopt;
  }
  virtual std::optional<ui::ImageRef> avatarImageForIncomingMessage() { return std::nullopt; }
  virtual std::optional<ui::ImageRef> avatarImageForOutgoingMessage() { return std::nullopt; }
};
