#pragma once

#include "src/shell/ZEVO_RefreshViewController.hpp"

// The sample page of the paged list: a media list (banner row first) that requests nothing, so
// it stays empty.
class ZEVO_shouViewController : public ZEVO_RefreshViewController {
 public:
  static constexpr const char* kCellIdentifier = "heha";

  ZEVO_shouViewController() { setPageEnable(false); }
  explicit ZEVO_shouViewController(FromNib nib) : ZEVO_RefreshViewController(nib) {}

  void viewDidLoad() override;
  void loadData() override;
};
