/*
 * Switches one table between three row lists by pointing searchdata_ at the hot words
 * (searchlists_), the suggestions (searchlist_) or the history (searchls_), while header_ holds
 * the heading above them, if any. viewDidLoad has to run first: it creates the lists, reads the
 * history and connects the search field, keyboard and header events to this object. Field events
 * then send suggestion requests or record keywords, and replies come back through configView and
 * configViews. The history itself lives in dics_ and historyNB_; searchls_ is a display copy,
 * rebuilt when the history is shown.
 */
#include "src/library/SearchViewController.hpp"

#include <algorithm>
#include <charconv>
#include <iostream>
#include <limits>

#include "platform/foundation/AppHome.hpp"
#include "platform/foundation/PropertyList.hpp"
#include "platform/ui/BarButtonItem.hpp"
#include "platform/ui/Keyboard.hpp"
#include "platform/ui/NavigationItem.hpp"
#include "src/library/KeyWindow.hpp"
#include "src/library/ResultViewController.hpp"
#include "src/library/SearchCell.hpp"
#include "src/library/SearchViewCenter.hpp"
#include "src/library/SearchViews.hpp"
#include "src/model/MediaInfo.hpp"
#include "src/model/RecordValue.hpp"
#include "src/shell/VCAirPort.hpp"

namespace {

constexpr double kSearchBarWidth = 240;
constexpr double kKeyboardShowDuration = 0.4;
constexpr double kKeyboardHideDuration = 0.2;

// A history key as the counter it stands for. Keys that are not a decimal number (which this
// screen never writes) count as 0, and the value is held to the counter's range.
long long keyValue(const std::string& key) {
  long long value = 0;
  const char* first = key.data();
  const char* last = first + key.size();
  auto [end, ec] = std::from_chars(first, last, value);
  // from_chars leaves value untouched on overflow, so the sign of the key picks the end of the
  // range: "99999999999999999999" becomes 2147483647.
  if (ec == std::errc::result_out_of_range)
    value = key.starts_with('-') ? std::numeric_limits<std::int32_t>::min()
                                 : std::numeric_limits<std::int32_t>::max();
  else if (ec != std::errc())
    value = 0;
  // A key such as "5000000000" fits a long long but not the 32-bit counter, so it is cut to
  // 2147483647 here.
  return std::clamp<long long>(value, std::numeric_limits<std::int32_t>::min(),
                               std::numeric_limits<std::int32_t>::max());
}

std::shared_ptr<MediaInfo> searchRow(std::optional<std::string> name, std::optional<std::string> title) {
  auto info = std::make_shared<MediaInfo>();
  info->setName(std::move(name));
  info->setTitle(std::move(title));
  return info;
}

}  // namespace

SearchViewController::~SearchViewController() {
  // Drops the notification handlers while the other members still exist.
  observers_.clear();
}

std::weak_ptr<SearchViewController> SearchViewController::weakSelf() {
  // Works only once a shared_ptr owns the controller, so it cannot be called from a constructor.
  return std::static_pointer_cast<SearchViewController>(shared_from_this());
}

std::filesystem::path SearchViewController::historyPath() {
  return fnd::AppHome::documents() / kHistoryFile;
}

// ---- building

