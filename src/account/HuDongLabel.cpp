/*
 * Turns bid and quiz data into sentences and styles parts of them by character range. Ranges count
 * characters, not UTF-8 bytes, so a Chinese character counts as one. Where offsets are fixed
 * numbers they depend on the exact wording and must change with it.
 */
#include "src/account/HuDongLabel.hpp"

#include <cstdio>

#include "platform/ui/Utf8.hpp"
#include "src/account/HuDongModel.hpp"
#include "src/support/ReplyInteger.hpp"

namespace {

ui::Font tailFont() { return ui::Font::system(12); }

}  // namespace

std::string HuDongLabel::yuan(const std::string& fen) {
  char text[64];
  // Dividing as a double keeps the fen: 199 gives 1.99, where integer division would give 1.
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(ReplyInteger::leadingInteger(fen)) / 100);
  return text;
}

void HuDongLabel::fillModel(const std::shared_ptr<HuDongModel>& model) {
  if (!model) return;
  const std::string name = model->activityName().value_or("");
  const std::string amount = yuan(model->auctionFee().value_or(""));
  // Placed and lost bids read the same here; the cell's alert label tells them apart.
  switch (model->status()) {
    case 1:
    case 3:
      setText("您在\"" + name + "\"中出价" + amount + "元");
      break;
    case 2: {
      ui::AttributedString sentence("您在\"" + name + "\"中出价" + amount + "元, 成功竞拍到: " +
                                        model->commodityName().value_or("") + kPaymentNote,
                                    font(), textColor());
      // The note is 18 characters long and ends the sentence, so counting back from the end finds
      // it whatever the length of the names.
      const std::size_t note = ui::utf8::length(kPaymentNote);
      sentence.setColor(noteColor(), sentence.length() - note, note);
      setAttributedText(sentence);
      break;
    }
    default:
      break;
  }
}

void HuDongLabel::fillContent(int kind, const std::string& text) {
  std::string sentence;
  std::size_t tail = 0;
  if (kind == 2) {
    sentence = "您在 闯关问答 环节 耗时" + text + "秒";
    // Characters 3 to 6 are the activity name in both sentences. The tail starts at 10, the space
    // before 耗时, or for a bid at 13, the ￥ sign.
    tail = 10;
  } else if (kind == 1) {
    sentence = "您在 0元抢购 环节出价 ￥" + yuan(text);
    tail = 13;
  } else {
    return;
  }
  ui::AttributedString styled(sentence, font(), textColor());
  styled.setFont(tailFont(), 3, 4);
  styled.setColor(ui::Color::black(), 3, 4);
  styled.setFont(tailFont(), tail, styled.length() - tail);
  styled.setColor(ui::Color::black(), tail, styled.length() - tail);
  setAttributedText(styled);
}

void HuDongLabel::fillContent(int kind, const std::string& first, const std::string& second) {
  if (kind != 1) return;
  ui::AttributedString styled("您在 " + first + " 环节出价 " + second, font(), textColor());
  const std::size_t name = ui::utf8::length(first);
  styled.setFont(tailFont(), 3, name);
  styled.setColor(ui::Color::black(), 3, name);
  // The name's length varies, so the tail is computed: a name of 4 characters gives 3 + 4 + 6 =
  // 13. The second text is shown as given, without conversion from fen.
  const std::size_t tail = 3 + name + ui::utf8::length(" 环节出价 ");
  styled.setFont(tailFont(), tail, styled.length() - tail);
  styled.setColor(ui::Color::black(), tail, styled.length() - tail);
  setAttributedText(styled);
}
