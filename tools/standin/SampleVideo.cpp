/*
 * Builds an AVI file in one string out of nested RIFF chunks, each opened with a zero size that is
 * patched once its content is known. The headers come first, then the frames; the index is
 * gathered in a second string meanwhile and appended last. Numbers are written byte by byte, so
 * the result does not depend on the host's byte order.
 */
#include "tools/standin/SampleVideo.hpp"

#include <cstdint>

namespace standin {
namespace {

// Least significant byte first, as RIFF wants: 40 becomes 28 00 00 00.
void put32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void put16(std::string& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>(v >> 8));
}
void fourcc(std::string& out, const char* code) {
  out.append(code, 4);
}

// Writes a chunk header with a size to be patched by close(); returns where the size stands.
std::size_t open(std::string& out, const char* id, const char* listType = nullptr) {
  fourcc(out, id);
  std::size_t at = out.size();
  put32(out, 0);
  // Written after the size field, so the list type counts as content.
  if (listType) fourcc(out, listType);
  return at;
}
void close(std::string& out, std::size_t sizeAt) {
  auto size = static_cast<std::uint32_t>(out.size() - sizeAt - 4);
  for (int i = 0; i < 4; ++i) out[sizeAt + i] = static_cast<char>((size >> (8 * i)) & 0xff);
  // Chunks start at even offsets. The padding byte is left out of this chunk's size but falls into
  // that of the enclosing one, which closes later.
  if (out.size() % 2) out.push_back('\0');
}

}  // namespace

std::string makeSampleVideo(int width, int height, int frames, int fps) {
  // Rows are padded to a multiple of four bytes: a width of 160 gives 480 as it is, a width of 3
  // gives 9, rounded up to 12.
  const std::uint32_t stride = (static_cast<std::uint32_t>(width) * 3 + 3) & ~3u;
  const std::uint32_t frameSize = stride * static_cast<std::uint32_t>(height);
  const auto w = static_cast<std::uint32_t>(width);
  const auto h = static_cast<std::uint32_t>(height);
  const auto n = static_cast<std::uint32_t>(frames);

  std::string out;
  out.reserve(frameSize * n + 1024 + 16 * n);
  std::size_t riff = open(out, "RIFF", "AVI ");
  std::size_t hdrl = open(out, "LIST", "hdrl");

  std::size_t avih = open(out, "avih");
  // An integer division, so fps must not be zero; 10 gives 100000.
  put32(out, 1000000 / static_cast<std::uint32_t>(fps));  // microseconds per frame
  put32(out, frameSize * static_cast<std::uint32_t>(fps));
  put32(out, 0);     // padding granularity
  put32(out, 0x10);  // has an index
  put32(out, n);
  put32(out, 0);  // initial frames
  put32(out, 1);  // streams
  put32(out, frameSize);
  put32(out, w);
  put32(out, h);
  for (int i = 0; i < 4; ++i) put32(out, 0);
  close(out, avih);

  std::size_t strl = open(out, "LIST", "strl");
  std::size_t strh = open(out, "strh");
  fourcc(out, "vids");
  fourcc(out, "DIB ");
  put32(out, 0);  // flags
  put16(out, 0);  // priority
  put16(out, 0);  // language
  put32(out, 0);  // initial frames
  put32(out, 1);  // scale
  put32(out, static_cast<std::uint32_t>(fps));
  put32(out, 0);  // start
  put32(out, n);
  put32(out, frameSize);
  put32(out, 0xffffffff);  // quality: default
  put32(out, 0);           // sample size: varies
  put16(out, 0);
  put16(out, 0);
  put16(out, static_cast<std::uint16_t>(width));
  put16(out, static_cast<std::uint16_t>(height));
  close(out, strh);
  std::size_t strf = open(out, "strf");
  put32(out, 40);
  put32(out, w);
  put32(out, h);  // positive: rows bottom-up
  put16(out, 1);
  put16(out, 24);
  put32(out, 0);  // uncompressed
  put32(out, frameSize);
  for (int i = 0; i < 4; ++i) put32(out, 0);
  close(out, strf);
  close(out, strl);
  close(out, hdrl);

  static const unsigned char kBars[7][3] = {
      // blue, green, red
      {192, 192, 192}, {0, 192, 192}, {192, 192, 0}, {0, 192, 0}, {192, 0, 192}, {0, 0, 192}, {192, 0, 0}};
  std::size_t movi = open(out, "LIST", "movi");
  const std::size_t moviData = movi + 4;  // index offsets count from the list type
  std::string index;
  for (std::uint32_t f = 0; f < n; ++f) {
    index.append("00db", 4);
    put32(index, 0x10);  // key frame
    // Taken before the chunk is opened, so it points at the chunk's identifier; the first frame
    // gets 4, just past the list type.
    put32(index, static_cast<std::uint32_t>(out.size() - moviData));
    put32(index, frameSize);
    std::size_t chunk = open(out, "00db");
    for (std::uint32_t y = 0; y < h; ++y) {
      std::string row(stride, '\0');
      for (std::uint32_t x = 0; x < w; ++x) {
        // Seven bars share the width and move four pixels per frame: at width 160, pixel 22 lies
        // in bar 0 in frame 0 (154 / 160) and in bar 1 in frame 1 (182 / 160).
        const unsigned char* bar = kBars[((x + f * 4) * 7 / w) % 7];
        // Runs from 0 in the first row to 255 in the last; a single row would otherwise divide by
        // zero.
        unsigned char shade = static_cast<unsigned char>(255 * y / (h > 1 ? h - 1 : 1));
        for (int c = 0; c < 3; ++c) row[x * 3 + c] = static_cast<char>((bar[c] * 3 + shade) / 4);
      }
      out += row;
    }
    close(out, chunk);
  }
  close(out, movi);
  std::size_t idx1 = open(out, "idx1");
  out += index;
  close(out, idx1);
  close(out, riff);
  return out;
}

}  // namespace standin
