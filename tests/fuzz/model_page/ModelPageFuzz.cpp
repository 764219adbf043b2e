// Feeds arbitrary bytes, read as a JSON reply, to the page records and asks every derived value
// that a screen would ask.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/foundation/AppHome.hpp"
#include "platform/foundation/Clock.hpp"
#include "platform/foundation/Dates.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "src/model/MediaAreaItem.hpp"
#include "src/model/TicketRouter.hpp"

namespace {

namespace fs = std::filesystem;

// Takes tickets in place of the router that would open a screen. Adding up the address lengths
// makes each run read the address string of a ticket instead of just dropping it.
class DiscardingRouter : public TicketRouter {
 public:
  void startFly(std::shared_ptr<VCAirPortTicket> ticket, std::shared_ptr<ui::ViewController>) override {
    if (ticket->url()) sink_ += ticket->url()->size();
  }
  std::size_t sink_ = 0;
};

// A home of its own, removed at exit, with the image host set and the clock stopped.
struct Setting {
  Setting() {
    std::string templ = (fs::temp_directory_path() / "zevo-fuzz-XXXXXX").string();
    // mkdtemp replaces the six X in place, so it needs a writable buffer and home can be taken
    // from it only afterwards.
    if (!::mkdtemp(templ.data())) std::abort();
    home = templ;
    fnd::AppHome::setUp(home, home / "bundle");
    fnd::UserDefaults::standard().setString("ZEVO4G_img", "http://img.zevo.test/");
    fnd::DateFormat::setDeviceZone("Asia/Shanghai");
    fnd::Clock::useManual(1425299400.0);
    TicketRouter::setShared(std::make_shared<DiscardingRouter>());
  }
  ~Setting() {
    std::error_code ec;
    // The overload with an error code is used because an exception leaving a destructor would end
    // the process.
    fs::remove_all(home, ec);
  }
  fs::path home;
};

// Null is allowed, so callers can pass the result of a failed cast or an empty slot without a test
// of their own.
void askItem(const std::shared_ptr<MediaItem>& item) {
  if (!item) return;
  (void)item->imageURL();
  (void)item->subTitle();
  (void)item->liveCategoryTitleDescription();
  (void)item->forLive();
  item->makeFlyFrom(nullptr);
}

void askSection(const MediaSectionItem& section) {
  (void)section.margin();
  (void)section.sectionTitle();
  auto data = section.data();
  if (!data) return;
  (void)data->sectionName();
  (void)data->vcTitle();
  if (data->more()) data->more()->makeFlyFrom(nullptr);
  for (const auto& child : data->children()) askItem(child->validLiveMediaItem());
  for (const auto& category : data->categorys())
    if (category->more()) category->more()->makeFlyFrom(nullptr);
  for (const auto& tab : data->tabs())
    for (const auto& item : tab->data()) askItem(item);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  // Made on the first input and shared by all later ones. It must exist before any record is
  // built, since it sets the image host, zone, clock and router.
  static Setting setting;
  auto parsed = fnd::json::parseLenient(std::string_view(reinterpret_cast<const char*>(bytes), size));
  if (!parsed) return 0;

  auto page = MediaAreaItem::initWithDictionary(*parsed);
  (void)page->description();
  for (std::size_t s = 0; s < page->numberOfSections(); ++s) {
    askSection(*page->sectionItemAtIndex(s));
    std::size_t rows = page->numberOfItemsInSection(s);
    // The bound is inclusive on purpose: with 3 rows it asks for 0 to 3, and an empty section is
    // still asked for row 0, so the index one past the end is tried too.
    for (std::size_t row = 0; row <= rows; ++row) {
      auto record = page->mediaItemAtIndexPath(s, row);
      askItem(std::dynamic_pointer_cast<MediaItem>(record));
    }
  }

  // The paging screens append item arrays to one section.
  auto section = std::make_shared<MediaSectionItemData>();
  section->setupWithDictionary(*parsed);
  // The same value is offered as a dictionary and then as an item array, so both calls must cope
  // with the shape meant for the other.
  section->addObjectsToData(*parsed);
  for (const auto& record : section->medialist()) askItem(std::dynamic_pointer_cast<MediaItem>(record));
  if (auto items = arrayWithArray<MediaItem>(*parsed))
    for (const auto& item : *items) askItem(item);
  return 0;
}
