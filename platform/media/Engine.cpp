/*
 * Drives one libmpv core for a player and turns its events into status, flags, loaded ranges and
 * end reports on the current item. Core threads only post to the main queue, where drain() feeds
 * each event to handle(), which picks the on... methods. load() must run before seeks count, and
 * events take effect only while current() says the core's last started entry is the item's own.
 * rate_ is the player's intent and is copied to the core's "pause" property. Video takes a second
 * path: frameReady() posts renderFrame(), which draws into memory and tells the frame observers.
 */
#include "platform/media/Engine.hpp"

#include "platform/media/MpvLibrary.hpp"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/media/AudioSession.hpp"
#include "platform/media/PlayableUrl.hpp"
#include "platform/ui/Image.hpp"

namespace media {
namespace {

// Handed to observe_property and returned in reply_userdata, which is how handle() tells the
// observed properties apart.
enum Property : std::uint64_t { kPausedForCache = 1, kEofReached, kCacheState };
// Marks seek commands, so that their replies stand out from those of "stop" and other asynchronous
// calls, which carry 0.
constexpr std::uint64_t kSeekReply = 100;
constexpr double kMinimumInterval = 0.020;
// Playlists followed in a row before an item is given up (a playlist may name itself).
constexpr int kMaxRedirects = 4;
// How far short of its duration an item may end (its streams' lengths differ a little).
constexpr double kEndTolerance = 1.5;
// Frames are drawn at most this wide; the view scales them.
constexpr std::int64_t kMaxFrameWidth = 640;

// Shared by every engine in the process, so no two loads get the same number, even when an item
// moves from one player to another. The increment comes first, so 0 is not given to a load.
std::atomic<std::uint64_t> gEpochs{0};

// The result points into the node and dies with free_node_contents. A missing key or a node that
// is no map gives null, which number() accepts, so the two calls can be nested without a check
// between them.
const mpv_node* mapValue(const mpv_node& node, const char* key) {
  if (node.format != MPV_FORMAT_NODE_MAP) return nullptr;
  for (int i = 0; i < node.u.list->num; ++i) {
    if (std::strcmp(node.u.list->keys[i], key) == 0) return &node.u.list->values[i];
  }
  return nullptr;
}

double number(const mpv_node* node) {
  if (!node) return 0;
  if (node->format == MPV_FORMAT_DOUBLE) return node->u.double_;
  if (node->format == MPV_FORMAT_INT64) return static_cast<double>(node->u.int64);
  return 0;
}

}  // namespace

// Either failure return leaves the cleanup to the destructor, which copes with a core that exists
// while render_ and waker_ are still null.
fnd::Result<std::shared_ptr<Engine>> Engine::create(const Player::Settings& settings) {
  std::shared_ptr<Engine> engine(new Engine());
  engine->mpv_ = mpv::create();
  if (!engine->mpv_) return fnd::failure(1, "the media engine cannot start");
  mpv_handle* h = engine->mpv_;
  // No configuration files, scripts, download hooks or input bindings; only network and file
  // protocols; an item that ends stays loaded, paused on its last frame.
  const std::pair<const char*, const char*> options[] = {
      {"config", "no"},
      {"load-scripts", "no"},
      {"ytdl", "no"},
      {"osc", "no"},
      {"input-default-bindings", "no"},
      {"input-vo-keyboard", "no"},
      {"load-unsafe-playlists", "no"},
      {"stream-lavf-o", "protocol_whitelist=[http,https,tls,tcp,crypto]"},
      {"demuxer-lavf-o", "protocol_whitelist=[http,https,tls,tcp,crypto]"},
      {"idle", "yes"},
      {"keep-open", "yes"},
      {"pause", "yes"},
      {"cache", "auto"},
      {"cache-pause", "yes"},
      {"cache-pause-wait", "1"},
      {"audio-display", "no"},
      {"vo", settings.videoOutput ? "libmpv" : "null"},
      {"ao", settings.audioOutput ? "pulse,alsa,null" : "null"},
      {"terminal", "no"},
  };
  // Options go in before initialize, since some of them, such as "config", have no effect
  // afterwards.
  for (auto [name, value] : options) mpv::lib().set_option_string(h, name, value);
  if (mpv::lib().initialize(h) < 0) return fnd::failure(1, "the media engine cannot start");

  // The waker must exist before the callbacks are registered, because the core may call them at
  // once from its own thread. It holds the engine weakly: a strong pointer would make the engine
  // own itself and never be destroyed.
  engine->waker_ = new Waker();
  engine->waker_->engine = engine;
  mpv::lib().observe_property(h, kPausedForCache, "paused-for-cache", MPV_FORMAT_FLAG);
  mpv::lib().observe_property(h, kEofReached, "eof-reached", MPV_FORMAT_FLAG);
  mpv::lib().observe_property(h, kCacheState, "demuxer-cache-state", MPV_FORMAT_NODE);
  mpv::lib().set_wakeup_callback(h, &Engine::wakeUp, engine->waker_);

  // Captures the bare handle, not the engine, so the observer must be gone before the core is
  // destroyed. A volume of 0.5 becomes 50 percent; libmpv copies the value, so passing the address
  // of a local is fine.
  auto applyVolume = [h](float volume) {
    double percent = volume * 100.0;
    mpv::lib().set_property_async(h, 0, "volume", MPV_FORMAT_DOUBLE, &percent);
  };
  applyVolume(AudioSession::shared().outputVolume());
  engine->volumeToken_ = AudioSession::shared().addVolumeObserver(applyVolume);

  if (settings.videoOutput) {
    mpv_render_param params[] = {{MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_SW)},
                                 {MPV_RENDER_PARAM_INVALID, nullptr}};
    // Without a render context the engine still plays sound: the video output becomes "null", and
    // the null render_ makes renderFrame() return early.
    if (mpv::lib().render_context_create(&engine->render_, h, params) >= 0) {
      mpv::lib().render_context_set_update_callback(engine->render_, &Engine::frameReady, engine->waker_);
    } else {
      engine->render_ = nullptr;
      mpv::lib().set_property_string(h, "vo", "null");
    }
  }
  return engine;
}

