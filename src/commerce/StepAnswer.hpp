#pragma once

#include <functional>
#include <memory>

// The answer of one request. Its blocks share it: the first to run takes it. The request
// manager may drop a request with its blocks unrun (its queue cancelled, its owner gone); then
// `dropped` runs as the blocks go, so that a screen or a flow never waits for good for an
// answer that cannot come. It sends nothing, so it is safe inside the manager's own work.
class StepAnswer {
 public:
  explicit StepAnswer(std::function<void()> dropped) : dropped_(std::move(dropped)) {}
  ~StepAnswer() {
    if (!answered_ && dropped_) dropped_();
  }
  StepAnswer(const StepAnswer&) = delete;
  StepAnswer& operator=(const StepAnswer&) = delete;
  void take() { answered_ = true; }

  static std::shared_ptr<StepAnswer> make(std::function<void()> dropped) {
    return std::make_shared<StepAnswer>(std::move(dropped));
  }

 private:
  std::function<void()> dropped_;
  bool answered_ = false;
};
