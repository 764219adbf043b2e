/*
 * Lays out the side menu as a grouped table under a header that differs for logged-in and
 * logged-out users. setUp wires the table to its delegate and data source, then builds the header;
 * setData later fills both with the same rows and reloads. Taps travel from a control or row
 * through a weak reference to a method here, and from there to the block the owner has set, if
 * any. The log-in state is read when the header is built, so a log-in or log-out shows only after
 * addHeaderView is called again.
 */
#include "src/account/PersonCenterView.hpp"

#include <algorithm>
#include <cmath>

#include "platform/foundation/LocalizedStrings.hpp"
#include "platform/ui/TapGestureRecognizer.hpp"
#include "src/account/ChangeHeaderImageController.hpp"
#include "src/account/PersonCenterModel.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/kit/TWCell.hpp"

namespace {
constexpr double kAvatarSize = 35;
constexpr double kButtonsX = 50;
constexpr double kButtonWidth = 80;
constexpr double kButtonsY = 80;
constexpr double kButtonHeight = 20;

// The header of a logged-in user. Three account buttons of 80 points from x 50 need a header
// of 290; in a narrower one (the drawer's) they share the room left, so that the last one is
// neither cut nor untappable. They are placed again whenever the header's width changes: the
// list gives its header its own width, and the menu takes the drawer's width only once shown.
class PersonCenterHeaderView : public ui::View {
 public:
  using ui::View::View;
  void layoutSubviews() override {
    ui::View::layoutSubviews();
    // A header 280 wide leaves (280 - 50) / 3 = 76.67, floored to 76, so the third button ends at
    // 50 + 3 * 76 = 278. From 290 upwards the width stays at 80.
    const double buttonWidth = std::min(kButtonWidth, std::floor((bounds().width() - kButtonsX) / 3));
    for (long tag :
         {PersonCenterView::kNickTag, PersonCenterView::kPasswordTag, PersonCenterView::kLogOutTag}) {
      // Buttons are found by tag, so a header built without them is simply left alone.
      auto button = viewWithTag(static_cast<int>(tag));
      if (!button) continue;
      // The three tags must stay consecutive, because the distance from kNickTag is the button's
      // column: 162 - 160 = 2 puts log-out at 50 + 2 * 76 = 202 in the 280 wide header.
      const double x = kButtonsX + static_cast<double>(tag - PersonCenterView::kNickTag) * buttonWidth;
      button->setFrame({x, kButtonsY, buttonWidth, kButtonHeight});
    }
  }
};
}  // namespace

// Needs the view to be owned by a shared_ptr already, since the callbacks are built from
// weak_from_this. The header comes last because building it also installs it in personTableView_,
// which must exist by then.
void PersonCenterView::setUp() {
  TWView::setUp();
  const ui::Rect bounds = this->bounds();
  personTableView_ = std::make_shared<ui::TableView>(ui::Rect{0, 0, bounds.width() - 30, bounds.height() - 20},
                                                     ui::TableViewStyle::Grouped);
  personTableView_->showsVerticalScrollIndicator = false;
  personTableView_->setBackgroundColor(ui::Color::clear());
  personTableView_->separatorStyle = ui::TableViewCellSeparatorStyle::None;
  personTableView_->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);

  userdelegate_ = std::make_shared<TableDelegate>();
  userdelegate_->isMutpliSection = true;
  userdelegate_->cellHeight = [](const ui::IndexPath&) { return static_cast<float>(kRowHeight); };
  userdelegate_->sectionHeaderHeight = [](int) { return 0.0f; };
  // The view owns the delegate and the delegate owns this callback, so a strong pointer here would
  // form a cycle and keep the view alive for ever.
  std::weak_ptr<ui::View> weak = weak_from_this();
  userdelegate_->selectCell = [weak](const ui::IndexPath& path, const std::any& item) {
    auto self = std::static_pointer_cast<PersonCenterView>(weak.lock());
    // The pointer form of any_cast gives null for an item that is not a Json row, and such a tap
    // is dropped instead of throwing.
    const auto* row = std::any_cast<fnd::Json>(&item);
    if (self && row) self->selectCell(path, *row);
  };
  userdatasource_ = std::make_shared<UserCenterDataSource>(
      kCellIdentifier, TableDataSource::cellClassOf<TWCell>(),
      [](const std::shared_ptr<ui::TableViewCell>&, const std::any&) {});
  userdatasource_->isMutulipSections = true;
  personTableView_->setDataSource(userdatasource_);
  personTableView_->setDelegate(userdelegate_);
  addSubview(personTableView_);
  addHeaderView();
}