// The order matters. The volume observer goes first because it uses the handle, the render context
// must be freed before its core, and the waker goes last because core threads may touch it until
// both callbacks are cleared.
Engine::~Engine() {
  volumeToken_.reset();
  for (auto& [id, observer] : timeObservers_) observer.timer->invalidate();
  if (render_) {
    mpv::lib().render_context_set_update_callback(render_, nullptr, nullptr);
    mpv::lib().render_context_free(render_);
  }
  if (mpv_) {
    mpv::lib().set_wakeup_callback(mpv_, nullptr, nullptr);
    mpv::lib().terminate_destroy(mpv_);
  }
  delete waker_;
}

// On a thread of the core: hand over to the main queue, once per batch.
void Engine::wakeUp(void* context) {
  auto* waker = static_cast<Waker*>(context);
  // The first wake-up sets the flag and posts; later ones return here until drain() clears it.
  // Three wake-ups before the main queue gets its turn therefore cost one task.
  if (waker->events.exchange(true)) return;
  // The task carries a weak pointer and not the waker, which may be deleted before the task runs.
  std::weak_ptr<Engine> weak = waker->engine;
  fnd::RunLoop::main().post([weak] {
    if (auto engine = weak.lock()) engine->drain();
  });
}

// Works like wakeUp() with a flag of its own. Drawing is posted because libmpv forbids calling its
// functions from inside this callback.
void Engine::frameReady(void* context) {
  auto* waker = static_cast<Waker*>(context);
  if (waker->frames.exchange(true)) return;
  std::weak_ptr<Engine> weak = waker->engine;
  fnd::RunLoop::main().post([weak] {
    if (auto engine = weak.lock()) engine->renderFrame();
  });
}

