#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Json.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/ScrollView.hpp"
#include "src/kit/TWView.hpp"

// The filter panel: a header with "返回", the title "筛选" and "确定", and under it one row per
// filter category of the page it loads, each with its label and option buttons, four to a
// line. At most one option per row is picked; confirming hands the caller the query made of
// the picked options' pieces and a description made of their titles. A page with one row
// applies a pick at once.
class screenView : public TWView {
 public:
  using BackBlock = std::function<void()>;
  using ConfirmBlock = std::function<void(const std::string& query)>;
  using FilterBlock = std::function<void(const std::string& query, const std::string& titles)>;

  static constexpr const char* kTitle = "筛选";
  static constexpr const char* kBackTitle = "  返回";
  static constexpr const char* kConfirmTitle = "确定";
  static constexpr int kRowTagStep = 1000;
  static constexpr double kLineGap = 8.5;
  static constexpr double kLineEnd = 300;

  explicit screenView(const ui::Rect& frame = {}) : TWView(frame) {}
  void setUp() override;

  // Loads the filter page at `path` and shows it; a failure before any page was shown hides
  // "确定".
  void configView(const std::optional<std::string>& path);
  // Rebuilds the rows from a filter page; every earlier pick is forgotten.
  void setData(const std::any& data) override;
  void setData(const fnd::Json& reply);
  // Picks the option of the button (its tag names row and option).
  void select(const ui::Button& button);
  // Hands the picks to searchSXb.
  void confirm();
  void backs();

  // The query pieces ("piece&" each) and the titles (joined by ","), rows in ascending order.
  std::string queryText() const;
  std::string descriptionText() const;

  BackBlock backsB;
  ConfirmBlock confirmB;
  FilterBlock searchSXb;

  double blockWidth = 70;
  double blockHeight = 32;
  double currentx = 0;
  double totalHeight = 0;

  const fnd::Json& tabBarInfo() const { return tabBarInfo_; }
  const std::map<int, std::string>& dic() const { return dic_; }
  const std::map<int, std::string>& titlename() const { return titlename_; }
  const std::shared_ptr<ui::Button>& rightBar() const { return rightBar_; }
  const std::shared_ptr<ui::Button>& backButton() const { return backButton_; }
  const std::shared_ptr<ui::ScrollView>& rowsView() const { return rowsView_; }
  // The option button of a row (0-based) and option; none when there is no such button.
  std::shared_ptr<ui::Button> optionButton(int row, int option) const;

 private:
  std::weak_ptr<screenView> weakSelf();
  const fnd::Json& optionsOfRow(int row) const;

  fnd::Json tabBarInfo_;
  std::map<int, std::string> dic_;
  std::map<int, std::string> titlename_;
  std::shared_ptr<ui::ImageView> header_;
  std::shared_ptr<ui::Button> backButton_;
  std::shared_ptr<ui::Button> rightBar_;
  std::shared_ptr<ui::ScrollView> rowsView_;
  std::shared_ptr<ui::Label> labl_;
  std::shared_ptr<ui::Button> btn_;
};
