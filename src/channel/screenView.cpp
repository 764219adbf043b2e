/*
 * Shows a filter panel: a header with back and confirm buttons over rows of options built from a
 * reply. configView asks for the reply, setData lays it out, and a tap goes through select, which
 * records one choice per row in dic_ and titlename_. confirm, or select itself when there is a
 * single row, joins the choices and hands them to searchSXb. The button tags tie a tap to its
 * place in tabBarInfo_, so the buttons and that reply must be replaced together.
 */
#include "src/channel/screenView.hpp"

#include <any>

#include "src/home/screenViewCenter.hpp"
#include "src/model/RecordValue.hpp"

namespace {

const ui::Color kHeaderText = ui::Color::rgba(0.2, 0.2, 0.2);
const ui::Color kOptionGrey = ui::Color::rgba(0.94, 0.94, 0.94, 1);
const ui::Color kPanelGrey = ui::Color::rgba(211.0 / 255, 211.0 / 255, 211.0 / 255, 1);

std::shared_ptr<ui::Button> headerButton(const ui::Rect& frame, const char* title, const char* background) {
  auto button = ui::make<ui::Button>(frame, ui::ButtonType::System);
  button->setTitle(title);
  button->setTitleColor(ui::Color::gray());
  button->setBackgroundImage(ui::Image::named(background));
  button->titleLabel()->setFont(ui::Font::boldSystem(14));
  button->titleLabel()->setTextColor(kHeaderText);
  return button;
}

// A text of the page (a whole number, such as a year, as its decimal text), or the empty text
// for anything else.
std::string textAt(const fnd::Json& dictionary, const char* key) {
  // A year sent as the number 2013 becomes "2013"; a missing key gives the empty text.
  const fnd::Json& value = record::at(dictionary, key);
  if (value.is_number_integer()) return std::to_string(value.get<long long>());
  return record::string(dictionary, key).value_or("");
}

const fnd::Json& emptyList() {
  // A lasting object, so that callers can hold a reference to it where a temporary would be gone.
  static const fnd::Json empty = fnd::Json::array();
  return empty;
}

}  // namespace

std::weak_ptr<screenView> screenView::weakSelf() {
  // Needs a shared pointer that already owns the view, so it cannot be called from a constructor.
  return std::static_pointer_cast<screenView>(shared_from_this());
}

void screenView::setUp() {
  TWView::setUp();
  header_ = ui::make<ui::ImageView>(ui::Rect{0, 0, 400, 50});
  header_->setImage(ui::Image::named("tittle"));
  auto title = ui::make<ui::Label>(ui::Rect{108, 2, 100, 40});
  title->setTextAlignment(ui::TextAlignment::Center);
  title->setText(kTitle);
  title->setFont(ui::Font::boldSystem(18));
  title->setTextColor(ui::Color::rgba(1.0 / 3, 1.0 / 3, 1.0 / 3));
  title->setBackgroundColor(ui::Color::clear());
  header_->addSubview(title);

  auto weak = weakSelf();
  backButton_ = headerButton({5, 10, 50, 28}, kBackTitle, "back.png");
  backButton_->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->backs();
  });
  rightBar_ = headerButton({255, 10, 50, 30}, kConfirmTitle, "btn.png");
  rightBar_->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->confirm();
  });
  addSubview(header_);
  addSubview(rightBar_);
  addSubview(backButton_);
  setBackgroundColor(ui::Color::clear());
}

void screenView::configView(const std::optional<std::string>& path) {
  auto center = std::make_shared<screenViewCenter>();
  auto weak = weakSelf();
  center->setModelFinishBlock([weak](const std::any& result) {
    auto self = weak.lock();
    if (!self) return;
    self->rightBar_->setHidden(false);
    const auto* reply = std::any_cast<fnd::Json>(&result);
    self->setData(reply ? *reply : fnd::Json());
  });
  center->setModelFailedBlock([weak](const std::optional<ServiceError>&) {
    auto self = weak.lock();
    if (!self) return;
    // A failed request hides the confirm button only while no earlier reply is held; with one, its
    // rows can still be searched.
    if (!record::isDictionary(self->tabBarInfo_)) self->rightBar_->setHidden(true);
  });
  center->requestDatas(path);
}

void screenView::setData(const std::any& data) {
  const auto* reply = std::any_cast<fnd::Json>(&data);
  setData(reply ? *reply : fnd::Json());
}