void Engine::drain() {
  // Cleared before the queue is read: an event arriving during the loop then posts another drain.
  // Clearing it afterwards could lose that wake-up and leave the event waiting.
  waker_->events = false;
  // Reports made inside the loop can run code that drops the last outside owner; this reference
  // keeps the members valid until the loop ends.
  auto alive = shared_from_this();
  while (mpv_) {
    // A timeout of 0 returns at once instead of blocking the main thread. The event's data lasts
    // only until the next wait_event, so handle() must finish with it here.
    mpv_event* event = mpv::lib().wait_event(mpv_, 0);
    if (!event || event->event_id == MPV_EVENT_NONE) break;
    handle(*event);
  }
}

void Engine::handle(const mpv_event& event) {
  switch (event.event_id) {
    case MPV_EVENT_START_FILE:
      // Recorded for every entry, also a replaced one. If load() was given entry 8 while 7 still
      // plays, current() stays false until the start of 8 comes through.
      startedId_ = static_cast<mpv_event_start_file*>(event.data)->playlist_entry_id;
      break;
    case MPV_EVENT_FILE_LOADED:
      if (current()) onFileLoaded();
      break;
    case MPV_EVENT_PLAYBACK_RESTART:
      if (current() && loaded_) onRestart();
      break;
    case MPV_EVENT_END_FILE: {
      auto* end = static_cast<mpv_event_end_file*>(event.data);
      if (!current() || end->playlist_entry_id != entryId_) break;
      if (end->reason == MPV_END_FILE_REASON_ERROR) {
        fail(mpv::lib().error_string(end->error));
      } else if (end->reason == MPV_END_FILE_REASON_REDIRECT) {
        followPlaylist(end->playlist_insert_id, end->playlist_insert_num_entries);
      } else if (end->reason == MPV_END_FILE_REASON_EOF) {
        // The end may be announced here and by "eof-reached"; onEndReached() ignores the repeat.
        if (loaded_) {
          onEndReached(true);
        } else {
          fail("no playable stream");
        }
      }
      break;
    }
    case MPV_EVENT_COMMAND_REPLY:
      // A seek the core refused (a stream that cannot seek): the position stands.
      if (event.reply_userdata == kSeekReply && event.error < 0 && current()) {
        // No playback restart follows a refused seek, so the state that onRestart() would have
        // settled, including the flag lowered by seekTo(), is put right here.
        seekRunning_ = false;
        pendingSeek_.reset();
        if (!stalled_) setLikely(true);
      }
      break;
    case MPV_EVENT_PROPERTY_CHANGE: {
      auto* property = static_cast<mpv_event_property*>(event.data);
      if (!current() || !loaded_) break;
      if (event.reply_userdata == kCacheState) {
        // A property that is unavailable arrives with another format and no data, so the format is
        // tested before the cast.
        if (property->format == MPV_FORMAT_NODE) onCacheState(*static_cast<mpv_node*>(property->data));
      } else if (property->format == MPV_FORMAT_FLAG) {
        bool on = *static_cast<int*>(property->data) != 0;
        if (event.reply_userdata == kPausedForCache) onPausedForCache(on);
        if (event.reply_userdata == kEofReached) onEndReached(on);
      }
      break;
    }
    default:
      break;
  }
}

