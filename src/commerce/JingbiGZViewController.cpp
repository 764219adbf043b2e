/*
 * Shows an empty page with a title and the wallet background.
 */
#include "src/commerce/JingbiGZViewController.hpp"

#include "src/commerce/WalletViews.hpp"

void JingbiGZViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  setTitle(kTitle);
  view()->setBackgroundColor(wallet::kBackground);
}
