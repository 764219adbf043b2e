#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Label.hpp"
#include "src/model/VCAirPortTicket.hpp"
#include "src/shell/ZEVO_BaseViewController.hpp"

// What the router sets on the screens it opens. Each screen that the router makes implements
// the interface of its kind next to its own base screen.

// The area and category pages: the product they belong to and, for the category page, whether
// its category items are hidden and the filter menu is offered.
class AirPortPageScreen {
 public:
  virtual ~AirPortPageScreen() = default;
  virtual void setProductID(long productID) = 0;
  virtual void setCategoryItemHidden(bool /*hidden*/) {}
  virtual void setShouldShowShaiXuanMenu(bool /*show*/) {}
};

// The programme detail screen: made with the ticket it plays; paused while another screen is
// pushed over it, and playing again when it comes back.
class AirPortPlayScreen {
 public:
  virtual ~AirPortPlayScreen() = default;
  virtual void initWithTicket(std::shared_ptr<VCAirPortTicket> ticket) = 0;
  virtual void pausePlay() = 0;
  virtual void setShouldPlayWhenAppear(bool play) = 0;
};

// The in-app web page: the address it loads and whether it is embedded in the home page.
class AirPortWebScreen {
 public:
  virtual ~AirPortWebScreen() = default;
  virtual void setWebAddress(const std::string& address) = 0;
  virtual void setShouYe(bool shouYe) = 0;
};

// A screen the router opens whose own code is not in the program yet: it shows its title and
// keeps what the router gave it.
class AirPortPlaceholderScreen : public ZEVO_BaseViewController,
                                 public AirPortPageScreen,
                                 public AirPortWebScreen {
 public:
  static constexpr const char* kNoteText = "正在努力开发中..";

  explicit AirPortPlaceholderScreen(std::string className) : className_(std::move(className)) {}
  void viewDidLoad() override;
  void setTitle(const std::string& title) override;

  void setProductID(long productID) override { productID_ = productID; }
  void setCategoryItemHidden(bool hidden) override { categoryItemHidden_ = hidden; }
  void setShouldShowShaiXuanMenu(bool show) override { shouldShowShaiXuanMenu_ = show; }
  void setWebAddress(const std::string& address) override { webAddress_ = address; }
  void setShouYe(bool shouYe) override { shouYe_ = shouYe; }

  const std::string& className() const { return className_; }
  long productID() const { return productID_; }
  bool categoryItemHidden() const { return categoryItemHidden_; }
  bool shouldShowShaiXuanMenu() const { return shouldShowShaiXuanMenu_; }
  const std::optional<std::string>& webAddress() const { return webAddress_; }
  bool shouYe() const { return shouYe_; }
  const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }

 private:
  std::string className_;
  long productID_ = 0;
  bool categoryItemHidden_ = false;
  bool shouldShowShaiXuanMenu_ = false;
  std::optional<std::string> webAddress_;
  bool shouYe_ = false;
  std::shared_ptr<ui::Label> titleLabel_;
};

// The placeholder of the programme detail screen: it counts the pauses the router asks for.
class AirPortPlayPlaceholderScreen : public AirPortPlaceholderScreen, public AirPortPlayScreen {
 public:
  using AirPortPlaceholderScreen::AirPortPlaceholderScreen;
  void initWithTicket(std::shared_ptr<VCAirPortTicket> ticket) override { setTicket(std::move(ticket)); }
  void pausePlay() override { ++pauseCount_; }
  void setShouldPlayWhenAppear(bool play) override { shouldPlayWhenAppear_ = play; }
  int pauseCount() const { return pauseCount_; }
  bool shouldPlayWhenAppear() const { return shouldPlayWhenAppear_; }

 private:
  int pauseCount_ = 0;
  bool shouldPlayWhenAppear_ = false;
};

// Registers a placeholder under the name of every screen the router opens that has no screen
// registered yet (the storyboard screens in the storyboard "MyOrder").
void registerAirPortPlaceholders();

// A screen that shows a panel over the window: it hides the panel, then calls the block (at
// once when no panel is shown).
class AirPortPanelScreen {
 public:
  virtual ~AirPortPanelScreen() = default;
  virtual void dismissViewFromWindow(std::function<void()> done) = 0;
};
