#pragma once

#include <memory>
#include <string>

#include "platform/ui/Label.hpp"

class HuDongModel;

// The sentence of a record's row that says what the user bid, and for a won auction what was
// won and how long the order waits for payment.
class HuDongLabel : public ui::Label {
 public:
  static constexpr const char* kPaymentNote = "（30分钟内未支付，订单将被取消哦）";
  static ui::Color noteColor() { return ui::Color::rgba(0.925, 0, 0.263); }

  using ui::Label::Label;

  // Nothing reads it.
  int type() const { return type_; }
  void setType(int type) { type_ = type; }

  // The bid sentence of statuses 1, 2 and 3; any other status leaves the label as it is.
  void fillModel(const std::shared_ptr<HuDongModel>& model);
  // Kind 2: the time a quiz took; kind 1: a bid in fen. Any other kind changes nothing.
  void fillContent(int kind, const std::string& text);
  // Kind 1 only: the bid in an activity named by the first text.
  void fillContent(int kind, const std::string& first, const std::string& second);

  // The bid in yuan, two decimals, from a text of fen ("150" is "1.50").
  static std::string yuan(const std::string& fen);

 private:
  int type_ = 0;
};
