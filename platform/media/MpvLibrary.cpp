#include "platform/media/MpvLibrary.hpp"

#include <dlfcn.h>

#include <cstdlib>

namespace media::mpv {

namespace {

const Library* open() {
  void* handle = nullptr;
  for (const char* name : {"libmpv.so.2", "libmpv.so.1", "libmpv.so"}) {
    handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (handle) break;
  }
  if (!handle) return nullptr;
  static Library functions;
  bool complete = true;
#define ZEVO_MPV_RESOLVE(name)                                                               \
  functions.name = reinterpret_cast<decltype(functions.name)>(dlsym(handle, "mpv_" #name)); \
  complete = complete && functions.name != nullptr;
  ZEVO_MPV_FUNCTIONS(ZEVO_MPV_RESOLVE)
#undef ZEVO_MPV_RESOLVE
  // The library stays open for the life of the process: handles and callbacks point into it.
  return complete ? &functions : nullptr;
}

}  // namespace

const Library* library() {
  static const Library* const loaded = open();
  return loaded;
}

mpv_handle* create() {
  const Library* functions = library();
  return functions ? functions->create() : nullptr;
}

const Library& lib() {
  const Library* functions = library();
  if (!functions) std::abort();  // no handle can exist without the library
  return *functions;
}

}  // namespace media::mpv
