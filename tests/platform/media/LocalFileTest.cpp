// What the engine opens from the downloads folder: media containers only, and nothing they name.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <string>

#include "platform/foundation/Files.hpp"
#include "platform/media/MediaContainer.hpp"
#include "tests/platform/media/MediaTest.hpp"

namespace media_test {
namespace {

std::string sample(const std::string& name) {
  return *fnd::readFile(std::string(ZEVO_STANDIN_MEDIA_DIR) + "/" + name);
}

// Lines of a playlist laid out as transport-stream packets: every 188th byte is a sync byte.
std::string playlistInPackets(const std::string& line) {
  // 'G' is 0x47, the sync byte of a transport stream. Two characters, the line and a newline are
  // padded with spaces to 187, and the last newline makes 188, so copies put a 'G' at 0, 188, 376,
  // 564 and 752. A line longer than 184 characters would be cut by the resize.
  std::string packet = "G\n" + line + "\n";
  packet.resize(187, ' ');
  packet += '\n';
  std::string out;
  for (int i = 0; i < 5; ++i) out += packet;
  return out;
}

// Counts every open of a file in a folder.
class OpenWatch {
 public:
  explicit OpenWatch(const zt::fs::path& folder) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    // The watch covers files directly in the folder, and a read counts as well as an open. One
    // file can therefore add several to the count, which makes zero the meaningful result.
    inotify_add_watch(fd_, folder.c_str(), IN_OPEN | IN_ACCESS);
  }
  ~OpenWatch() { ::close(fd_); }
  int opens() {
    alignas(inotify_event) char buffer[4096];
    ssize_t n;
    // The descriptor is non-blocking, so once the queued events are used up read returns -1 and
    // the loop ends instead of waiting for more.
    while ((n = ::read(fd_, buffer, sizeof buffer)) > 0) {
      for (char* p = buffer; p < buffer + n;) {
        auto* event = reinterpret_cast<inotify_event*>(p);
        ++count_;
        // Events vary in size: a fixed header is followed by `len` bytes of name, so the step has
        // to include both.
        p += sizeof(inotify_event) + event->len;
      }
    }
    return count_;
  }

 private:
  int fd_;
  int count_ = 0;
};

TEST_F(MediaTest, AFileInTheDownloadsFolderThatNamesAnotherFileOpensNothingOutside) {
  const auto outside = home() / "Documents" / "outside";
  zt::fs::create_directories(outside);
  const auto clip = outside / "clip.mp4";
  const auto segment = outside / "seg0.ts";
  ASSERT_TRUE(fnd::writeFileAtomic(clip, sample("short.mp4")));
  ASSERT_TRUE(fnd::writeFileAtomic(segment, sample("live/seg0.ts")));
  struct Case {
    const char* name;
    const char* file;
    std::string content;
  };
  const Case cases[] = {
      {"edit list", "list.edl", "# mpv EDL v0\n" + clip.string() + "\n"},
      {"playlist", "list.m3u", "#EXTM3U\n" + clip.string() + "\n"},
      {"local HLS playlist", "index.m3u8",
       "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:2\n#EXTINF:2.0,\n" + segment.string() +
           "\n#EXT-X-ENDLIST\n"},
      {"HLS playlist under a media name", "clip.mp4",
       "#EXTM3U\n#EXT-X-TARGETDURATION:2\n#EXTINF:2.0,\n" + segment.string() + "\n#EXT-X-ENDLIST\n"},
      // Its first bytes pass for a transport stream: only the engine's own settings stop it.
      {"playlist whose first bytes look like packets", "packets.m3u", playlistInPackets(clip.string())},
  };
  // Created after the clip and the segment are written, so the test's own writes to that folder
  // are not counted.
  OpenWatch watch(outside);
  ASSERT_EQ(watch.opens(), 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto file = downloads / c.file;
    ASSERT_TRUE(fnd::writeFileAtomic(file, c.content));
    Reports reports;
    auto player = open(file.string(), reports);
    player->play();
    // The condition is never true, so this runs the loop for the full half second and gives a late
    // open or a second report time to show up.
    runUntil([] { return false; }, 0.5);
    EXPECT_EQ(player->currentItem()->status(), media::ItemStatus::Failed);
    EXPECT_EQ(reports.seen, (std::vector<std::string>{"status 2"}));
    EXPECT_EQ(watch.opens(), 0) << "a file outside the downloads folder was opened";
  }
}

TEST_F(MediaTest, OnlyMediaContainersPassForLocalFiles) {
  const std::string mp4 = sample("short.mp4"), ts = sample("live/seg0.ts");
  // The explicit length keeps the zero bytes; built from the bare literal, the string would end
  // after its fifth byte.
  std::string flv("FLV\x01\x05\0\0\0\x09\0\0\0\0", 13);
  std::string mkv("\x1a\x45\xdf\xa3\x9f\x42\x86\x81\x01", 9);
  // The first four bytes of an MP4 box are its big-endian size. Four spaces read as 0x20202020,
  // about 539 million, in a file of 25 bytes.
  std::string bigFirstBox("    ftypisom\n/etc/passwd\n");
  std::string m2ts;
  // Four bytes in front of each 188-byte packet give a stride of 192, with sync bytes at 4, 196
  // and 388.
  for (int i = 0; i < 3; ++i) m2ts += std::string(4, '\0') + ts.substr(static_cast<std::size_t>(i) * 188, 188);
  struct Case {
    const char* name;
    std::string head;
    std::uint64_t size;
    bool media;
  };
  const Case cases[] = {
      {"MP4", mp4, mp4.size(), true},
      {"transport stream", ts, ts.size(), true},
      {"transport stream with time codes", m2ts, m2ts.size(), true},
      {"FLV", flv, 1000, true},
      {"Matroska", mkv, 1000, true},
      {"MP4 cut inside its first box", mp4.substr(0, 16), 16, false},
      {"first box larger than the file", bigFirstBox, bigFirstBox.size(), false},
      {"one packet only", ts.substr(0, 188), 188, false},
      {"packets out of step", ts.substr(0, 188) + "x" + ts.substr(188, 400), 589, false},
      {"playlist", "#EXTM3U\n/tmp/x.mp4\n", 20, false},
      {"edit list", "# mpv EDL v0\n/tmp/x.mp4\n", 25, false},
      {"empty", "", 0, false},
  };
  for (const auto& c : cases) {
    // Head and size are separate arguments: the FLV and Matroska cases pass a few bytes as the
    // start of a 1000-byte file.
    EXPECT_EQ(media::isMediaContainer(c.head, c.size), c.media) << c.name;
  }
}

}  // namespace
}  // namespace media_test
