/*
 * Loads pictures through ImageLoader and ImageView from a small HTTP server on this machine, from
 * files and from a bundle folder. The server draws PNGs of the size asked for and counts requests
 * by path, and those counts show whether a picture came from the network or from a cache. Loads
 * can finish later, so the tests wait with runUntil for a completion before they look at the
 * result.
 */
#include <httplib.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/Files.hpp"
#include "platform/ui/ImageLoader.hpp"
#include "platform/ui/ImageView.hpp"
#include "tests/support/ui/UiTest.hpp"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace {

using ui::Image;
using ui::ImageLoader;
using ui::ImageRef;

// A w x h PNG of one colour.
std::string png(int w, int h, std::uint8_t shade = 200) {
  // The shade fills all four channels, alpha included.
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4, shade);
  std::string out;
  // The writer may hand over its output in several pieces, so the callback appends each one to the
  // string passed as ctx.
  stbi_write_png_to_func(
      [](void* ctx, void* data, int size) {
        static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size);
      },
      &out, w, h, 4, pixels.data(), w * 4);
  return out;
}

// Serves /img/<w>x<h>.png, /bad.png (not a picture) and nothing else; counts requests by path.
class ImageServer {
 public:
  // The port is bound before the thread starts, so url() is right as soon as the constructor
  // returns. The wait for is_running() keeps a test from sending requests, or the destructor from
  // stopping the server, before it listens.
  ImageServer() {
    // One request per connection, so no worker is left waiting on an idle client.
    server_.set_keep_alive_max_count(1);
    server_.Get(R"(/img/(\d+)x(\d+)\.png)", [this](const httplib::Request& req, httplib::Response& res) {
      count(req.path);
      res.set_content(png(std::stoi(req.matches[1]), std::stoi(req.matches[2])), "image/png");
    });
    server_.Get("/bad.png", [this](const httplib::Request& req, httplib::Response& res) {
      count(req.path);
      res.set_content("<html>not a picture</html>", "text/html");
    });
    // Paths without a route end up here as errors, so a missing picture is counted too. The two
    // routes count for themselves.
    server_.set_error_handler([this](const httplib::Request& req, httplib::Response&) { count(req.path); });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // stop() makes the listening call return, which lets join() finish. Destroying a thread that was
  // not joined would end the program.
  ~ImageServer() {
    server_.stop();
    thread_.join();
  }
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  int hits(const std::string& path) {
    std::lock_guard lock(mutex_);
    // Looking up an unseen path adds it with 0, which leaves total() unchanged.
    return hits_[path];
  }
  int total() {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (auto& [_, c] : hits_) n += c;
    return n;
  }

 private:
  void count(const std::string& path) {
    std::lock_guard lock(mutex_);
    ++hits_[path];
  }
  httplib::Server server_;
  std::thread thread_;
  // Guards hits_, which the server's threads write while the test reads it.
  std::mutex mutex_;
  std::map<std::string, int> hits_;
  int port_ = 0;
};

class ImageLoaderTest : public zt::UiTest {
 protected:
  // GoogleTest builds a new fixture for each test, so each test has its own server and counts from
  // 0.
  ImageServer server;
  ImageRef placeholder = Image::fromPixels(1, 1, {0, 0, 0, 255});

