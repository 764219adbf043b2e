#pragma once

#include <mpv/client.h>
#include <mpv/render.h>

// The playback library is opened on first use rather than by the loader at start-up: it brings
// some two hundred shared libraries with it (codecs, audio and window systems), and every process
// that never plays anything (most tests, the client until its first video) would pay for them.

namespace media::mpv {

#define ZEVO_MPV_FUNCTIONS(X)                                                                   \
  X(create) X(initialize) X(terminate_destroy) X(set_option_string) X(set_property_string)     \
  X(set_property_async) X(get_property) X(get_property_string) X(observe_property)             \
  X(command) X(command_async) X(command_ret) X(wait_event) X(set_wakeup_callback)              \
  X(error_string) X(free) X(free_node_contents) X(render_context_create)                       \
  X(render_context_free) X(render_context_render) X(render_context_update)                     \
  X(render_context_set_update_callback)

struct Library {
#define ZEVO_MPV_POINTER(name) decltype(&::mpv_##name) name = nullptr;
  ZEVO_MPV_FUNCTIONS(ZEVO_MPV_POINTER)
#undef ZEVO_MPV_POINTER
};

// The library's functions, opened once; null when it cannot be opened or lacks a function.
const Library* library();

// A new handle, or null when the library is missing (the caller reports that it cannot play).
// Every other call goes through lib(), which is only reached with a handle in hand.
mpv_handle* create();
const Library& lib();

}  // namespace media::mpv
