/*
 * Feeds a looping banner from a list of records and passes taps on it back as records. setUp makes
 * the banner and registers the cell as its delegate and data source. configureCellWithCellDatas
 * replaces the list and reloads, so it needs setUp to have run. Page, title and tap callbacks all
 * look up their record through itemAt.
 */
#include "src/kit/ZEVO_KV_Cell.hpp"

#include "platform/ui/Application.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/Window.hpp"
#include "src/kit/TWPresets.hpp"
#include "src/model/MediaInfo.hpp"
#include "src/model/MediaSectionInfo.hpp"

ZEVO_KV_Cell::~ZEVO_KV_Cell() {
  // The banner is null if setUp never ran.
  if (scroll && scroll->selectTimer()) scroll->selectTimer()->invalidate();
}

void ZEVO_KV_Cell::setUp() {
  TWCell::setUp();
  scroll = ui::make<LoopBannerView>(bannerFrame());
  // shared_from_this needs a cell already owned by a shared_ptr, so this cannot run in the
  // constructor.
  auto self = std::dynamic_pointer_cast<ZEVO_KV_Cell>(shared_from_this());
  scroll->setDelegate(std::static_pointer_cast<LoopBannerViewDelegate>(self));
  scroll->setDataource(std::static_pointer_cast<LoopBannerViewDatasource>(self));
  scroll->setCurrentPage(0);
  addSubview(scroll);
}

ui::Rect ZEVO_KV_Cell::bannerFrame() const {
  auto window = ui::Application::shared().keyWindow();
  const double w = window ? window->bounds().size.width : ui::Screen::bounds().size.width;
  // A 480-point width gives a picture 230 points high, plus the line.
  return {0, 0, w, w * 23 / 48 + LoopBannerView::kLineHeight};
}

void ZEVO_KV_Cell::configureCellWithCellDatas(const std::any& data) {
  // The pointer form of any_cast yields null on another type instead of throwing; a null section
  // falls through and ends in the clear.
  if (const auto* section = std::any_cast<std::shared_ptr<MediaSectionInfo>>(&data); section && *section)
    mediaList = (*section)->mediaList();
  else if (const auto* list = std::any_cast<std::vector<std::shared_ptr<MediaInfo>>>(&data))
    mediaList = *list;
  else
    mediaList.clear();
  scroll->reloadData();
}

std::shared_ptr<MediaInfo> ZEVO_KV_Cell::itemAt(long index) const {
  return index >= 0 && static_cast<std::size_t>(index) < mediaList.size()
             ? mediaList[static_cast<std::size_t>(index)]
             : nullptr;
}

ui::ViewRef ZEVO_KV_Cell::pageAtIndex(long index) {
  const ui::Size size = scroll->bounds().size;
  auto page = ui::make<ui::View>(ui::Rect{{0, 0}, size});
  auto picture = ui::make<TWImageView>(ui::Rect{{0, 0}, size});
  picture->setContentMode(ui::ContentMode::ScaleAspectFill);
  picture->setClipsToBounds(true);
  const auto item = itemAt(index);
  // A missing record or URL becomes an empty string, with the placeholder still supplied.
  picture->setImageWithURL(item && item->pic_url() ? *item->pic_url() : std::string(),
                           ui::Image::named("banner_bg1.png"));
  page->addSubview(picture);
  return page;
}

std::optional<std::string> ZEVO_KV_Cell::titleAtIndex(long index) {
  const auto item = itemAt(index);
  // No record gives no title at all, while a record without one gives an empty title.
  if (!item) return std::nullopt;
  return item->title().value_or("");
}

void ZEVO_KV_Cell::didClickPage(LoopBannerView&, long index) {
  if (!itemHandler) return;
  if (auto item = itemAt(index)) itemHandler(item);
}
