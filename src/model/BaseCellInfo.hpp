#pragma once

#include <memory>
#include <optional>
#include <string>

// Base of the older list records: what a table needs to show one row. Records live in shared
// pointers; the back pointers between them are weak.
class BaseCellInfo : public std::enable_shared_from_this<BaseCellInfo> {
 public:
  using Text = std::optional<std::string>;

  // Red, green, blue and alpha from 0 to 1.
  struct Color {
    float red = 0;
    float green = 0;
    float blue = 0;
    float alpha = 1;
  };

  BaseCellInfo() = default;
  BaseCellInfo(const BaseCellInfo&) = delete;
  BaseCellInfo& operator=(const BaseCellInfo&) = delete;
  virtual ~BaseCellInfo() = default;

  float cellHeight() const { return cellHeight_; }
  void setCellHeight(float v) { cellHeight_ = v; }
  const Text& cellClassName() const { return cellClassName_; }
  void setCellClassName(Text v) { cellClassName_ = std::move(v); }
  const std::optional<Color>& headerColor() const { return headerColor_; }
  void setHeaderColor(std::optional<Color> v) { headerColor_ = v; }

 protected:
  // This record as a shared pointer of its own class; empty when no shared pointer owns it.
  template <class T>
  std::shared_ptr<T> self() {
    return std::static_pointer_cast<T>(weak_from_this().lock());
  }

 private:
  float cellHeight_ = 0;
  Text cellClassName_;
  std::optional<Color> headerColor_;
};
