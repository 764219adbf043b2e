#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <thread>

class DownloadOperation;

// Runs download operations on a worker thread of its own, several at once; every handler of an
// operation runs on the main thread. Destroying the engine drops the transfers still running
// without calling their handlers.
class DownloadEngine {
 public:
  DownloadEngine();
  virtual ~DownloadEngine();
  DownloadEngine(const DownloadEngine&) = delete;
  DownloadEngine& operator=(const DownloadEngine&) = delete;

  // Starts the operation (unless it was cancelled already).
  void enqueueOperation(const std::shared_ptr<DownloadOperation>& operation);

 private:
  struct Core;
  void run();
  // The transfer library's callbacks, on the worker thread.
  static std::size_t onData(char* data, std::size_t size, std::size_t count, void* transfer);
  static std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* transfer);
  static int onProgress(void* transfer, std::int64_t, std::int64_t, std::int64_t, std::int64_t);

  std::shared_ptr<Core> core_;
  std::thread worker_;
};
