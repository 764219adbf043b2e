#include "src/channel/screenView.hpp"

#include "platform/ui/Label.hpp"
#include "src/datacenter/ContentIndexRequest.hpp"
#include "src/model/RecordValue.hpp"

namespace {

const ui::Color kFilterText = ui::Color::rgba(0.2, 0.2, 0.2, 1.0);
const ui::Color kFilterOption = ui::Color::white();
const ui::Color kFilterPicked = ui::Color::rgba(0.78, 0.12, 0.12, 1.0);

std::shared_ptr<ui::Button> filterHeaderButton(const ui::Rect& frame, const std::string& title) {
  auto button = ui::make<ui::Button>(frame);
  button->setTitle(title);
  button->setTitleColor(kFilterText);
  button->titleLabel()->setFont(ui::Font::boldSystem(14));
  button->setBackgroundColor(ui::Color::white());
  button->layer().cornerRadius = 3;
  return button;
}

const fnd::Json& filterList(const fnd::Json& dictionary, const char* key) {
  static const fnd::Json kEmpty = fnd::Json::array();
  const auto& value = record::at(dictionary, key);
  return value.is_array() ? value : kEmpty;
}

}  // namespace

void screenView::setUp() {
  TWView::setUp();
  setBackgroundColor(ui::Color::clear());
  auto title = ui::make<ui::Label>(ui::Rect{108, 2, 100, 40});
  title->setText("筛选");
  title->setTextAlignment(ui::TextAlignment::Center);
  title->setFont(ui::Font::boldSystem(18));
  title->setTextColor(ui::Color::rgba(1.0 / 3, 1.0 / 3, 1.0 / 3, 1.0));
  addSubview(title);
  auto weak = std::weak_ptr<screenView>(std::static_pointer_cast<screenView>(shared_from_this()));
  backButton_ = filterHeaderButton({5, 10, 50, 28}, "返回");
  backButton_->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->backs();
  });
  rightBar_ = filterHeaderButton({255, 10, 50, 30}, "确定");
  rightBar_->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->confirm();
  });
  addSubview(rightBar_);
  addSubview(backButton_);
}

void screenView::configView(const std::optional<std::string>& path) {
  auto weak = std::weak_ptr<screenView>(std::static_pointer_cast<screenView>(shared_from_this()));
  ContentIndexRequest::send(
      ContentIndexRequest::pageParams(path.value_or("")),
      [weak](const fnd::Json& reply) {
        if (auto self = weak.lock()) {
          self->rightBar_->setHidden(false);
          self->setData(reply);
        }
      },
      [weak](const std::optional<ServiceError>&) {
        // Without a page to filter by there is nothing to confirm.
        if (auto self = weak.lock(); self && self->tabBarInfo_.is_null()) self->rightBar_->setHidden(true);
      });
}

void screenView::setData(const std::any& data) {
  const auto* reply = std::any_cast<fnd::Json>(&data);
  if (!reply) return;
  if (rows_) rows_->removeFromSuperview();
  options_.clear();
  dic_.clear();
  titlename_.clear();
  tabBarInfo_ = *reply;
  rows_ = ui::make<ui::ScrollView>(ui::Rect{10, kHeaderHeight, 320, 0});
  double x = 0, y = 40, lastBottom = 0;
  auto weak = std::weak_ptr<screenView>(std::static_pointer_cast<screenView>(shared_from_this()));
  for (const auto& category : filterList(tabBarInfo_, "categorys")) {
    const std::size_t row = options_.size();
    auto label = ui::make<ui::Label>(ui::Rect{x, y - 30, 300, 35});
    label->setFont(ui::Font::system(14));
    label->setText(record::string(category, "typeName").value_or(""));
    rows_->addSubview(label);
    options_.emplace_back();
    for (const auto& option : filterList(category, "data")) {
      const std::size_t index = options_[row].size();
      auto button = ui::make<ui::Button>(ui::Rect{x, y, kOptionWidth, kOptionHeight});
      button->setTitle(record::string(option, "title").value_or(""));
      button->setTitleColor(kFilterText);
      button->titleLabel()->setFont(ui::Font::system(12));
      button->setBackgroundColor(kFilterOption);
      button->addTarget(ui::ControlEvent::TouchUpInside, [weak, row, index](ui::Control&) {
        if (auto self = weak.lock()) self->pick(row, index);
      });
      rows_->addSubview(button);
      options_[row].push_back(button);
      lastBottom = y + kOptionHeight;
      x += kOptionWidth + 8.5;
      if (x > 300) {
        x = 0;
        y = lastBottom + 8.5;
      }
    }
    x = 0;
    y = lastBottom + 40;
  }
  rows_->setFrame({10, kHeaderHeight, 320, y});
  rows_->setContentSize({300, y + 50});
  addSubview(rows_);
  setBackgroundColor(ui::Color::rgba(211.0 / 255, 211.0 / 255, 211.0 / 255, 1.0));
}

void screenView::pick(std::size_t row, std::size_t option) {
  const auto& categories = filterList(tabBarInfo_, "categorys");
  if (row >= categories.size() || row >= options_.size()) return;
  const auto& choices = filterList(categories[row], "data");
  if (option >= choices.size() || option >= options_[row].size()) return;
  for (const auto& button : options_[row]) button->setBackgroundColor(kFilterOption);
  options_[row][option]->setBackgroundColor(kFilterPicked);
  dic_[row] = record::string(choices[option], "clickParam").value_or("");
  titlename_[row] = record::string(choices[option], "title").value_or("");
}

void screenView::backs() {
  if (backsB_) backsB_();
}

void screenView::confirm() {
  std::string query, titles;
  for (const auto& [row, piece] : dic_) {
    if (piece.empty()) continue;
    query += (query.empty() ? "" : "&") + piece;
  }
  for (const auto& [row, title] : titlename_) titles += (titles.empty() ? "" : " ") + title;
  if (searchSXb_) searchSXb_(query, titles);
}
