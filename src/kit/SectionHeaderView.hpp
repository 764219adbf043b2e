#pragma once

#include <functional>
#include <memory>

#include "platform/foundation/Json.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/View.hpp"

class MediaSectionInfo;

// A media list's section title bar, 45 points high, with an invisible "more" tap area over its
// right-hand 100 points that hands the section's "more" link to moreBlock.
class SectionHeaderView : public ui::View {
 public:
  // The bar with its title and tap area; a view made with a frame alone stays plain.
  static std::shared_ptr<SectionHeaderView> init();
  using ui::View::View;

  void setSectionInfo(std::shared_ptr<MediaSectionInfo> info);
  const std::shared_ptr<MediaSectionInfo>& sectionInfo() const { return sectionInfo_; }
  void layoutSubviews() override;
  void clickMore();

  std::shared_ptr<ui::Label> lblTitle;
  std::shared_ptr<ui::Button> btnMore;
  int section = 0;
  std::function<void(const fnd::Json& morePath)> moreBlock;

 private:
  std::shared_ptr<MediaSectionInfo> sectionInfo_;
};
