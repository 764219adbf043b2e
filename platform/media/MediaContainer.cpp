#include "platform/media/MediaContainer.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <string>

namespace media {
namespace {

std::uint64_t bigEndian(std::string_view bytes, std::size_t at, std::size_t count) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < count; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// The first box of an ISO media file (MP4, MOV, 3GP): its type is one a file begins with, and its
// size is the box header's or more and no more than the file holds.
bool isIsoMedia(std::string_view head, std::uint64_t fileSize) {
  if (head.size() < 8) return false;
  static constexpr std::array<std::string_view, 7> kFirstBoxes = {"ftyp", "moov", "mdat", "free",
                                                                   "skip", "wide", "pnot"};
  const std::string_view type = head.substr(4, 4);
  bool known = false;
  for (auto box : kFirstBoxes) known = known || type == box;
  if (!known) return false;
  std::uint64_t size = bigEndian(head, 0, 4);
  std::uint64_t header = 8;
  if (size == 1) {  // a 64-bit size follows the type
    if (head.size() < 16) return false;
    size = bigEndian(head, 8, 8);
    header = 16;
  } else if (size == 0) {  // runs to the end of the file: only the media data may
    return type == "mdat";
  }
  if (size < header || size > fileSize) return false;
  // A file type box names its brand in four printable characters.
  if (type == "ftyp") {
    if (size < 16 || head.size() < 12) return false;
    for (std::size_t i = 8; i < 12; ++i) {
      const unsigned char c = static_cast<unsigned char>(head[i]);
      if (c < 0x20 || c > 0x7e) return false;
    }
  }
  return true;
}

// Sync bytes at the start of every packet the head holds, two packets at least.
bool isTransportStream(std::string_view head, std::size_t packet, std::size_t offset) {
  std::size_t packets = 0;
  for (std::size_t at = offset; at < head.size(); at += packet, ++packets) {
    if (head[at] != '\x47') return false;
  }
  return packets >= 2 && head.size() >= offset + packet + 1;
}

bool isFlashVideo(std::string_view head) {
  return head.size() >= 9 && head.substr(0, 3) == "FLV" && head[3] == '\x01' &&
         (static_cast<unsigned char>(head[4]) & 0xfa) == 0 && bigEndian(head, 5, 4) >= 9;
}

bool isMatroska(std::string_view head) {
  return head.size() >= 4 && head.substr(0, 4) == std::string_view("\x1a\x45\xdf\xa3", 4);
}

}  // namespace

bool isMediaContainer(std::string_view head, std::uint64_t fileSize) {
  if (head.size() > kContainerHeadSize) head = head.substr(0, kContainerHeadSize);
  return isIsoMedia(head, fileSize) || isTransportStream(head, 188, 0) || isTransportStream(head, 192, 4) ||
         isFlashVideo(head) || isMatroska(head);
}

fnd::Result<bool> fileIsMediaContainer(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return fnd::failure(errno, std::string("cannot open the file: ") + std::strerror(errno));
  std::string head(kContainerHeadSize, '\0');
  std::size_t got = 0;
  while (got < head.size()) {
    const ssize_t n = ::read(fd, head.data() + got, head.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      ::close(fd);
      return fnd::failure(error, std::string("cannot read the file: ") + std::strerror(error));
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  const off_t size = ::lseek(fd, 0, SEEK_END);
  ::close(fd);
  if (size < 0) return fnd::failure(1, "cannot tell the file's size");
  head.resize(got);
  return isMediaContainer(head, static_cast<std::uint64_t>(size));
}

}  // namespace media
