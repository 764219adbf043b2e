#include "src/home/AreaKVView.hpp"

#include "platform/ui/Image.hpp"
#include "src/kit/TWPresets.hpp"
#include "src/model/MediaInfo.hpp"
#include "src/model/MediaSectionInfo.hpp"

namespace {

const ui::Color kBannerGround = ui::Color::rgba(0.94, 0.94, 0.94, 1.0);

}  // namespace

AreaKVView::~AreaKVView() {
  if (scroll && scroll->selectTimer()) scroll->selectTimer()->invalidate();
}

void AreaKVView::setUp() {
  TWCell::setUp();
  const ui::Rect b = bounds();
  scroll = ui::make<LoopBannerView>(
      ui::Rect{b.origin.x + kSideInset, b.origin.y + kTopInset, b.size.width - 2 * kSideInset, kBannerHeight});
  auto self = std::dynamic_pointer_cast<AreaKVView>(shared_from_this());
  scroll->setDelegate(std::static_pointer_cast<LoopBannerViewDelegate>(self));
  scroll->setDataource(std::static_pointer_cast<LoopBannerViewDatasource>(self));
  scroll->setCurrentPage(0);
  scroll->setBackgroundColor(kBannerGround);
  setBackgroundColor(kBannerGround);
  addSubview(scroll);
}

void AreaKVView::configureCellWithCellDatas(const std::any& data) {
  const auto* section = std::any_cast<std::shared_ptr<MediaSectionInfo>>(&data);
  if (section && *section)
    mediaList = (*section)->mediaList();
  else
    mediaList.clear();
  scroll->reloadData();
}

std::shared_ptr<MediaInfo> AreaKVView::itemAt(long index) const {
  return index >= 0 && static_cast<std::size_t>(index) < mediaList.size()
             ? mediaList[static_cast<std::size_t>(index)]
             : nullptr;
}

ui::ViewRef AreaKVView::pageAtIndex(long index) {
  const ui::Rect frame{0, 0, bounds().size.width - 2 * kSideInset, kBannerHeight};
  auto page = ui::make<ui::View>(frame);
  auto picture = ui::make<TWImageView>(frame);
  picture->setContentMode(ui::ContentMode::ScaleAspectFill);
  picture->setClipsToBounds(true);
  const auto item = itemAt(index);
  picture->setImageWithURL(item && item->pic_url() ? *item->pic_url() : std::string(),
                           ui::Image::named(kPlaceholder));
  page->addSubview(picture);
  return page;
}

std::optional<std::string> AreaKVView::titleAtIndex(long index) {
  const auto item = itemAt(index);
  return item ? item->title() : std::nullopt;
}

void AreaKVView::didClickPage(LoopBannerView&, long index) {
  auto delegate = areaviewDelegate();
  if (!delegate) return;
  if (auto item = itemAt(index)) delegate->didSelectAreaViewCell(item);
}
