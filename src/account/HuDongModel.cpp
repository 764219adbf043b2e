/*
 * Derives a record's payment state from its status and formats its price. For status 2, setStatus
 * reads auctionTime at once, so the bid time must be set first.
 */
#include "src/account/HuDongModel.hpp"

#include "platform/foundation/Clock.hpp"
#include "src/account/HuDongLabel.hpp"
#include "src/support/DateFormatter.hpp"

void HuDongModel::setStatus(long status) {
  status_ = status;
  switch (status) {
    case 1:
      recordType_ = 4;
      break;
    case 3:
      recordType_ = 3;
      break;
    case 2:
      caculateTime();
      break;
    default:
      break;
  }
}

void HuDongModel::caculateTime() {
  static const DateFormatter bidTime("yyyy-MM-dd HH:mm:s");
  const auto bid = auctionTime_ ? bidTime.dateFromString(*auctionTime_) : std::nullopt;
  const double now = fnd::Clock::nowSeconds();
  // A bid made 600 seconds ago leaves 1800 - 600 = 1200; at exactly 1800 the window is over.
  // yuTime_ is a snapshot and does not count down.
  if (bid && fnd::toSeconds(*bid) + kPaymentWindowSeconds > now) {
    recordType_ = 1;
    yuTime_ = kPaymentWindowSeconds - (now - fnd::toSeconds(*bid));
  } else {
    recordType_ = 2;
  }
}

ui::AttributedString HuDongModel::cellForPrice2() const {
  ui::AttributedString price("出价：￥" + HuDongLabel::yuan(auctionFee_.value_or("")));
  price.setFont(ui::Font::system(13), 2, price.length() - 2);
  price.setColor(ui::Color::black(), 2, price.length() - 2);
  return price;
}
