#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Json.hpp"
#include "platform/foundation/NotificationCenter.hpp"
#include "platform/ui/SearchBar.hpp"
#include "platform/ui/TableView.hpp"
#include "platform/ui/TableViewDataSource.hpp"
#include "platform/ui/TableViewDelegate.hpp"
#include "src/library/ResultView.hpp"
#include "src/shell/ZEVO_BaseViewController.hpp"

class MediaInfo;

// The search screen: a search field in the navigation bar over one list that shows the
// service's hot words, the suggestions for the typed text, or the keyword history. A typed
// keyword (the search key) or a tapped row opens the results screen.
//
// The keyword history keeps the last three distinct keywords entered or chosen here in
// searchList.plist in Documents: a property-list dictionary from the decimal form of a counter
// ("0", "1", ...) to the keyword. It is read when the screen is built; every change rewrites
// the whole file atomically. A file that cannot be read counts as an empty history (and says
// so once on the console); a failed write leaves the file as it was and keeps the change in
// memory.
class SearchViewController : public ZEVO_BaseViewController,
                             public ui::TableViewDataSource,
                             public ui::TableViewDelegate {
 public:
  using Rows = std::vector<std::shared_ptr<MediaInfo>>;
  using RowList = std::shared_ptr<Rows>;

  static constexpr const char* kClassName = "SearchViewController";
  static constexpr const char* kHistoryFile = "searchList.plist";
  static constexpr const char* kHotWordsHeader = "热词搜索";
  static constexpr const char* kHistoryHeader = "搜索历史";
  static constexpr const char* kPlaceholder = "搜索";
  static constexpr const char* kCancelTitle = "取消";
  static constexpr std::size_t kHistorySize = 3;

  SearchViewController() = default;
  ~SearchViewController() override;

  void viewDidLoad() override;

  // The keyword history.
  static std::filesystem::path historyPath();
  // Records a keyword: a stored one keeps its key; a new one goes under the counter, the
  // oldest of three making room. The file is written in every case.
  void historyList(const std::string& keyword);
  // Shows the history under "搜索历史" (newest first) after writing it unchanged.
  void refreshMyHistoryRecord();
  // Empties the history and its file, and shows the empty history.
  void qingkong();
  void shuaxinF5() {}
  // The hot words with their header again.
  void confirm();
  const fnd::Json& dics() const { return dics_; }
  std::int32_t historyNB() const { return historyNB_; }
  // The largest key of the history, read as integers; 0 for an empty one.
  long long lagerestNum() const;

  // Replies.
  void configView(const fnd::Json& reply);
  void configViews(const fnd::Json& data);

  // The search field's events.
  void searchBarTextDidBeginEditing(ui::SearchBar& bar);
  void searchBarTextDidEndEditing(ui::SearchBar& bar);
  void searchBarTextDidChange(ui::SearchBar& bar, const std::string& text);
  void searchBarSearchButtonClicked(ui::SearchBar& bar);

  // The list.
  int numberOfRowsInSection(ui::TableView& table, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table,
                                                           const ui::IndexPath& path) override;
  double heightForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;
  double heightForHeaderInSection(ui::TableView& table, int section) override;
  ui::ViewRef viewForHeaderInSection(ui::TableView& table, int section) override;
  void didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;

  const std::shared_ptr<ui::TableView>& SearchVC() const { return list_; }
  const std::shared_ptr<ui::SearchBar>& searchBar() const { return searchBar_; }
  const std::optional<std::string>& Header() const { return header_; }
  const RowList& searchlists() const { return searchlists_; }
  const RowList& searchlist() const { return searchlist_; }
  const RowList& searchls() const { return searchls_; }
  const RowList& searchdata() const { return searchdata_; }
  const std::shared_ptr<ResultView>& resultView() const { return resultView_; }

 private:
  std::weak_ptr<SearchViewController> weakSelf();
  void loadHistory();
  void writeHistory();
  void openResults(const std::optional<std::string>& keyword);
  void keyBoardApp();
  void liveHandleWillShowKeyboard(const fnd::Notification& n);
  void liveHandleWillHideKeyboard(const fnd::Notification& n);

  std::shared_ptr<ui::TableView> list_;
  std::shared_ptr<ui::SearchBar> searchBar_;
  std::shared_ptr<ResultView> resultView_;
  RowList searchlists_, searchlist_, searchls_, searchdata_;
  std::optional<std::string> header_;
  fnd::Json dics_ = fnd::Json::object();
  std::int32_t historyNB_ = 0;
  // Suggestion requests sent, and the newest whose reply was shown: an older reply that comes
  // after a newer one is dropped.
  std::uint64_t suggestionsSent_ = 0;
  std::uint64_t suggestionsShown_ = 0;
  fnd::ObserverBag observers_;
};
