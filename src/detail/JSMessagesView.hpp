#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/NotificationCenter.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/TableViewDataSource.hpp"
#include "platform/ui/TableViewDelegate.hpp"
#include "platform/ui/View.hpp"
#include "src/detail/JSDismissiveTextViewDelegate.hpp"
#include "src/detail/JSMessageInputView.hpp"
#include "src/detail/JSMessagesViewProtocols.hpp"
#include "src/kit/PullTableView.hpp"
#include "src/kit/PullTableViewDelegate.hpp"

// A comment thread: a list of bubbles above a one-line input bar that grows with its text (up
// to the bar's maximum height) and follows the keyboard. The view decides nothing about comments:
// a subclass that is its own delegate and data source gives the rows and what a send does.
// Comments just sent stand at the top of the list, so the list scrolls to its top after a send,
// at each begin of editing and whenever the input grows or shrinks.
class JSMessagesView : public ui::View,
                       public ui::TableViewDataSource,
                       public ui::TableViewDelegate,
                       public PullTableViewDelegate,
                       public JSDismissiveTextViewDelegate {
 public:
  static constexpr double kInputHeight = JSMessageInputView::kHeight;
  static constexpr double kGrowthDuration = 0.25;

  explicit JSMessagesView(const ui::Rect& frame);
  ~JSMessagesView() override;
  void setUp() override;

  std::shared_ptr<JSMessagesViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<JSMessagesViewDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<JSMessagesViewDataSource> dataSource() const { return dataSource_.lock(); }
  void setDataSource(std::weak_ptr<JSMessagesViewDataSource> dataSource) { dataSource_ = std::move(dataSource); }

  const std::shared_ptr<PullTableView>& tableView() const { return tableView_; }
  const std::shared_ptr<JSMessageInputView>& inputToolBarView() const { return inputToolBarView_; }
  double previousTextViewContentHeight = 0;
  // Run when the list is pulled up past its end, and when its header is pulled down.
  std::function<void()> loadMoreData;
  std::function<void()> updateData;
  bool preventScrollToBottomWhileUserScrolling = false;
  bool isUserScrolling = false;
  bool isUserEnterSth = false;

  // The send button handed to the bar; a subclass may give another.
  virtual std::shared_ptr<ui::Button> sendButton();
  // The send button's action: the delegate gets the trimmed text.
  void sendPressed(ui::Button& sender);
  // After the owner took a comment: the field shows the placeholder again, and the delegate's
  // messageDoneSending runs, else the list reloads and scrolls to its top.
  void finishSend();

  void scrollToBottomAnimated(bool animated);
  void scrollToTopAnimated(bool animated);
  void scrollToRowAtIndexPath(const ui::IndexPath& path, ui::TableViewScrollPosition position, bool animated);

  bool shouldHaveTimestampForRowAtIndexPath(const ui::IndexPath& path);
  bool shouldHaveAvatarForRowAtIndexPath(const ui::IndexPath& path);
  bool shouldShowActivityIndicatorForRowAtIndexPath(const ui::IndexPath& path);
  // The thread keeps the list's grey: a colour given here shows nowhere.
  void setBackgroundColor(std::optional<ui::Color>) {}

  // The list: one section, no rows unless a subclass says otherwise.
  int numberOfRowsInSection(ui::TableView&, int) override { return 0; }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;
  double heightForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;
  void pullTableViewDidStartPullDownRefresh(PullTableView&) override;
  void pullTableViewDidStartPullUpLoadMore(PullTableView&) override;

  // The keyboard.
  void keyboardDidScrollToPoint(ui::Point point) override;
  void keyboardWillBeDismissed() override;
  void keyboardWillSnapBackToPoint(ui::Point point) override;
  void keyboardWillShowHide(const fnd::Notification& notification);

  // The field.
  void textViewDidBeginEditing();
  void textViewDidEndEditing();
  bool textViewShouldChangeText(const std::string& replacement);
  void textViewDidChange();

 protected:
  void handleDoubleTapOnTableView();

 private:
  void setup();
  void moveBarBottomTo(double y);

  std::weak_ptr<JSMessagesViewDelegate> delegate_;
  std::weak_ptr<JSMessagesViewDataSource> dataSource_;
  std::shared_ptr<PullTableView> tableView_;
  std::shared_ptr<JSMessageInputView> inputToolBarView_;
  fnd::ObserverBag keyboardObservers_;
};
