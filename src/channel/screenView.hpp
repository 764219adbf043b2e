#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Json.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/ScrollView.hpp"
#include "src/kit/TWView.hpp"

// The filter panel of a page: a header with "返回", the title "筛选" and "确定", and one row
// per filter category of the page's filter path, each a label and its option buttons. The user
// picks at most one option a row; "确定" hands searchSXb the picked options' query pieces
// joined by "&" and their titles joined by " ". The owner places, shows and hides the panel.
class screenView : public TWView {
 public:
  using ConfirmBlock = std::function<void(const std::string& query)>;
  using SearchBlock = std::function<void(const std::string& query, const std::string& titles)>;
  static constexpr double kHeaderHeight = 50;
  static constexpr double kOptionWidth = 70;
  static constexpr double kOptionHeight = 32;

  using TWView::TWView;
  void setUp() override;

  // Loads the filter page at the path and shows its categories.
  void configView(const std::optional<std::string>& path);
  // A filter page reply ({"categorys": [{"typeName", "data": [{"title", "clickParam"}]}]}):
  // rebuilds the rows and forgets the picks.
  void setData(const std::any& data) override;

  void setConfirmB(ConfirmBlock block) { confirmB_ = std::move(block); }
  void setBacksB(std::function<void()> block) { backsB_ = std::move(block); }
  void setSearchSXb(SearchBlock block) { searchSXb_ = std::move(block); }

  void backs();
  void confirm();

  const std::shared_ptr<ui::Button>& backButton() const { return backButton_; }
  const std::shared_ptr<ui::Button>& rightBar() const { return rightBar_; }
  // The option buttons, row by row.
  const std::vector<std::vector<std::shared_ptr<ui::Button>>>& options() const { return options_; }

 private:
  void pick(std::size_t row, std::size_t option);

  fnd::Json tabBarInfo_;
  std::map<std::size_t, std::string> dic_;
  std::map<std::size_t, std::string> titlename_;
  std::shared_ptr<ui::Button> backButton_;
  std::shared_ptr<ui::Button> rightBar_;
  std::shared_ptr<ui::ScrollView> rows_;
  std::vector<std::vector<std::shared_ptr<ui::Button>>> options_;
  ConfirmBlock confirmB_;
  std::function<void()> backsB_;
  SearchBlock searchSXb_;
};