// The login flag alone is not enough: without a stored record, or with an absent or empty
// nickname, the answer is false. The block writes to a local, so the result counts only if it runs
// before the request returns.
bool PersonCenterView::userLoggedIn() {
  if (!DataCenter::sharedDataCenter().isLogin()) return false;
  bool named = false;
  DataCenter::sharedDataCenter().requestUserInfoFormLocal(
      [&named](const std::shared_ptr<UserInfo>& user) {
        named = user && user->nickName() && !user->nickName()->empty();
      },
      {});
  return named;
}

void PersonCenterView::addHeaderView() { addChangeHeaderView(); }

// The tag is what tells the buttons apart later: the layout uses it to place them and buttonClick
// passes it on to the owner.
std::shared_ptr<ui::Button> PersonCenterView::headerButton(const ui::Rect& frame, const char* title, long tag) {
  auto button = std::make_shared<ui::Button>(frame);
  button->setTitle(title);
  button->setTitleColor(ui::Color::white());
  button->titleLabel()->setFont(ui::Font::boldSystem(15));
  button->setTag(static_cast<int>(tag));
  std::weak_ptr<ui::View> weak = weak_from_this();
  button->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control& control) {
    if (auto self = std::static_pointer_cast<PersonCenterView>(weak.lock()))
      self->buttonClick(static_cast<ui::Button&>(control));
  });
  return button;
}

