#pragma once

#include <memory>
#include <optional>
#include <string>

#include "src/detail/ProjectDetailsView.hpp"
#include "src/shell/ZEVO_BaseViewController.hpp"

class zhuanTiModel;

// A special topic: the topic page its ticket names (the default topic without one) drawn as
// a programme grid, filled section by section as the sections arrive, under a spinner until
// the first one (or the failure of the page).
class ZhuanTiViewController : public ZEVO_BaseViewController {
 public:
  static constexpr const char* kClassName = "ZhuanTiViewController";
  static constexpr const char* kLoadingText = "正在加载中";

  void viewDidLoad() override;

  const std::shared_ptr<ProjectDetailsView>& zhuantiView() const { return zhuantiView_; }
  const std::shared_ptr<zhuanTiModel>& model() const { return model_; }
  const std::optional<std::string>& path() const { return path_; }
  void setPath(std::optional<std::string> path) { path_ = std::move(path); }

 private:
  std::shared_ptr<ProjectDetailsView> zhuantiView_;
  std::shared_ptr<zhuanTiModel> model_;
  std::optional<std::string> path_;
};
