/*
 * Answers picture requests from memory, then from the file system, then from the network. load
 * replies directly on a memory hit; otherwise it queues the caller under the URL and schedules
 * resolve, which reads a file URL or the disk cache and falls back to fetch. Successful paths go
 * through remember before finish, which hands one result to everyone waiting. Serials and the
 * home's generation keep late answers from reaching requests they do not belong to.
 */
#include "platform/ui/ImageLoader.hpp"

#include <openssl/evp.h>

#include <cctype>

#include "platform/foundation/AppHome.hpp"
#include "platform/foundation/Files.hpp"
#include "platform/foundation/Http.hpp"
#include "platform/foundation/RunLoop.hpp"

namespace ui {
namespace {

enum class Scheme { Web, File, Other };

Scheme schemeOf(const std::string& url) {
  auto starts = [&](std::string_view prefix) {
    if (url.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
    return true;
  };
  if ((starts("http://") && url.size() > 7) || (starts("https://") && url.size() > 8)) return Scheme::Web;
  if (starts("file://")) return Scheme::File;
  return Scheme::Other;
}

// "file:///a%20b.png" -> "/a b.png"; an empty path when the URL names another host.
std::filesystem::path filePath(const std::string& url) {
  std::string rest = url.substr(7);
  // Cutting 9 characters keeps the slash: "localhost/a.png" becomes "/a.png".
  if (rest.rfind("localhost/", 0) == 0) rest = rest.substr(9);
  if (rest.empty() || rest[0] != '/') return {};
  std::string path;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    // A percent sign without two hex digits after it is kept literally, so "/50%.png" passes
    // unchanged. The digit test also keeps stoi from throwing.
    if (rest[i] == '%' && i + 2 < rest.size() && std::isxdigit(static_cast<unsigned char>(rest[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(rest[i + 2]))) {
      path += static_cast<char>(std::stoi(rest.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      path += rest[i];
    }
  }
  return path;
}

}  // namespace

ImageLoader& ImageLoader::shared() {
  static ImageLoader loader;
  return loader;
}

// A new home starts with empty caches and forgets the requests of the old one.
void ImageLoader::bind() {
  if (generation_ == fnd::AppHome::generation()) return;
  generation_ = fnd::AppHome::generation();
  pending_.clear();
  clearMemory();
}

// MD5 gives 16 bytes, hence a name of 32 hex digits, high half first: byte 0xAF is written "af".
// The result has no slashes and can serve as a file name for any URL.
std::string ImageLoader::cacheKey(const std::string& url) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(url.data(), url.size(), digest, &length, EVP_md5(), nullptr);
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < length; ++i) {
    out += hex[digest[i] >> 4];
    out += hex[digest[i] & 15];
  }
  return out;
}

std::filesystem::path ImageLoader::diskCacheFolder() const {
  return fnd::AppHome::caches() / "ImageCache";
}

ImageRef ImageLoader::memoryImage(const std::string& url) {
  bind();
  auto it = memory_.find(url);
  if (it == memory_.end()) return nullptr;
  // Splicing moves the list node to the front without invalidating the iterator stored in the
  // cache entry.
  uses_.splice(uses_.begin(), uses_, it->second.use);
  return it->second.image;
}

void ImageLoader::load(const std::string& url, Completion completion) {
  if (!completion) completion = [](const fnd::Result<ImageRef>&) {};
  // memoryImage also runs bind, so the pending table consulted below already belongs to the
  // current home.
  if (auto image = memoryImage(url)) {
    completion(image);
    return;
  }
  if (schemeOf(url) == Scheme::Other) {
    fnd::dispatchMain(
        [completion, url] { completion(fnd::failure(BadURL, "not an image address: " + url)); });
    return;
  }
  if (auto it = pending_.find(url); it != pending_.end()) {
    it->second.completions.push_back(std::move(completion));
    return;
  }
  std::uint64_t serial = nextSerial_++;
  // The entry is made before resolve is scheduled, so later loads of the same URL join it instead
  // of starting another request.
  pending_[url] = Waiting{serial, {std::move(completion)}};
  fnd::dispatchMain([this, url, serial] { resolve(url, serial); });
}

void ImageLoader::resolve(const std::string& url, std::uint64_t serial) {
  bind();
  if (schemeOf(url) == Scheme::File) {
    auto image = Image::fromFile(filePath(url));
    if (image) remember(url, image);
    finish(url, serial,
           image ? fnd::Result<ImageRef>(image) : fnd::failure(Undecodable, "no picture at " + url));
    return;
  }
  // A cached file that no longer decodes is not an error: control falls through to fetch, and a
  // good download is written to the same path.
  if (auto bytes = fnd::readFile(diskCacheFolder() / cacheKey(url))) {
    if (auto image = Image::fromData(*bytes)) {
      remember(url, image);
      finish(url, serial, image);
      return;
    }
  }
  fetch(url, serial);
}

void ImageLoader::fetch(const std::string& url, std::uint64_t serial) {
  fnd::HttpRequest request;
  request.url = url;
  request.timeout = 30;
  std::uint64_t generation = generation_;
  fnd::Http::send(request, [this, url, serial, generation](const fnd::HttpResponse& response,
                                                           const fnd::HttpError& error) {
    // bind may advance generation_ here; comparing it with the value captured at sending drops the
    // response before it touches either cache.
    bind();
    if (generation != generation_) return;  // asked for by an earlier home
    if (error) return finish(url, serial, fnd::failure(Transport, error.description));
    if (response.status < 200 || response.status >= 300)
      return finish(url, serial, fnd::failure(HttpStatus, "HTTP status " + std::to_string(response.status)));
    // Decoding comes before writing, so a body that is not a picture never reaches the disk cache.
    auto image = Image::fromData(response.body);
    if (!image) return finish(url, serial, fnd::failure(Undecodable, "not a picture: " + url));
    // A cache that cannot be written only costs a later download.
    (void)fnd::writeFileAtomic(diskCacheFolder() / cacheKey(url), response.body);
    remember(url, image);
    finish(url, serial, image);
  });
}

void ImageLoader::remember(const std::string& url, const ImageRef& image) {
  // A second insertion would leave a duplicate in uses_ and count the bytes twice.
  if (memory_.count(url)) return;
  uses_.push_front(url);
  memory_[url] = Cached{image, uses_.begin()};
  memoryBytes_ += image->rgba().size();
  // With the default limit of 33554432 bytes, two 2048 by 2048 pictures of 16777216 bytes each
  // just fit; a third pushes out the least recently used. The newest entry stays even when it
  // alone exceeds the limit.
  while (memoryBytes_ > memoryLimit && uses_.size() > 1) {
    auto it = memory_.find(uses_.back());
    memoryBytes_ -= it->second.image->rgba().size();
    memory_.erase(it);
    uses_.pop_back();
  }
}

void ImageLoader::finish(const std::string& url, std::uint64_t serial, const fnd::Result<ImageRef>& result) {
  auto it = pending_.find(url);
  // The URL may have been forgotten and asked for again since; a different serial means this
  // result belongs to the earlier request.
  if (it == pending_.end() || it->second.serial != serial) return;
  auto completions = std::move(it->second.completions);
  // The entry is removed before the callbacks run, so a completion may load the same URL again and
  // start a fresh request.
  pending_.erase(it);
  for (auto& c : completions) c(result);
}

std::uint64_t ImageLoader::diskCacheSize() const {
  std::uint64_t total = 0;
  std::error_code ec;
  // The error_code forms keep a missing folder from throwing; the loop then never runs and the
  // total is 0.
  for (auto it = std::filesystem::recursive_directory_iterator(diskCacheFolder(), ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    std::error_code sizeError;
    if (!it->is_regular_file(sizeError)) continue;
    // A file that went between the listing and the question counts nothing (not -1).
    const std::uint64_t size = it->file_size(sizeError);
    if (!sizeError) total += size;
  }
  return total;
}

void ImageLoader::clearMemory() {
  memory_.clear();
  uses_.clear();
  memoryBytes_ = 0;
}

fnd::Status ImageLoader::clearDisk() {
  std::error_code ec;
  std::string failed;
  for (auto it = std::filesystem::directory_iterator(diskCacheFolder(), ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    std::error_code removeError;
    std::filesystem::remove_all(it->path(), removeError);
    // Removal goes on after a failure, and the last failure is the one reported.
    if (removeError) failed = it->path().string() + ": " + removeError.message();
  }
  if (!failed.empty()) return fnd::failure(EIO, "cannot remove " + failed);
  return fnd::success();
}

}  // namespace ui
