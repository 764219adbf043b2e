/*
 * Loads the user's coupons and shows them either as a table or as an empty state with hints on
 * getting some. Each createD() call replaces the content view, starts a request under a new serial
 * number and lets only the newest answer build content. That answer clears the view with ifD() and
 * then calls showList() or showEmptyState(). The table reads its rows from itemArr_ through
 * records(), so the list is stored before the table is made. A tap on a usable coupon passes a
 * copy to the delegate and closes the wallet once.
 */
#include "src/commerce/DHPushViewController.hpp"

#include "platform/ui/BarButtonItem.hpp"
#include "platform/ui/ClassRegistry.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/NavigationItem.hpp"
#include "platform/ui/Pasteboard.hpp"
#include "src/commerce/DHInfoViewController.hpp"
#include "src/commerce/DHTableViewCell.hpp"
#include "src/commerce/StepAnswer.hpp"
#include "src/commerce/CommerceRequest.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/model/RecordValue.hpp"
#include "src/shell/AirPortScreens.hpp"
#include "src/shell/UIViewControllerNavigationSetup.hpp"
#include "src/shell/ZEVO_AppDelegate.hpp"
#include "src/shell/rotateNaviViewController.hpp"

namespace {

const ui::Color kWalletGrey = ui::Color::fromWhite(0.859);
const ui::Color kRulesTint = ui::Color::rgba(0.937, 0, 0.259);
constexpr int kSpinnerMode = 0;
constexpr int kWalletTextMode = 5;

// shared_from_this returns a pointer to a base type, hence the cast. The screen must already be
// owned by a shared_ptr, which rules out calling this from a constructor.
std::weak_ptr<DHPushViewController> weakOf(DHPushViewController& screen) {
  return std::static_pointer_cast<DHPushViewController>(screen.shared_from_this());
}

std::shared_ptr<ui::Label> addLabel(const ui::ViewRef& to, const ui::Rect& frame, const std::string& text,
                                    const ui::Font& font, const ui::Color& colour) {
  auto label = std::make_shared<ui::Label>(frame);
  label->setText(text);
  label->setFont(font);
  label->setTextColor(colour);
  label->setBackgroundColor(ui::Color::clear());
  to->addSubview(label);
  return label;
}

}  // namespace

void DHPushViewController::viewDidLoad() {
  setCanAddBaseView(true);
  automaticallyAdjustsScrollViewInsets = false;
  PersonCenterBaseViewController::viewDidLoad();
  view()->setBackgroundColor(kWalletGrey);
  // The router names it "我的兑换券", as the entry that opens it; made otherwise it is "兑换劵".
  if (title().empty()) setTitle(kTitle);
  UIViewControllerNavigationSetup::setupCustomBackBarButtonItemWithTarget(*this);
  createD();
  currentIndex_ = 0;
}

void DHPushViewController::ifD() {
  if (!aBackView_) return;
  // The loop walks a copy of the child list, since removeFromSuperview changes the original while
  // it is being read.
  for (const auto& child : std::vector<ui::ViewRef>(aBackView_->subviews())) child->removeFromSuperview();
  tabelView_.reset();
}

void DHPushViewController::createD() {
  auto weak = weakOf(*this);
  auto rules = std::make_shared<ui::BarButtonItem>(kRulesTitle, ui::BarButtonItemStyle::Plain, [weak](ui::BarButtonItem&) {
    if (auto self = weak.lock()) self->btnClick(kRulesTag);
  });
  rules->tag = kRulesTag;
  rules->setTintColor(kRulesTint);
  navigationItem()->setRightBarButtonItem(rules);

  // A reload starts on a fresh content view; the one it replaces goes.
  if (aBackView_) aBackView_->removeFromSuperview();
  tabelView_.reset();
  aBackView_ = std::make_shared<ui::View>(view()->bounds());
  aBackView_->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
  aBackView_->setBackgroundColor(kWalletGrey);
  view()->addSubview(aBackView_);
  // The old coupons are dropped before the request goes out, so a failed load, or a reply without
  // a list, leaves no rows from the previous one.
  itemArr_ = std::make_shared<DHItemDownLoadModel::ItemList>();
  ZEVOAlertView::showZVHudWithBody(kLoadingText, view(), kSpinnerMode);

  // Suppose load 1 is slow and a second createD() raises lastLoad_ to 2. When answer 1 arrives,
  // its serial 1 no longer matches, current() returns null and the block ends without touching the
  // content of load 2.
  const unsigned serial = ++lastLoad_;
  auto current = [weak, serial]() -> std::shared_ptr<DHPushViewController> {
    auto self = weak.lock();
    return self && serial == self->lastLoad_ ? self : nullptr;
  };
  // A search the request manager drops leaves the wallet as a failure would, without a toast.
  auto step = StepAnswer::make([current] {
    if (auto self = current()) {
      ZEVOAlertView::hideAllHudViewInview(self->view(), true);
      self->ifD();
      self->showEmptyState();
    }
  });
  auto model = std::make_shared<DHItemDownLoadModel>();
  model->typeStr = "1";
  model->requestData(
      [current, step](const std::any& result) {
        // Taken first, even for an outdated answer, so that the closure above does not add an
        // empty state on top of what this block builds.
        step->take();
        auto self = current();
        if (!self) return;
        ZEVOAlertView::hideAllHudViewInview(self->view(), true);
        // The pointer form of any_cast gives null for an empty value or another type, where the
        // value form would throw. In that case itemArr_ keeps its fresh empty list, which has no
        // header and leads to the empty state.
        const auto* list = std::any_cast<std::shared_ptr<DHItemDownLoadModel::ItemList>>(&result);
        if (list && *list) self->itemArr_ = *list;
        self->ifD();
        auto header = DHItemDownLoadModel::header(*self->itemArr_);
        // The header's total makes the choice, not the number of records parsed.
        if (header && record::integerValue(header->totalStr) != 0)
          self->showList();
        else
          self->showEmptyState();
      },
      [current, step](const std::optional<ServiceError>& error) {
        step->take();
        auto self = current();
        if (!self) return;
        ZEVOAlertView::hideAllHudViewInview(self->view(), true);
        // The content is cleared before the empty state is added, because showEmptyState() only
        // adds subviews and removes none.
        self->ifD();
        self->showEmptyState();
        commerce_request::toast(error);
      });
}