void SearchViewController::viewDidLoad() {
  ZEVO_BaseViewController::viewDidLoad();
  // The closures below end up in objects this controller owns, such as the search bar and
  // resultView_. A strong pointer in them would form a cycle and keep the screen alive, so each
  // one locks the weak pointer and does nothing once the screen is gone.
  auto weak = weakSelf();
  observers_.add(ui::Keyboard::DidHideNotification, [weak](const fnd::Notification&) {
    if (auto self = weak.lock()) self->keyBoardApp();
  });
  auto hotWords = std::make_shared<SearchViewCenter>();
  hotWords->setModelFinishBlock([weak](const std::any& result) {
    auto self = weak.lock();
    // any_cast yields null for a result of another type, which is then ignored.
    if (const auto* reply = std::any_cast<fnd::Json>(&result); self && reply) self->configView(*reply);
  });
  hotWords->setModelFailedBlock([](const std::optional<ServiceError>&) {});
  hotWords->requestDataWithSearchText(std::nullopt);

  list_ = ui::make<ui::TableView>(view()->bounds(), ui::TableViewStyle::Plain);
  list_->separatorStyle = ui::TableViewCellSeparatorStyle::None;
  list_->setBackgroundColor(ui::Color::fromWhite(0.886));
  list_->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
  list_->setDataSource(weak);
  list_->setDelegate(weak);
  view()->addSubview(list_);
  // configView appends to searchlists_ without a null check, so the lists have to exist before the
  // hot-word reply is handled. searchdata_ starts as an empty list of its own and is later only
  // redirected to one of the other three.
  searchlists_ = std::make_shared<Rows>();
  searchlist_ = std::make_shared<Rows>();
  searchls_ = std::make_shared<Rows>();
  searchdata_ = std::make_shared<Rows>();
  header_ = kHotWordsHeader;

  loadHistory();

  observers_.add(ui::Keyboard::WillShowNotification, [weak](const fnd::Notification& n) {
    if (auto self = weak.lock()) self->liveHandleWillShowKeyboard(n);
  });
  observers_.add(ui::Keyboard::WillHideNotification, [weak](const fnd::Notification& n) {
    if (auto self = weak.lock()) self->liveHandleWillHideKeyboard(n);
  });
  observers_.add(SearchViews::kRefreshNotification, [weak](const fnd::Notification&) {
    if (auto self = weak.lock()) self->shuaxinF5();
  });
  observers_.add(SearchViews::kClearNotification, [weak](const fnd::Notification&) {
    if (auto self = weak.lock()) self->qingkong();
  });

  navigationItem()->setLeftBarButtonItem(nullptr);
  searchBar_ = ui::make<ui::SearchBar>(ui::Rect{0, 0, kSearchBarWidth, ui::SearchBar::kHeight});
  searchBar_->setPlaceholder(kPlaceholder);
  searchBar_->setSearchBarStyle(ui::SearchBar::Style::Minimal);
  searchBar_->textDidBeginEditing = [weak](ui::SearchBar& bar) {
    if (auto self = weak.lock()) self->searchBarTextDidBeginEditing(bar);
  };
  searchBar_->textDidEndEditing = [weak](ui::SearchBar& bar) {
    if (auto self = weak.lock()) self->searchBarTextDidEndEditing(bar);
  };
  searchBar_->textDidChange = [weak](ui::SearchBar& bar, const std::string& text) {
    if (auto self = weak.lock()) self->searchBarTextDidChange(bar, text);
  };
  searchBar_->searchButtonClicked = [weak](ui::SearchBar& bar) {
    if (auto self = weak.lock()) self->searchBarSearchButtonClicked(bar);
  };
  navigationItem()->setTitleView(searchBar_);
  navigationItem()->setRightBarButtonItem(std::make_shared<ui::BarButtonItem>(
      kCancelTitle, ui::BarButtonItemStyle::Plain, [weak](ui::BarButtonItem&) {
        if (auto self = weak.lock()) self->dismissViewController(true);
      }));

  // Made, as the results screen's header once was, with a block that clears the history; it is
  // never shown.
  resultView_ = ui::make<ResultView>();
  resultView_->searchl = [weak] {
    if (auto self = weak.lock()) self->qingkong();
  };
}

// ---- the keyword history

void SearchViewController::loadHistory() {
  dics_ = fnd::Json::object();
  const auto path = historyPath();
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) {
    auto stored = fnd::plist::readFile(path);
    if (stored && stored->is_object()) {
      // Values that are not strings are left out, and the next write drops them from the file as
      // well.
      for (const auto& [key, value] : stored->items())
        if (value.is_string()) dics_[key] = value;
    } else {
      std::cerr << "SearchViewController: the search history cannot be read ("
                << (stored ? std::string("not a dictionary") : stored.error().message)
                << "); it starts empty\n";
    }
  }
  // The counter resumes one above the largest stored key, so a new keyword does not overwrite an
  // old one: keys "4", "5" and "6" give 7. The sum is made in long long and capped, so it cannot
  // overflow the 32-bit counter.
  historyNB_ = dics_.empty() ? 0
                             : static_cast<std::int32_t>(std::min<long long>(
                                   lagerestNum() + 1, std::numeric_limits<std::int32_t>::max()));
}

long long SearchViewController::lagerestNum() const {
  long long largest = std::numeric_limits<long long>::min();
  // Keys are compared as numbers, since as text "9" would rank above "10".
  for (const auto& [key, value] : dics_.items()) largest = std::max(largest, keyValue(key));
  return dics_.empty() ? 0 : largest;
}

void SearchViewController::writeHistory() {
  // A failed write keeps the file as it was; the change stays in memory.
  (void)fnd::plist::writeFile(historyPath(), dics_);
}

void SearchViewController::historyList(const std::string& keyword) {
  // The search is by value, not key. A keyword entered again therefore keeps its old place in the
  // history instead of moving to the top.
  const bool stored = std::any_of(dics_.begin(), dics_.end(), [&](const fnd::Json& value) {
    return value.is_string() && value == keyword;
  });
  if (!stored) {
    // With three consecutive keys the oldest is the largest minus 2: of "4", "5" and "6", key "4"
    // goes and the new keyword is stored under "7". This relies on the keys having no gaps, which
    // holds while each insertion raises the counter by one.
    if (dics_.size() >= kHistorySize) dics_.erase(std::to_string(lagerestNum() - 2));
    dics_[std::to_string(historyNB_)] = keyword;
    if (historyNB_ < std::numeric_limits<std::int32_t>::max()) ++historyNB_;
  }
  writeHistory();
}