// Clearing live_ first makes current() false, so events of the old item are ignored from here on.
// rate_ is kept: an item loaded while the player is playing starts by itself.
void Engine::load(const ItemRef& item) {
  live_ = false;
  if (item_ && !item) {
    const char* stop[] = {"stop", nullptr};
    mpv::lib().command_async(mpv_, 0, stop);
  }
  item_ = item;
  loaded_ = network_ = atEnd_ = stalled_ = likely_ = seekRunning_ = false;
  bufferEmpty_ = true;
  redirects_ = 0;
  pendingSeek_.reset();
  if (!item_) return;
  // Engine and item both keep the number, and each report carries it, so a report can be matched
  // to the load it belongs to.
  epoch_ = ++gEpochs;
  item_->epoch_ = epoch_;
  item_->engine_ = weak_from_this();

  auto target = checkPlayableUrl(item_->url(), Player::settings().allowedFolder);
  if (!target) {
    // The old item must not go on playing behind the refused one.
    const char* stop[] = {"stop", nullptr};
    mpv::lib().command_async(mpv_, 0, stop);
    item_->reportStatus(epoch_, ItemStatus::Failed, Time::invalid(), target.error());
    return;
  }
  network_ = target->rfind("http", 0) == 0;
  mpv::lib().set_property_string(mpv_, "pause", rate_ == 0 ? "yes" : "no");
  // A local file opens no other file: no references followed, and only the container reader,
  // never a playlist or edit-list one. A stream may follow its references (HLS segments).
  mpv::lib().set_property_string(mpv_, "access-references", network_ ? "yes" : "no");
  mpv::lib().set_property_string(mpv_, "demuxer", network_ ? "" : "lavf");
  const char* command[] = {"loadfile", target->c_str(), "replace", nullptr};
  mpv_node result{};
  // Uses the blocking form because the entry id is needed from the reply before any event of the
  // new item is handled.
  if (mpv::lib().command_ret(mpv_, command, &result) < 0) {
    item_->reportStatus(epoch_, ItemStatus::Failed, Time::invalid(),
                        fnd::failure(1, "the engine refused the item"));
    return;
  }
  // Events of this item carry its playlist entry; anything before its start is the old one's.
  entryId_ = static_cast<std::int64_t>(number(mapValue(result, "playlist_entry_id")));
  mpv::lib().free_node_contents(&result);
  // Set last, once entryId_ is known. The failure returns above leave it false, so no event can
  // act on a refused item.
  live_ = true;
}

// The address answered with a playlist, whose entries the core put in its place. The item goes
// on as its first entry when that is an http or https address; the other entries are dropped, so
// the item still ends where its stream does. Anything else fails the item.
void Engine::followPlaylist(std::int64_t firstId, int count) {
  // The count is tested first, so an empty playlist uses up no redirect. Four playlists in a row
  // are followed; the fifth fails the item.
  if (count <= 0 || ++redirects_ > kMaxRedirects) {
    fail(count <= 0 ? "the playlist names no stream" : "too many playlists in a row");
    return;
  }
  mpv_node playlist{};
  if (mpv::lib().get_property(mpv_, "playlist", MPV_FORMAT_NODE, &playlist) < 0) {
    fail("the playlist cannot be read");
    return;
  }
  std::string first;
  std::vector<int> dropped;  // indexes of the other inserted entries
  if (playlist.format == MPV_FORMAT_NODE_ARRAY) {
    for (int i = 0; i < playlist.u.list->num; ++i) {
      const mpv_node& entry = playlist.u.list->values[i];
      const auto id = static_cast<std::int64_t>(number(mapValue(entry, "id")));
      const mpv_node* name = mapValue(entry, "filename");
      if (id == firstId && name && name->format == MPV_FORMAT_STRING) first = name->u.string;
      // With firstId 12 and count 3, the entries with ids 13 and 14 are dropped. Positions are
      // stored, not ids, because "playlist-remove" takes an index.
      if (id > firstId && id < firstId + count) dropped.push_back(i);
    }
  }
  mpv::lib().free_node_contents(&playlist);
  auto target = checkPlayableUrl(first, {});
  if (!target || target->rfind("http", 0) != 0) {
    fail("the playlist names no http or https stream");
    return;
  }
  // Goes from the highest index down, since each removal shifts the later entries. Removing 2
  // before 3 would move the entry at 3 to 2, and the second call would miss it.
  for (auto it = dropped.rbegin(); it != dropped.rend(); ++it) {
    std::string index = std::to_string(*it);
    const char* remove[] = {"playlist-remove", index.c_str(), nullptr};
    mpv::lib().command(mpv_, remove);
  }
  // startedId_ still names the playlist's own entry, so current() is false until the core starts
  // this one.
  entryId_ = firstId;
}

