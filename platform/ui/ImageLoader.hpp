#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "platform/foundation/Result.hpp"
#include "platform/ui/Image.hpp"

namespace ui {

// Loads pictures by URL with a memory cache and a disk cache (Library/Caches/ImageCache,
// one file per URL under the MD5 of the URL). http and https URLs are fetched, one request
// per URL however many wait for it; file URLs are read from the device; any other URL is
// refused without a request. A picture that cannot be fetched or decoded is an error and is
// not cached. Main thread only.
class ImageLoader {
 public:
  enum ErrorCode { BadURL = 1, Transport = 2, HttpStatus = 3, Undecodable = 4 };
  using Completion = std::function<void(const fnd::Result<ImageRef>&)>;

  static ImageLoader& shared();

  // A picture held in memory answers at once, inside this call; every other answer comes on
  // a later turn of the run loop. The completion is called exactly once.
  void load(const std::string& url, Completion completion);
  ImageRef memoryImage(const std::string& url);
  // How many pictures are on their way (asked for and not answered yet).
  std::size_t pendingCount() const { return pending_.size(); }

  std::filesystem::path diskCacheFolder() const;
  std::uint64_t diskCacheSize() const;
  void clearMemory();
  // Removes every file of the disk cache; fails when one could not be removed.
  fnd::Status clearDisk();
  static std::string cacheKey(const std::string& url);

  // Bytes of decoded pixels kept in memory; the least recently used go first.
  std::size_t memoryLimit = 32u << 20;

 private:
  ImageLoader() = default;
  void bind();
  void resolve(const std::string& url, std::uint64_t serial);
  void fetch(const std::string& url, std::uint64_t serial);
  void remember(const std::string& url, const ImageRef& image);
  void finish(const std::string& url, std::uint64_t serial, const fnd::Result<ImageRef>& result);

  struct Waiting {
    std::uint64_t serial;
    std::vector<Completion> completions;
  };
  struct Cached {
    ImageRef image;
    std::list<std::string>::iterator use;
  };
  std::map<std::string, Waiting> pending_;
  std::map<std::string, Cached> memory_;
  std::list<std::string> uses_;  // most recent first
  std::size_t memoryBytes_ = 0;
  std::uint64_t nextSerial_ = 1;
  std::uint64_t generation_ = UINT64_MAX;
};

}  // namespace ui