void SearchViewController::refreshMyHistoryRecord() {
  searchls_->clear();
  writeHistory();
  // Newest first: by the counter under which each keyword was stored.
  std::vector<std::pair<long long, std::string>> stored;
  for (const auto& [key, value] : dics_.items())
    if (value.is_string()) stored.emplace_back(keyValue(key), value.get<std::string>());
  // The parsed counters decide the order, so "10" comes before "9" here, whatever order the
  // dictionary iterates in.
  std::stable_sort(stored.begin(), stored.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  for (auto& [key, keyword] : stored) searchls_->push_back(searchRow(std::move(keyword), std::nullopt));
  header_ = kHistoryHeader;
  searchdata_ = searchls_;
  if (list_) list_->reloadData();
}

void SearchViewController::qingkong() {
  dics_ = fnd::Json::object();
  // With the dictionary empty no key can collide, so numbering restarts at "0".
  historyNB_ = 0;
  writeHistory();
  searchls_->clear();
  header_ = kHistoryHeader;
  searchdata_ = searchls_;
  if (list_) list_->reloadData();
}

void SearchViewController::confirm() {
  header_ = kHotWordsHeader;
  // Only the pointer moves; the hot words received earlier are shown again without a new request.
  searchdata_ = searchlists_;
  if (list_) list_->reloadData();
}

// ---- replies

void SearchViewController::configView(const fnd::Json& reply) {
  const fnd::Json& data = record::at(reply, "data");
  // A reply without data leaves both the rows and the current list as they are.
  if (data.is_null()) return;
  if (data.is_array())
    for (const auto& word : data)
      searchlists_->push_back(searchRow(record::string(word, "keyword"), record::string(word, "title")));
  searchdata_ = searchlists_;
  if (list_) list_->reloadData();
}

void SearchViewController::configViews(const fnd::Json& data) {
  // Old suggestions go first, whatever the reply holds. If it is not an array, searchdata_ stays
  // where it was: a table already showing suggestions becomes empty, while one still showing the
  // history or hot words keeps those rows.
  searchlist_->clear();
  if (data.is_array()) {
    for (const auto& suggestion : data)
      searchlist_->push_back(searchRow(record::string(suggestion, "title"), std::nullopt));
    searchdata_ = searchlist_;
  }
  if (list_) list_->reloadData();
}

// ---- the search field

void SearchViewController::searchBarTextDidBeginEditing(ui::SearchBar& bar) {
  // Text left from an earlier edit keeps the current list; only an empty field brings up the
  // history.
  if (bar.text().empty()) refreshMyHistoryRecord();
}

void SearchViewController::searchBarTextDidEndEditing(ui::SearchBar& bar) {
  // Leaving the field with text in it records the keyword even when the search key was not
  // pressed.
  if (!bar.text().empty()) historyList(bar.text());
}

void SearchViewController::searchBarTextDidChange(ui::SearchBar& /*bar*/, const std::string& text) {
  if (text.empty()) {
    refreshMyHistoryRecord();
    return;
  }
  // Suggestions have no heading; without a header_ the section header gets zero height and no
  // view.
  header_.reset();
  // Each request carries its own rising number, which its reply is checked against.
  const std::uint64_t number = ++suggestionsSent_;
  auto center = std::make_shared<SearchViewCenter>();
  auto weak = weakSelf();
  center->setModelFinishBlock([weak, number](const std::any& result) {
    auto self = weak.lock();
    // If request 2 is answered before request 1, suggestionsShown_ is already 2 and the reply
    // numbered 1 is dropped. A failed request also counts as shown: its null value reaches
    // configViews and clears the suggestions.
    if (!self || number < self->suggestionsShown_) return;
    self->suggestionsShown_ = number;
    const auto* data = std::any_cast<fnd::Json>(&result);
    self->configViews(data ? *data : fnd::Json());
  });
  center->requestDataWithSearchText(text);
}

void SearchViewController::searchBarSearchButtonClicked(ui::SearchBar& bar) {
  bar.endEditing(true);
  const std::string text = bar.text();
  // If ending the edit has already recorded the text through searchBarTextDidEndEditing, this call
  // finds it stored and merely rewrites the file.
  historyList(text);
  openResults(text);
}

void SearchViewController::openResults(const std::optional<std::string>& keyword) {
  auto results = ui::make<ResultViewController>();
  results->setSearchURL(keyword);
  VCAirPort::pushVC(results, shared_from_this());
}

void SearchViewController::keyBoardApp() {
  // Once the keyboard is gone, an empty field means the history is no longer wanted and the hot
  // words return. With text in the field the suggestions stay.
  if (searchBar_ && searchBar_->text().empty()) confirm();
}

void SearchViewController::liveHandleWillShowKeyboard(const fnd::Notification& n) {
  if (!list_) return;
  const double keyboardHeight = ui::Keyboard::endFrame(n).height();
  const ui::Rect frame = list_->frame();
  // Shortens the list to the space above the keyboard: a 568-point view and a 216-point keyboard
  // leave 352. The floor of 0 prevents a negative height when the keyboard is taller than the
  // view.
  const double height = std::max(0.0, view()->bounds().height() - keyboardHeight);
  // The animation block holds the list itself and plain values, so it does not depend on this
  // controller staying alive.
  auto list = list_;
  ui::View::animate(kKeyboardShowDuration, [list, frame, height] {
    list->setFrame({frame.x(), frame.y(), keyWindowWidth(), height});
  });
}

void SearchViewController::liveHandleWillHideKeyboard(const fnd::Notification& /*n*/) {
  view()->endEditing(true);
  if (!list_) return;
  const ui::Rect frame = list_->frame();
  // The full height is taken from the view again rather than remembered from before the keyboard
  // appeared, so it also fits a view resized in between.
  const double height = view()->bounds().height();
  auto list = list_;
  ui::View::animate(kKeyboardHideDuration, [list, frame, height] {
    list->setFrame({frame.x(), frame.y(), frame.width(), height});
  });
}

// ---- the list

int SearchViewController::numberOfRowsInSection(ui::TableView& /*table*/, int /*section*/) {
  // The table receives its data source before viewDidLoad creates the lists, so a null searchdata_
  // counts as no rows.
  return searchdata_ ? static_cast<int>(searchdata_->size()) : 0;
}

std::shared_ptr<ui::TableViewCell> SearchViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                               const ui::IndexPath& path) {
  auto cell =
      std::dynamic_pointer_cast<SearchCell>(table.dequeueReusableCellWithIdentifier(SearchCell::kIdentifier));
  // The cast gives null both when no cell is waiting for reuse and when the cell is of another
  // type; either way a new one is made under the same identifier.
  if (!cell) cell = ui::make<SearchCell>(ui::TableViewCellStyle::Default, SearchCell::kIdentifier);
  if (path.row >= 0 && static_cast<std::size_t>(path.row) < searchdata_->size())
    cell->configureCellWithCellDatas((*searchdata_)[static_cast<std::size_t>(path.row)]);
  return cell;
}