// Makes a new header with new controls on every call and branches once on userLoggedIn. The
// accessors for the header and its controls may therefore return different objects afterwards, so
// callers should not hold on to old ones.
void PersonCenterView::addChangeHeaderView() {
  if (headerView_) headerView_->removeFromSuperview();
  const double width = bounds().width() - 40;
  headerView_ = std::make_shared<PersonCenterHeaderView>(ui::Rect{0, 0, width, kHeaderHeight});
  headerView_->setBackgroundColor(ui::Color::clear());
  iv_user_ = std::make_shared<TWImageView>(ui::Rect{15, 35, kAvatarSize, kAvatarSize});
  // Half the side, 17.5 of 35, rounds the square into a circle; clipping cuts the picture to that
  // shape.
  iv_user_->layer().cornerRadius = kAvatarSize / 2;
  iv_user_->setClipsToBounds(true);
  headerView_->addSubview(iv_user_);
  auto line = std::make_shared<ui::View>();
  line->setBackgroundColor(ui::Color::white());
  std::weak_ptr<ui::View> weak = weak_from_this();

  if (userLoggedIn()) {
    // The account buttons span y 80 to 100, below the 80 points of the logged-out header, so this
    // state takes 120.
    headerView_->setFrame({0, 0, width, kLoggedInHeaderHeight});
    iv_user_->setImage(currentImage());
    iv_user_->setTag(static_cast<int>(kAvatarTag));
    // Only the logged-in avatar gets a tag, touches and a tap recognizer; the logged-out one is
    // just a picture.
    iv_user_->setUserInteractionEnabled(true);
    iv_user_->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([weak](ui::GestureRecognizer&) {
      if (auto self = std::static_pointer_cast<PersonCenterView>(weak.lock())) self->clickHeaderImage();
    }));
    line->setFrame({60, kLoggedInHeaderHeight - 1, width, 1});
    lb_num_ = std::make_shared<TWLabel>(ui::Rect{60, 40, 200, 18});
    lb_num_->setFont(ui::Font::system(16));
    lb_num_->setTextColor(ui::Color::white());
    lb_num_->setBackgroundColor(ui::Color::clear());
    lb_num_->setTextAlignment(ui::TextAlignment::Left);
    lb_num_->setText(DataCenter::sharedDataCenter().getUserNickname().value_or(""));
    headerView_->addSubview(lb_num_);
    // Placed by the header's layout, at once and whenever its width changes.
    headerView_->addSubview(headerButton({}, "修改昵称", kNickTag));
    headerView_->addSubview(headerButton({}, "修改密码", kPasswordTag));
    headerView_->addSubview(headerButton({}, "注销换号", kLogOutTag));
    // Has to follow the adding of the three buttons, which start with empty frames and are looked
    // up among the subviews.
    headerView_->setNeedsLayout();
    headerView_->layoutIfNeeded();
  } else {
    iv_user_->setImage(ui::Image::named(kLoggedOutAvatar));
    line->setFrame({60, kHeaderHeight - 1, width, 1});
    bt_login_ = std::make_shared<TWButton>(ui::Rect{45, 35, 100, 40});
    bt_login_->setBackgroundColor(ui::Color::clear());
    bt_login_->setTitle(fnd::localizedString(kLoginTitle));
    bt_login_->setTitleColor(ui::Color::white());
    bt_login_->titleLabel()->setFont(ui::Font::boldSystem(15));
    bt_login_->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
      if (auto self = std::static_pointer_cast<PersonCenterView>(weak.lock())) self->login();
    });
    headerView_->addSubview(bt_login_);
  }
  headerView_->addSubview(line);
  // Handed over last, when the header has its final height and all its subviews.
  personTableView_->setTableHeaderView(headerView_);
}

// Data of another type is ignored and leaves the present list untouched.
void PersonCenterView::setData(const std::any& data) {
  const auto* menu = std::any_cast<PersonCenterMenu>(&data);
  if (!menu) return;
  std::vector<std::any> sections;
  for (const auto& group : menu->centerArray) {
    // Every row is wrapped as an any holding a Json, the type the selectCell callback casts back
    // to, and every section as an any holding a vector of those.
    std::vector<std::any> rows(group.begin(), group.end());
    sections.emplace_back(std::move(rows));
  }
  userdatasource_->tableItems = sections;
  // The data source takes a copy first and the delegate then takes the original by move; swapping
  // the two steps would leave one of them empty. Both need the same rows so that a tapped path
  // matches the row on screen.
  userdelegate_->tableItems = std::move(sections);
  // The label is null until a logged-in header has been built.
  if (lb_num_) lb_num_->setText(DataCenter::sharedDataCenter().getUserNickname().value_or(""));
  personTableView_->reloadData();
}

ui::ImageRef PersonCenterView::currentImage() const {
  return ChangeHeaderImageController::currentImage(kFallbackAvatar);
}

void PersonCenterView::login() {
  if (loginBlock) loginBlock();
}

void PersonCenterView::registerUser() {
  if (registeruserBlock) registeruserBlock();
}

// The header's log-out button does not come this way; it goes through buttonClick with tag 162.
void PersonCenterView::logout() {
  if (logoutBlock) logoutBlock();
}

void PersonCenterView::buttonClick(const ui::Button& button) {
  if (clickHeaderBlock) clickHeaderBlock(button.tag());
}

// Shares the block of the account buttons, so the owner tells an avatar tap by tag 165.
void PersonCenterView::clickHeaderImage() {
  if (clickHeaderBlock) clickHeaderBlock(kAvatarTag);
}

void PersonCenterView::selectCell(const ui::IndexPath& path, const fnd::Json& item) {
  if (selectCellBlock) selectCellBlock(path, item);
}