DHItemDownLoadModel::Records DHPushViewController::records() const {
  return itemArr_ ? DHItemDownLoadModel::records(*itemArr_) : DHItemDownLoadModel::Records{};
}

std::shared_ptr<ui::Button> DHPushViewController::makeButton(const ui::Rect& frame, int tag) {
  auto button = std::make_shared<ui::Button>(frame);
  button->setTag(tag);
  auto weak = weakOf(*this);
  // The tag read at the tap decides what happens, so one action serves every button made here. The
  // weak capture keeps the button from holding the screen that holds it.
  button->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control& sender) {
    if (auto self = weak.lock()) {
      sender.setSelected(true);
      self->btnClick(sender.tag());
    }
  });
  return button;
}

std::shared_ptr<ui::Button> DHPushViewController::makeAddButton(const ui::Rect& frame) {
  auto button = std::make_shared<ui::Button>(frame);
  button->setTag(kAddTag);
  button->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
  button->setBackgroundImage(ui::Image::named("add_bg"));
  button->setTitle(kAddTitle);
  button->setTitleColor(ui::Color::lightGray());
  button->titleLabel()->setFont(ui::Font::system(16));
  auto icon = std::make_shared<ui::ImageView>(
      ui::Rect{frame.size.width / 4, (frame.size.height - 12) / 2, 12, 12});
  icon->setImage(ui::Image::named("add_gray_btn"));
  button->addSubview(icon);
  auto weak = weakOf(*this);
  // This button calls addCoupon() directly. btnClick() has no branch for kAddTag and would ignore
  // it.
  button->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->addCoupon();
  });
  return button;
}

void DHPushViewController::showList() {
  const ui::Rect bounds = aBackView_->bounds();
  aBackView_->addSubview(makeAddButton({15, 16, bounds.width() - 30, 45}));
  // The table starts at 61, where the add button ends (16 + 45), and takes the remaining height.
  // Moving or resizing the button means changing both 61s.
  tabelView_ = ui::make<ui::TableView>(ui::Rect{0, 61, bounds.width(), bounds.height() - 61});
  tabelView_->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
  tabelView_->separatorStyle = ui::TableViewCellSeparatorStyle::None;
  tabelView_->setBackgroundColor(kWalletGrey);
  tabelView_->setTableFooterView(std::make_shared<ui::View>());
  // The identifier must be the one cellForRowAtIndexPath dequeues with.
  tabelView_->registerClassNamed(DHTableViewCell::kClassName, kCellIdentifier);
  auto self = std::static_pointer_cast<DHPushViewController>(shared_from_this());
  tabelView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
  tabelView_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
  aBackView_->addSubview(tabelView_);
}