double SearchViewController::heightForRowAtIndexPath(ui::TableView& /*table*/,
                                                     const ui::IndexPath& /*path*/) {
  return SearchCell::kHeight;
}

double SearchViewController::heightForHeaderInSection(ui::TableView& /*table*/, int /*section*/) {
  // Has to agree with viewForHeaderInSection, which returns no view in the same case.
  return header_ ? SearchViews::kHeight : 0;
}

ui::ViewRef SearchViewController::viewForHeaderInSection(ui::TableView& /*table*/, int /*section*/) {
  if (!header_) return nullptr;
  auto header = ui::make<SearchViews>(header_, std::nullopt);
  // Both buttons start hidden and the heading's text reveals one: refresh for the hot words, clear
  // for the history. A heading with any other text would show neither.
  header->refreshButton()->setHidden(true);
  header->clearButton()->setHidden(true);
  if (*header_ == kHotWordsHeader) header->refreshButton()->setHidden(false);
  if (*header_ == kHistoryHeader) header->clearButton()->setHidden(false);
  return header;
}

void SearchViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) {
  if (searchBar_) searchBar_->endEditing(true);
  // The index is checked after editing has ended, against the list searchdata_ points to at that
  // moment, because keyBoardApp can redirect it when the keyboard hides.
  if (path.row < 0 || static_cast<std::size_t>(path.row) >= searchdata_->size()) return;
  // Copying the shared pointer keeps the row's record alive even if its list is cleared further
  // on.
  const auto record = (*searchdata_)[static_cast<std::size_t>(path.row)];
  const std::optional<std::string> name = record->name();
  table.deselectRowAtIndexPath(path, true);
  openResults(name);
  // A row without a word (a hot word the service sent without one) leaves the history as it is.
  if (name) historyList(*name);
}

void SearchViewController::scrollViewDidScroll(ui::ScrollView& /*scrollView*/) {
  // Scrolling puts the keyboard away, and the hide notification then gives the list its full
  // height back.
  if (searchBar_) searchBar_->endEditing(true);
}
