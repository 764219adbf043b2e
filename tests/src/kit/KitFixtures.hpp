#pragma once

#include <any>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/render/Snapshot.hpp"
#include "src/kit/TWCell.hpp"
#include "src/kit/TWPresets.hpp"
#include "src/model/MediaInfo.hpp"
#include "tests/support/AppTest.hpp"

// Pieces the kit's and the shell's list tests share.
namespace kt {

// A programme row: poster, title and subtitle of a MediaInfo.
class ProgrammeCell : public TWCell {
 public:
  using TWCell::TWCell;
  void setUp() override {
    TWCell::setUp();
    poster = ui::make<TWImageView>(ui::Rect{12, 8, 42, 56});
    poster->setContentMode(ui::ContentMode::ScaleAspectFill);
    poster->setClipsToBounds(true);
    title = ui::make<TWLabel>(ui::Rect{66, 14, 240, 22});
    title->setTextAlignment(ui::TextAlignment::Left);
    subtitle = ui::make<TWLabel>(ui::Rect{66, 40, 240, 18});
    subtitle->setTextAlignment(ui::TextAlignment::Left);
    subtitle->setFont(ui::Font::system(12));
    subtitle->setTextColor(ui::Color::gray());
    for (const ui::ViewRef& v : {ui::ViewRef(poster), ui::ViewRef(title), ui::ViewRef(subtitle)})
      contentView()->addSubview(v);
  }
  void configureCellWithCellDatas(const std::any& data) override {
    const auto* m = std::any_cast<std::shared_ptr<MediaInfo>>(&data);
    if (!m || !*m) return;
    title->setText((*m)->title().value_or(""));
    subtitle->setText((*m)->subtitle().value_or(""));
    poster->setImageWithURL((*m)->pic_url().value_or(""));
  }
  std::shared_ptr<TWImageView> poster;
  std::shared_ptr<TWLabel> title, subtitle;
};

// A picture of the stand-in's data folder as a file URL.
inline std::string standinPicture(const std::string& name) {
  namespace fs = std::filesystem;
  return "file://" + (fs::path(ZEVO_SOURCE_DIR) / "tools" / "standin" / "data" / "images" / name).string();
}

// Writes the key window at scale 2 as `file` into ZEVO_SNAPSHOT_DIR when set, else into a
// temporary folder. False when nothing could be drawn or written.
inline bool writeScreenSnapshot(const std::string& file) {
  namespace fs = std::filesystem;
  const char* dir = std::getenv("ZEVO_SNAPSHOT_DIR");
  const fs::path folder = dir ? fs::path(dir) : zt::makeTempDir("zevo-snapshots");
  fs::create_directories(folder);
  const auto shot = render::snapshotScreen(2);
  return !shot.isNull() && shot.writePng(folder / file);
}

}  // namespace kt
