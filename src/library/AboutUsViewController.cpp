/*
 * Shows a grouped list that carries its content in the header and footer views. Loading the view
 * sends a request for the text and builds the footer with the rating button and the version; the
 * header is made only when a usable reply arrives. The reply may also replace the title. Tapping
 * the button hands the store address to the router, which does the opening. The request and the
 * button reach the controller through weak pointers, so neither keeps it alive.
 */
#include "src/library/AboutUsViewController.hpp"

#include <algorithm>

#include "platform/ui/Image.hpp"
#include "platform/ui/TextMeasure.hpp"
#include "src/datacenter/ContentIndexRequest.hpp"
#include "src/datacenter/NSErrorBpExtension.hpp"
#include "src/kit/TWCell.hpp"
#include "src/library/SettingAddresses.hpp"
#include "src/service/ZEVO_GetAppInfo.hpp"
#include "src/shell/VCAirPort.hpp"

// The fixed title stands until a reply brings one of its own.
AboutUsViewController::AboutUsViewController() : UserCenterRootViewController(FromNib{}) {
  setTitle(kTitle);
}

void AboutUsViewController::viewDidLoad() {
  UserCenterRootViewController::viewDidLoad();
  // The reply's handler ends up using listView_, which is made further down, so a reply must be
  // delivered only after this method has built the list.
  getAboutUsData();
  const ui::Rect bounds = view()->bounds();
  listView_ = std::make_shared<ui::TableView>(bounds, ui::TableViewStyle::Grouped);
  listView_->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
  listView_->setBackgroundColor(ui::Color::fromWhite(0.94));
  tableDelegate_ = std::make_shared<AboutUsTableDelegate>();
  tableDelegate_->helpCenterBlock = [] {};
  tableDelegate_->adviseBlock = [] {};
  tableDatasource_ = std::make_shared<AboutUsTableDataSource>(
      "TheaterIndentifier", TableDataSource::cellClassOf<TWCell>(),
      [](const std::shared_ptr<ui::TableViewCell>&, const std::any&) {});
  listView_->setDelegate(tableDelegate_);
  listView_->setDataSource(tableDatasource_);

  auto footer = std::make_shared<ui::View>(ui::Rect{0, 0, bounds.width(), kFooterHeight});
  rateButton_ = std::make_shared<ui::Button>(ui::Rect{8, 0, bounds.width() - 16, 45});
  rateButton_->setBackgroundImage(ui::Image::named(kButtonImage));
  rateButton_->setTitle(kRateTitle);
  rateButton_->setTitleColor(ui::Color::white());
  rateButton_->titleLabel()->setFont(ui::Font::boldSystem(18));
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  rateButton_->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
    if (auto self = std::static_pointer_cast<AboutUsViewController>(weak.lock())) self->rateForUs();
  });
  footer->addSubview(rateButton_);
  // Placed under the button, which ends at 45; the label runs from 60 to 75 inside a footer 150
  // high.
  versionLabel_ = std::make_shared<ui::Label>(ui::Rect{8, 60, bounds.width() - 16, 15});
  versionLabel_->setTextAlignment(ui::TextAlignment::Center);
  versionLabel_->setFont(ui::Font::system(10.5));
  versionLabel_->setTextColor(ui::Color::fromWhite(0.667));
  versionLabel_->setBackgroundColor(ui::Color::clear());
  versionLabel_->setText(versionText());
  footer->addSubview(versionLabel_);
  listView_->setTableFooterView(footer);
  view()->addSubview(listView_);
}

std::string AboutUsViewController::versionText() {
  return "版本(" + SettingAddresses::productCode() + ")  " + ZEVO_GetAppInfo::getAppVersion();
}

std::string AboutUsViewController::storePageAddress() {
  std::string address = SettingAddresses::appStoreUrl();
  // An empty setting stays empty instead of turning into a bare query, and an address that already
  // has a '?' is taken as complete. Otherwise the query is appended, so a setting ending in "/id1"
  // gives "/id1?ls=1&mt=8".
  if (address.empty() || address.find('?') != std::string::npos) return address;
  return address + kStoreQuery;
}

void AboutUsViewController::rateForUs() {
  // The ticket is filled before startFly, which sets the router going with it. shared_from_this
  // needs the controller to be owned by a shared_ptr.
  auto router = VCAirPort::make();
  router->setPasVC(shared_from_this());
  router->ticket()->setClickProgram(storePageAddress());
  router->ticket()->setClicktype(2);
  router->startFly();
}

void AboutUsViewController::getAboutUsData() {
  // The screen may be gone when the reply comes; the reply is then dropped. The error handler
  // needs no controller, so a failure is still shown.
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  ContentIndexRequest::send(
      ContentIndexRequest::pageParams(ContentIndexRequest::kAboutUsPath),
      [weak](const fnd::Json& reply) {
        if (auto self = std::static_pointer_cast<AboutUsViewController>(weak.lock())) self->aboutUsArrived(reply);
      },
      [](const std::optional<ServiceError>& error) { NSErrorBpExtension::makeToast(error); });
}

void AboutUsViewController::aboutUsArrived(const fnd::Json& reply) {
  const fnd::Json* data = fnd::json::array(reply, "data");
  // No page in the reply: the screen stays as it is, without a text.
  if (!data || data->empty() || !(*data)[0].is_object()) return;
  const fnd::Json& first = (*data)[0];
  // A reply without a title keeps the present one, while a missing description still builds a
  // header, with an empty text.
  if (auto title = fnd::json::string(first, "title")) {
    setNavTitle(title);
    setTitle(*title);
  }
  initheadLabelWith(fnd::json::string(first, "description").value_or(""));
}

void AboutUsViewController::initheadLabelWith(const std::string& text) {
  // An empty text takes no line.
  const double measured = text.empty() ? 0 : ui::measureText(text, ui::Font::system(14), kTextWidth).height;
  // The text's share is capped at 100 and the margin is then added: a measured 34 gives 34 + 45 =
  // 79, a measured 160 gives 100 + 45 = 145, and an empty text gives 45.
  const double height = std::min(measured, kTextMaxHeight) + kHeaderExtra;
  const double width = view()->bounds().width();
  auto header = std::make_shared<ui::View>(ui::Rect{0, 0, width, height});
  headLabel_ = std::make_shared<ui::Label>(ui::Rect{10, 10, width - 20, height});
  headLabel_->setText(text);
  headLabel_->setFont(ui::Font::system(14));
  headLabel_->setTextColor(ui::Color::fromWhite(0.333));
  headLabel_->setBackgroundColor(ui::Color::clear());
  headLabel_->setTextAlignment(ui::TextAlignment::Left);
  headLabel_->setNumberOfLines(0);
  headLabel_->setLineBreakMode(ui::LineBreakMode::WordWrap);
  header->addSubview(headLabel_);
  listView_->setTableHeaderView(header);
}