  // The completion adds to *done on failure as well as on success. It keeps the pointer, so the
  // int must outlive the load.
  std::shared_ptr<ui::ImageView> viewLoading(const std::string& url, int* done) {
    auto view = std::make_shared<ui::ImageView>(ui::Rect{0, 0, 50, 50});
    view->setImageWithURL(url, placeholder, [done](ImageRef) { ++*done; });
    return view;
  }
};

TEST_F(ImageLoaderTest, APictureIsFetchedOnceThenServedFromTheCaches) {
  const std::string url = server.url("/img/40x30.png");
  int done = 0;
  auto a = viewLoading(url, &done);
  auto b = viewLoading(url, &done);  // at the same time: the same request
  EXPECT_EQ(a->image(), placeholder);
  ASSERT_TRUE(runUntil([&] { return done == 2; }));
  ASSERT_TRUE(a->image());
  EXPECT_EQ(a->image()->size(), (ui::Size{40, 30}));
  EXPECT_EQ(a->image(), b->image());
  EXPECT_EQ(server.hits("/img/40x30.png"), 1);

  // From memory: at once, no request.
  auto c = viewLoading(url, &done);
  // Checked without waiting: a picture in memory is set and reported before the call returns.
  EXPECT_EQ(done, 3);
  EXPECT_EQ(c->image(), a->image());

  // From disk (Library/Caches/ImageCache) once memory is gone.
  auto file = ImageLoader::shared().diskCacheFolder() / ImageLoader::cacheKey(url);
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(ImageLoader::shared().diskCacheSize(), std::filesystem::file_size(file));
  ImageLoader::shared().clearMemory();
  auto d = viewLoading(url, &done);
  // Reading from disk is not immediate, so the placeholder shows first. The request count below
  // stays at 1.
  EXPECT_EQ(d->image(), placeholder);
  ASSERT_TRUE(runUntil([&] { return done == 4; }));
  EXPECT_EQ(d->image()->size(), (ui::Size{40, 30}));
  EXPECT_EQ(server.hits("/img/40x30.png"), 1);

  // An empty disk cache means a new download.
  ASSERT_TRUE(ImageLoader::shared().clearDisk());
  EXPECT_EQ(ImageLoader::shared().diskCacheSize(), 0u);
  // Memory has to go as well, or it would answer in place of a new download.
  ImageLoader::shared().clearMemory();
  auto e = viewLoading(url, &done);
  ASSERT_TRUE(runUntil([&] { return done == 5; }));
  EXPECT_EQ(server.hits("/img/40x30.png"), 2);
}

TEST_F(ImageLoaderTest, WhatCannotBeLoadedLeavesThePlaceholder) {
  struct Case {
    std::string url;
    int requests;  // at the server
    int error;
  };
  // Empty, relative and unsupported URLs are refused before any request. The last row names a port
  // other than the test server's, so it fails in transport and the server counts nothing.
  const Case cases[] = {
      {"", 0, ImageLoader::BadURL},
      {"ftp://127.0.0.1/img/4x4.png", 0, ImageLoader::BadURL},
      {"javascript:alert(1)", 0, ImageLoader::BadURL},
      {"tujian.png", 0, ImageLoader::BadURL},
      {server.url("/missing.png"), 1, ImageLoader::HttpStatus},
      {server.url("/bad.png"), 1, ImageLoader::Undecodable},
      {"http://127.0.0.1:1/img/4x4.png", 0, ImageLoader::Transport},
  };
  for (const auto& c : cases) {
    int before = server.total();
    int done = 0;
    auto view = viewLoading(c.url, &done);
    int error = 0;
    // Loads the same URL again beside the view, only to learn the error code. The server still
    // sees at most one request, as the two loads share it.
    ImageLoader::shared().load(c.url,
                               [&](const fnd::Result<ImageRef>& r) { error = r ? 0 : r.error().code; });
    ASSERT_TRUE(runUntil([&] { return done == 1 && error != 0; })) << c.url;
    EXPECT_EQ(error, c.error) << c.url;
    EXPECT_EQ(view->image(), placeholder) << c.url;
    EXPECT_EQ(server.total() - before, c.requests) << c.url;
  }
  // None of the failures left anything on disk, not even the answer that came back but was no
  // picture.
  EXPECT_EQ(ImageLoader::shared().diskCacheSize(), 0u);
}

TEST_F(ImageLoaderTest, ANewerRequestOnAViewWins) {
  int first = 0, second = 0;
  auto view = std::make_shared<ui::ImageView>();
  view->setImageWithURL(server.url("/img/10x10.png"), placeholder, [&](ImageRef) { ++first; });
  view->setImageWithURL(server.url("/img/20x20.png"), placeholder, [&](ImageRef) { ++second; });
  ASSERT_TRUE(runUntil([&] { return second == 1; }));
  // Gives the replaced load a chance to report before first is checked; its completion must never
  // run.
  settle();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(view->image()->size(), (ui::Size{20, 20}));
}

TEST_F(ImageLoaderTest, FileURLsAreReadFromTheDevice) {
  auto path = home() / "Documents" / "cover 1.png";
  ASSERT_TRUE(fnd::writeFileAtomic(path, png(8, 6)));
  ImageRef got;
  // The space in the file name is written as %20 and must be decoded. A failed load leaves got
  // null, so it shows up as a wait that runs out.
  ImageLoader::shared().load("file://" + (home() / "Documents").string() + "/cover%201.png",
                             [&](const fnd::Result<ImageRef>& r) { got = r ? *r : nullptr; });
  ASSERT_TRUE(runUntil([&] { return got != nullptr; }));
  EXPECT_EQ(got->size(), (ui::Size{8, 6}));
  EXPECT_EQ(server.total(), 0);
}

TEST_F(ImageLoaderTest, BundlePicturesAreFoundByNameWithTheirScale) {
  auto bundle = zt::makeTempDir("zevo-bundle");
  // The @2x picture has 102 by 56 pixels, which at scale 2 is a size of 51 by 28.
  ASSERT_TRUE(fnd::writeFileAtomic(bundle / "backarrow@2x.png", png(102, 56)));
  ASSERT_TRUE(fnd::writeFileAtomic(bundle / "tujian.png", png(10, 10)));
  ASSERT_TRUE(fnd::writeFileAtomic(bundle / "broken.png", "not a picture"));
  useBundle(bundle);
  struct Case {
    std::string name;
    ui::Size size;  // zero: none
  };
  // A name works with or without its extension, and the scale suffix may be left out. An empty
  // size marks the names that must give null.
  const Case cases[] = {
      {"backarrow", {51, 28}},  {"backarrow.png", {51, 28}}, {"backarrow@2x.png", {51, 28}},
      {"tujian.png", {10, 10}}, {"tujian", {10, 10}},        {"missing.png", {}},
      {"broken.png", {}},       {"../tujian.png", {}},       {"", {}},
  };
  for (const auto& c : cases) {
    auto image = Image::named(c.name);
    if (c.size == ui::Size{}) {
      EXPECT_EQ(image, nullptr) << c.name;
    } else {
      ASSERT_TRUE(image) << c.name;
      EXPECT_EQ(image->size(), c.size) << c.name;
    }
  }
  // This compares pointers, so both lookups must give the same object and not two equal pictures.
  EXPECT_EQ(Image::named("tujian"), Image::named("tujian"));
  EXPECT_EQ(Image::fromData("GIF89a"), nullptr);
  std::filesystem::remove_all(bundle);
}

}  // namespace