void DHPushViewController::showEmptyState() {
  const ui::Rect bounds = aBackView_->bounds();
  const double w = bounds.width();
  const double h = bounds.height();
  auto icon = std::make_shared<ui::ImageView>(ui::Rect{(w - 110) / 2, 30, 110, 110});
  icon->setImage(ui::Image::named("dhq_icon"));
  aBackView_->addSubview(icon);
  // Positions run downwards from here, with gaps of a thirtieth of the height. At a height of 600,
  // y0 is 160, the subtitle starts at 190, the add button at 230 and the copy rows at 305 and 365.
  const double y0 = h / 30 + 140;
  addLabel(aBackView_, {(w - 140) / 2, y0, 140, 30}, kEmptyTitle, ui::Font::system(18), ui::Color::black())
      ->setTextAlignment(ui::TextAlignment::Center);
  addLabel(aBackView_, {(w - 80) / 2, y0 + 30, 80, 20}, kEmptySubtitle, ui::Font::system(12), ui::Color::lightGray())
      ->setTextAlignment(ui::TextAlignment::Center);
  const double y1 = y0 + 50 + h / 30;
  aBackView_->addSubview(makeAddButton({15, y1, w - 30, 45}));
  double y = y1 + 75;
  for (const auto& row : kCopyRows) {
    auto panel = std::make_shared<ui::View>(ui::Rect{10, y, w - 20, 50});
    panel->setBackgroundColor(ui::Color::white());
    panel->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
    auto rowIcon = std::make_shared<ui::ImageView>(ui::Rect{10, 10, 30, 30});
    rowIcon->setImage(ui::Image::named(row.icon));
    panel->addSubview(rowIcon);
    // The text gets what the icon and the button leave over. At a width of 320 the panel is 300
    // wide, the label runs from 50 to 225 and the button from 230 to 290; longer text shrinks to
    // fit.
    addLabel(panel, {50, 10, w - 20 - 50 - 75, 30}, row.text, ui::Font::system(15), ui::Color::black())
        ->adjustsFontSizeToFitWidth = true;
    // The row's tag links this button to its text: btnClick() searches kCopyRows for the same tag,
    // so tags must be unique and differ from kRulesTag.
    auto copy = makeButton({w - 20 - 70, 10, 60, 30}, row.tag);
    copy->setTitle(kCopyTitle);
    copy->setTitleColor(ui::Color::red());
    copy->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Right);
    copy->setAutoresizingMask(ui::Autoresize::FlexibleLeftMargin);
    panel->addSubview(copy);
    aBackView_->addSubview(panel);
    y += 60;
  }
}

void DHPushViewController::btnClick(int tag) {
  for (const auto& row : kCopyRows) {
    if (row.tag != tag) continue;
    ui::Pasteboard::general().setString(row.copied);
    ZEVOAlertView::showZVHudWithBody(kCopiedText, view(), kWalletTextMode, 1.5);
    return;
  }
  // Tags that match neither a copy row nor the rules button are ignored.
  if (tag != kRulesTag) return;
  auto navigation = navigationController();
  // The page is made by its registered name, so this file needs no header for its class. Nothing
  // is opened if the name yields no controller or the wallet has no navigation controller.
  auto page = ui::ClassRegistry::makeController("JingCaiChildViewController");
  if (!navigation || !page) return;
  // A missing setting becomes an empty string. Trailing slashes are cut because kRulesPath begins
  // with one: "host//" becomes "host", and the joined address has a single slash at that point.
  std::string site = ZEVO_AppDelegate::configSetting(kWebSiteSetting).value_or("");
  while (!site.empty() && site.back() == '/') site.pop_back();
  page->setTitle(kRulesTitle);
  // The address is set before the push. A page that is not an AirPortWebScreen is still pushed,
  // with only its title set.
  if (auto web = dynamic_cast<AirPortWebScreen*>(page.get())) web->setWebAddress(site + kRulesPath);
  navigation->pushViewController(page, true);
}

void DHPushViewController::addCoupon() {
  auto add = ui::make<DHInfoViewController>();
  add->setDH(weakOf(*this));
  // The add screen is presented inside a navigation controller of its own, which it needs in order
  // to push the confirmation screen after a successful binding.
  presentViewController(ui::make<rotateNaviViewController>(add), true);
}

int DHPushViewController::numberOfRowsInSection(ui::TableView&, int) {
  return static_cast<int>(records().size());
}

std::shared_ptr<ui::TableViewCell> DHPushViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                               const ui::IndexPath& path) {
  auto cell = std::dynamic_pointer_cast<DHTableViewCell>(table.dequeueReusableCellWithIdentifier(kCellIdentifier));
  // A null or differently typed cell from the table is replaced by a new one, so the calls below
  // have a cell to work on.
  if (!cell) cell = ui::make<DHTableViewCell>();
  const auto list = records();
  // The sign is tested before the cast, since a negative row would turn into a huge unsigned
  // index. A row outside the list returns the cell without configuring it.
  if (path.row >= 0 && static_cast<std::size_t>(path.row) < list.size())
    cell->configureCellWithData(list[static_cast<std::size_t>(path.row)]);
  return cell;
}

void DHPushViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) {
  table.deselectRowAtIndexPath(path, false);
  const auto list = records();
  if (path.row < 0 || static_cast<std::size_t>(path.row) >= list.size()) return;
  const auto& item = list[static_cast<std::size_t>(path.row)];
  // handedBack_ stops a second tap during the closing animation from handing over another coupon
  // and closing twice.
  if (!item || !item->valid() || handedBack_) return;
  currentIndex_ = static_cast<unsigned>(path.row);
  // Without a delegate the tap only records the index: the wallet stays open and later taps still
  // work, because the flag is not set yet.
  auto delegate = faiDelegate();
  if (!delegate) return;
  handedBack_ = true;
  // The delegate gets a copy, so changes it makes do not reach the record shown in the table.
  delegate->fanhui(item->copy());
  auto navigation = navigationController();
  // A wallet whose navigation controller was presented closes by dismissing it; one pushed onto an
  // existing stack is popped, which leaves the screens below in place.
  if (navigation && navigation->presentingViewController())
    dismissViewController(true);
  else if (navigation)
    navigation->popViewController(true);
}