void Engine::onFileLoaded() {
  // Opens the way for property events, currentTime() and the time observers, which all ignore the
  // item until now.
  loaded_ = true;
  double seconds = 0;
  Time duration = Time::indefiniteTime();
  // A live playlist (no end mark) cannot be sought; the core's duration is then only what
  // it has buffered so far.
  int seekable = 1;
  char* format = mpv::lib().get_property_string(mpv_, "file-format");
  // If "seekable" cannot be read the item is not taken as live, as the variable starts at 1 and a
  // failed read ends the test.
  bool live = format && std::strstr(format, "hls") &&
              mpv::lib().get_property(mpv_, "seekable", MPV_FORMAT_FLAG, &seekable) >= 0 && !seekable;
  mpv::lib().free(format);
  if (!live && mpv::lib().get_property(mpv_, "duration", MPV_FORMAT_DOUBLE, &seconds) >= 0 && seconds > 0)
    duration = Time::seconds(seconds);
  item_->reportStatus(epoch_, ItemStatus::ReadyToPlay, duration);
  // A local file counts as loaded from start to end; a network item gets its ranges from
  // onCacheState().
  if (!network_ && duration.isNumeric()) item_->reportLoaded(epoch_, {{Time::zero(), duration}});
}

void Engine::onRestart() {
  seekRunning_ = false;
  // Seeks asked for before loading or during another seek end up here. After seekTo(10),
  // seekTo(20) and seekTo(30) in quick succession, 10 runs, 20 is overwritten and 30 is issued
  // now. Flags and observers wait for that last one to land.
  if (pendingSeek_) {
    double target = *pendingSeek_;
    pendingSeek_.reset();
    issueSeek(target);
    return;
  }
  // During a stall the flags stay as they are; onPausedForCache(false) raises them when data is
  // back.
  if (!stalled_) {
    setBufferEmpty(false);
    setLikely(true);
  }
  fireTimeObservers();
}

void Engine::onPausedForCache(bool paused) {
  if (paused && !stalled_) {
    stalled_ = true;
    setLikely(false);
    setBufferEmpty(true);
    if (rate_ != 0) {
      // A stall stops playback for good; the owner decides when to go on.
      rate_ = 0;
      // The core would resume by itself once its cache refills; the explicit pause holds it until
      // play() is called.
      setPaused(true);
      fireTimeObservers();
    }
  } else if (!paused && stalled_) {
    stalled_ = false;
    // With a seek under way the flags are left to onRestart(), which runs when it lands.
    if (!seekRunning_) {
      setBufferEmpty(false);
      setLikely(true);
    }
  }
}

void Engine::onEndReached(bool atEnd) {
  if (atEnd == atEnd_) return;
  // Checked before atEnd_ changes, so a stream that was cut off fails and is not reported as
  // ended.
  if (atEnd && endedEarly()) {
    fail("the stream stopped before its end");
    return;
  }
  atEnd_ = atEnd;
  if (!atEnd) return;
  // The rate drops before reportEnd(), so code reacting to the end already sees a stopped player
  // and can seek and play again.
  if (rate_ != 0) {
    rate_ = 0;
    setPaused(true);
    fireTimeObservers();
  }
  item_->reportEnd(epoch_);
}

void Engine::onCacheState(const mpv_node& node) {
  if (!network_) return;
  std::vector<TimeRange> ranges;
  if (const mpv_node* list = mapValue(node, "seekable-ranges");
      list && list->format == MPV_FORMAT_NODE_ARRAY) {
    for (int i = 0; i < list->u.list->num; ++i) {
      const mpv_node& range = list->u.list->values[i];
      double start = number(mapValue(range, "start")), end = number(mapValue(range, "end"));
      // A range from 12 to 30 becomes start 12, duration 18. A missing "end" reads as 0, so such a
      // range is skipped.
      if (end > start) ranges.push_back({Time::seconds(start), Time::seconds(end - start)});
    }
  }
  item_->reportLoaded(epoch_, std::move(ranges));
}

// The input ran out well before the duration the item announced: the transfer was cut (the
// server went away, a file was cut short), which is not the end of the programme.
bool Engine::endedEarly() const {
  const Time duration = item_->duration();
  if (!duration.isNumeric()) return false;
  const double total = duration.toSeconds(), at = currentTime().toSeconds();
  // The allowance is 1.5 seconds up to a duration of 75 and 2 percent beyond. For 100 seconds it
  // is 2: stopping at 97 is early, stopping at 98.5 is a normal end.
  return total - at > std::max(kEndTolerance, total * 0.02);
}

