#pragma once

#include <filesystem>
#include <string>

// A fresh application home for one benchmark run: a new folder "zevo-<name>-bench-XXXXXX" under
// the system's temporary folder, set up as the application's home, and removed with the object.
class BenchHome {
 public:
  // The home with the build's prepared bundle.
  explicit BenchHome(const std::string& name);
  // The home with another bundle; an empty path gives the folder "bundle" inside the home.
  BenchHome(const std::string& name, const std::filesystem::path& bundle);
  ~BenchHome();
  BenchHome(const BenchHome&) = delete;
  BenchHome& operator=(const BenchHome&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};
