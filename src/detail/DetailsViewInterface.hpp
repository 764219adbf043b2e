#pragma once

#include <array>
#include <memory>

#include "platform/ui/Button.hpp"
#include "platform/ui/CollectionView.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/View.hpp"

// A height that a layout is laid out from. Changing it asks the view that owns it for a layout
// pass.
class LayoutConstant {
 public:
  LayoutConstant(double constant, std::weak_ptr<ui::View> owner) : constant_(constant), owner_(std::move(owner)) {}
  double constant() const { return constant_; }
  void setConstant(double constant);

 private:
  double constant_;
  std::weak_ptr<ui::View> owner_;
};

// The interface of the details tab, registered under "detailsView": the programme's title, the
// rows of type, director, cast, release and duration with their captions, four badges, the
// synopsis area and the grid of four merchandise cells at the bottom. The rows, the synopsis
// area and the space under it take their heights from the five constants; the grid takes the
// rest of the height.
class DetailsViewInterface : public ui::View {
 public:
  static constexpr const char* kName = "detailsView";
  static constexpr double kWidth = 320;
  static constexpr double kHeight = 620;
  static constexpr double kRowHeight = 24;
  static constexpr double kSynopsisHeight = 146;
  static constexpr double kSynopsisBottom = 10;
  // The texts of the four badges.
  static constexpr std::array<const char*, 4> kBadgeTexts{"高清", "独播", "热播", "推荐"};

  explicit DetailsViewInterface(const ui::Rect& frame = {0, 0, kWidth, kHeight}) : ui::View(frame) {}
  void setUp() override;
  void layoutSubviews() override;

  // Values.
  std::shared_ptr<ui::Label> title, categoryNames, casts, labeldaoyanName, descriptions, length, releasyears;
  std::array<std::shared_ptr<ui::Label>, 4> badges;
  // Captions.
  std::shared_ptr<ui::Label> labelDaoyan, labelZhuYan, labelShangYin, labelLeiXing, labelShiChang;
  // The alternative title, synopsis and duration, hidden until asked for.
  std::shared_ptr<ui::Label> titlePT, descriptionPT, lengthPT;
  // The synopsis toggle; its owner wires the action.
  std::shared_ptr<ui::Button> toggle;
  std::shared_ptr<ui::CollectionView> collectView;
  // Heights of the director, cast and release rows, the synopsis area and the space under it.
  std::shared_ptr<LayoutConstant> heightDaoyan, heightZhuYan, heightShangYin, viewHeight, labelBottom;
};