void Engine::fail(const std::string& why) {
  // Cleared before the report and the stop, so the end event that "stop" causes is ignored and
  // cannot report again.
  live_ = false;
  item_->reportStatus(epoch_, ItemStatus::Failed, Time::invalid(), fnd::failure(1, why));
  const char* stop[] = {"stop", nullptr};
  mpv::lib().command_async(mpv_, 0, stop);
}

void Engine::play() {
  // At the end there is nothing to play until a seek moves away from it.
  if (rate_ != 0 || (atEnd_ && current())) return;
  // Set even when no item is loaded; load() reads it to choose the starting pause state.
  rate_ = 1;
  setPaused(false);
  fireTimeObservers();
}

void Engine::pause() {
  if (rate_ == 0) return;
  rate_ = 0;
  setPaused(true);
  fireTimeObservers();
}

// Touches only the core; callers change rate_ themselves first.
void Engine::setPaused(bool paused) {
  int flag = paused ? 1 : 0;
  mpv::lib().set_property_async(mpv_, 0, "pause", MPV_FORMAT_FLAG, &flag);
}

void Engine::seekTo(double seconds) {
  if (!current()) return;
  // Cleared at once, not when the seek lands, so play() works right after seekTo().
  atEnd_ = false;
  setLikely(false);
  if (seekRunning_ || !loaded_) {
    pendingSeek_ = seconds;  // the last target wins
    return;
  }
  issueSeek(seconds);
}

void Engine::issueSeek(double seconds) {
  seekRunning_ = true;
  // Negative targets become 0: -3 is sent as "0.000000". The exact mode lands on the requested
  // time and not on a nearby keyframe.
  std::string target = std::to_string(std::max(0.0, seconds));
  const char* command[] = {"seek", target.c_str(), "absolute+exact", nullptr};
  // Covers a command that could not even be queued, for which no reply will come. One refused
  // later is handled in handle().
  if (mpv::lib().command_async(mpv_, kSeekReply, command) < 0) {
    seekRunning_ = false;
    if (!stalled_) setLikely(true);
  }
}

void Engine::setLikely(bool likely) {
  // Reports changes only. load() resets the stored value without a report, so the first change of
  // a new item gets through.
  if (likely_ == likely || !item_) return;
  likely_ = likely;
  item_->reportFlag(epoch_, ItemKey::PlaybackLikelyToKeepUp, likely);
}

void Engine::setBufferEmpty(bool empty) {
  if (bufferEmpty_ == empty || !item_) return;
  bufferEmpty_ = empty;
  item_->reportFlag(epoch_, ItemKey::PlaybackBufferEmpty, empty);
}

Time Engine::currentTime() const {
  double seconds = 0;
  // Gives zero, not an invalid time, until the item is loaded, so callers can do arithmetic on the
  // result.
  if (!current() || !loaded_ || mpv::lib().get_property(mpv_, "time-pos", MPV_FORMAT_DOUBLE, &seconds) < 0)
    return Time::zero();
  return Time::seconds(std::max(0.0, seconds));
}

fnd::Result<TimeObserverHandle> Engine::addTimeObserver(Time interval, std::function<void(Time)> block) {
  double seconds = interval.toSeconds();
  // Written as a negation so that NaN is refused as well.
  if (!interval.isNumeric() || !(seconds > 0))
    return fnd::failure(1, "the time observer's interval is not a positive time");
  if (!block) return fnd::failure(1, "the time observer has no block");
  // An interval of 0.005 seconds runs at 0.020.
  seconds = std::max(seconds, kMinimumInterval);
  std::uint64_t id = nextObserver_++;
  std::weak_ptr<Engine> weak = weak_from_this();
  // The timer knows the observer by id, and the map owns the block. A tick after removal finds no
  // entry and does nothing.
  auto timer = fnd::RunLoop::main().schedule(
      seconds, true,
      [weak, id] {
        auto self = weak.lock();
        // The timer keeps ticking while paused but calls nothing; fireTimeObservers() reports the
        // changes of rate and position in between.
        if (!self || self->rate_ == 0 || !self->loaded_) return;
        auto it = self->timeObservers_.find(id);
        if (it != self->timeObservers_.end()) {
          auto block = it->second.block;  // the block may remove its own observer
          block(self->currentTime());
        }
      },
      fnd::TimerMode::Common);
  timeObservers_.emplace(id, TimeObserver{std::move(block), timer});
  return TimeObserverHandle{id};
}

