/*
 * Turns a constant path into the picture URL through MediaItem::imagePath.
 */
#include "src/kit/ZEVO_test_Model.hpp"

#include "src/model/MediaItem.hpp"

void ZEVO_test_Model::requestData() {
  img_bgimage = MediaItem::imagePath(kTestImagePath);
}