void screenView::setData(const fnd::Json& reply) {
  if (rowsView_) {
    for (const auto& sub : rowsView_->subviews())
      if (std::dynamic_pointer_cast<ui::Button>(sub) || std::dynamic_pointer_cast<ui::Label>(sub))
        sub->removeFromSuperview();
    rowsView_->removeFromSuperview();
  }
  // Choices are keyed by row number, so those made on the old reply would point at the wrong rows
  // of the new one.
  dic_.clear();
  titlename_.clear();
  tabBarInfo_ = reply;
  labl_.reset();
  btn_.reset();

  currentx = 0;
  totalHeight = 40;
  blockWidth = 70;
  blockHeight = 32;
  rowsView_ = ui::make<ui::ScrollView>();
  rowsView_->showsHorizontalScrollIndicator = false;
  rowsView_->showsVerticalScrollIndicator = false;

  const fnd::Json& categorys = record::at(reply, "categorys");
  auto weak = weakSelf();
  int row = 0;
  for (const auto& category : record::isArray(categorys) ? categorys : emptyList()) {
    // The label starts 30 above its first line of buttons: at 10 for the first row, whose buttons
    // start at 40.
    labl_ = ui::make<ui::Label>(ui::Rect{currentx, totalHeight - 30, 300, 35});
    labl_->setFont(ui::Font::system(14));
    labl_->setTextColor(ui::Color::black());
    labl_->setText(textAt(category, "typeName"));
    labl_->setBackgroundColor(ui::Color::clear());
    rowsView_->addSubview(labl_);

    const fnd::Json& options = record::at(category, "data");
    int option = 0;
    for (const auto& item : record::isArray(options) ? options : emptyList()) {
      auto button = ui::make<ui::Button>(ui::Rect{currentx, totalHeight, blockWidth, blockHeight});
      // Row and option are packed into one tag, which select takes apart again by division and
      // remainder. This holds as long as a row has no more than kRowTagStep options; one more
      // would read as the next row's first.
      button->setTag((row + 1) * kRowTagStep + option);
      button->setTitle(textAt(item, "title"));
      button->setBackgroundColor(kOptionGrey);
      button->setBackgroundImage(ui::Image::named("episode_btn_now.png"), ui::ControlState::Highlighted);
      button->titleLabel()->setFont(ui::Font::system(12));
      button->setTitleColor(ui::Color::rgba(0.2, 0.2, 0.2));
      button->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control& control) {
        auto self = weak.lock();
        if (auto tapped = dynamic_cast<ui::Button*>(&control); self && tapped) self->select(*tapped);
      });
      // currentx is now the left edge of the next button; once it is past kLineEnd, the next one
      // starts a new line below this button.
      currentx += button->frame().width() + kLineGap;
      if (currentx > kLineEnd) {
        currentx = 0;
        totalHeight = button->frame().maxY() + kLineGap;
      }
      rowsView_->addSubview(button);
      btn_ = button;
      ++option;
    }
    currentx = 0;
    // Measured from the last button, not from totalHeight, which has already moved on if that
    // button ended a line. A first row of one line ends at 72, so the next buttons start at 112
    // and their label at 82.
    totalHeight = btn_ ? btn_->frame().maxY() + 40 : 40;
    ++row;
  }
  rowsView_->setFrame({10, 50, 320, totalHeight});
  rowsView_->setContentSize({300, totalHeight + 50});
  addSubview(rowsView_);
  setBackgroundColor(kPanelGrey);
}

// The returned reference may point into tabBarInfo_, so it is good only until setData replaces
// that reply.
const fnd::Json& screenView::optionsOfRow(int row) const {
  const fnd::Json& categorys = record::at(tabBarInfo_, "categorys");
  if (!record::isArray(categorys) || row < 0 || static_cast<std::size_t>(row) >= categorys.size())
    return emptyList();
  const fnd::Json& options = record::at(categorys[static_cast<std::size_t>(row)], "data");
  return record::isArray(options) ? options : emptyList();
}

std::shared_ptr<ui::Button> screenView::optionButton(int row, int option) const {
  if (!rowsView_) return nullptr;
  const int tag = (row + 1) * kRowTagStep + option;
  for (const auto& sub : rowsView_->subviews())
    if (sub->tag() == tag)
      if (auto button = std::dynamic_pointer_cast<ui::Button>(sub)) return button;
  return nullptr;
}

void screenView::select(const ui::Button& button) {
  const int row = button.tag() / kRowTagStep - 1;
  const int option = button.tag() % kRowTagStep;
  const fnd::Json& options = optionsOfRow(row);
  if (option < 0 || static_cast<std::size_t>(option) >= options.size()) return;
  const fnd::Json& item = options[static_cast<std::size_t>(option)];

  // The whole row is reset before the tapped button is marked, so at most one button stands out in
  // a row.
  for (int m = 0; m < static_cast<int>(options.size()); ++m) {
    auto other = optionButton(row, m);
    if (!other) continue;
    other->setTitleColor(ui::Color::gray());
    other->setBackgroundImage(ui::Image::named("bg_colour.png"));
  }
  if (auto picked = optionButton(row, option)) {
    picked->setTitleColor(ui::Color::white());
    picked->setBackgroundImage(ui::Image::named("episode_btn_now.png"));
  }
  // Keyed by row, so a second tap in the same row replaces the first choice.
  dic_[row] = textAt(item, "clickParam");
  titlename_[row] = textAt(item, "title");

  const fnd::Json& categorys = record::at(tabBarInfo_, "categorys");
  // A single row needs no confirming, so its choice is searched at once. The call comes last: a
  // block that leads to setData would replace the reply that item and options refer to.
  if (record::isArray(categorys) && categorys.size() == 1 && searchSXb) searchSXb(queryText(), descriptionText());
}

std::string screenView::queryText() const {
  std::string query;
  // Pieces a=1 and b=2 give a=1&b=2&, with the closing & kept; no choice gives an empty text.
  for (const auto& [row, piece] : dic_) query += piece + "&";
  return query;
}

std::string screenView::descriptionText() const {
  std::string titles;
  for (const auto& [row, title] : titlename_) {
    // The row test keeps the comma after an empty first title: "" and "2013" give ",2013".
    if (!titles.empty() || row != titlename_.begin()->first) titles += ",";
    titles += title;
  }
  return titles;
}

void screenView::confirm() {
  // With nothing chosen the block still runs, with two empty texts.
  if (searchSXb) searchSXb(queryText(), descriptionText());
}

void screenView::backs() {
  if (backsB) backsB();
}
