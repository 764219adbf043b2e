#pragma once

#include "platform/ui/CollectionView.hpp"

// The common look of the home-style collections, and the registration of every cell, header
// and footer they use (each under its class name; the empty view as "UICollectionReusableView"
// for both kinds).
class UICollectionViewCommonSetup {
 public:
  static constexpr const char* kPlainViewIdentifier = "UICollectionReusableView";
  static constexpr double kBackgroundWhite = 226.0 / 255;

  static void setupForBaseStyle(ui::CollectionView& collectionView);
};