void Engine::removeTimeObserver(TimeObserverHandle handle) {
  auto it = timeObservers_.find(handle.id);
  if (it == timeObservers_.end()) return;
  it->second.timer->invalidate();
  timeObservers_.erase(it);
}

// Once on a later turn: after a seek lands and after the rate changes.
void Engine::fireTimeObservers() {
  if (timeObservers_.empty()) return;
  std::weak_ptr<Engine> weak = weak_from_this();
  fnd::RunLoop::main().post([weak] {
    auto self = weak.lock();
    if (!self || !self->loaded_) return;
    // Ids are copied first because a block may add or remove observers, which could invalidate an
    // iterator into the map. Those removed meanwhile are skipped, and the rest get the same time.
    std::vector<std::uint64_t> ids;
    for (auto& [id, observer] : self->timeObservers_) ids.push_back(id);
    Time now = self->currentTime();
    for (auto id : ids) {
      auto it = self->timeObservers_.find(id);
      if (it == self->timeObservers_.end()) continue;
      auto block = it->second.block;
      block(now);
    }
  });
}

ObserverToken Engine::addFrameObserver(std::function<void()> observer) {
  std::uint64_t id = nextObserver_++;
  frameObservers_.emplace(id, std::move(observer));
  std::weak_ptr<Engine> weak = weak_from_this();
  // Holds the engine weakly, so the token may outlive it.
  return ObserverToken([weak, id] {
    if (auto self = weak.lock()) self->frameObservers_.erase(id);
  });
}

void Engine::renderFrame() {
  // Cleared before drawing, for the same reason as in drain(): a frame announced meanwhile must
  // post again.
  waker_->frames = false;
  if (!render_ || !(mpv::lib().render_context_update(render_) & MPV_RENDER_UPDATE_FRAME)) return;
  std::int64_t w = 0, h = 0;
  if (mpv::lib().get_property(mpv_, "dwidth", MPV_FORMAT_INT64, &w) < 0 ||
      mpv::lib().get_property(mpv_, "dheight", MPV_FORMAT_INT64, &h) < 0 || w <= 0 || h <= 0)
    return;
  if (w > kMaxFrameWidth) {
    // The height is scaled while w still has its old value: 1920 by 1080 becomes 640 by 360. A
    // very flat picture, 4000 by 5, would round to 0 and is held at 1.
    h = std::max<std::int64_t>(1, h * kMaxFrameWidth / w);
    w = kMaxFrameWidth;
  }
  int size[2] = {static_cast<int>(w), static_cast<int>(h)};
  // Four bytes per pixel: 640 by 360 gives rows of 2560 bytes and a buffer of 921600.
  std::size_t stride = static_cast<std::size_t>(w) * 4;
  std::vector<std::uint8_t> pixels(stride * static_cast<std::size_t>(h));
  mpv_render_param params[] = {{MPV_RENDER_PARAM_SW_SIZE, size},
                               {MPV_RENDER_PARAM_SW_FORMAT, const_cast<char*>("rgb0")},
                               {MPV_RENDER_PARAM_SW_STRIDE, &stride},
                               {MPV_RENDER_PARAM_SW_POINTER, pixels.data()},
                               {MPV_RENDER_PARAM_INVALID, nullptr}};
  if (mpv::lib().render_context_render(render_, params) < 0) return;
  // The fourth byte of "rgb0" is padding, so it is filled in as opaque alpha.
  for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  frame_ = ui::Image::fromPixels(size[0], size[1], std::move(pixels));
  // Loops over a copy, since an observer may drop its own or another's token; the lookup skips
  // those already removed.
  auto observers = frameObservers_;
  for (auto& [id, observer] : observers) {
    if (frameObservers_.count(id)) observer();
  }
}

}  // namespace media
