// View animations over time: the model takes the new values at once, the tracks kept on each
// view say where the screen shows them on the way there.
#include <algorithm>
#include <cmath>

#include "platform/foundation/Clock.hpp"
#include "platform/foundation/RunLoop.hpp"
#include "platform/ui/View.hpp"

namespace ui {

// One animate call: its timing, its completion and the properties it moves.
struct ViewAnimationGroup : std::enable_shared_from_this<ViewAnimationGroup> {
  double start = 0;  // clock seconds, after the delay
  double duration = 0;
  AnimationOptions options;
  std::function<void(bool)> completion;
  std::vector<std::pair<std::weak_ptr<View>, View::Animated>> members;
  int moving = 0;  // the properties still moving
  bool interrupted = false;
  bool begun = false;  // its block has returned and it holds its completion
  bool done = false;
  std::weak_ptr<fnd::Timer> timer;

  // The groups still running. They live here rather than in their timers, so that a group
  // whose completion holds its view is not lost in a cycle when the run loop drops its timer.
  static std::vector<std::shared_ptr<ViewAnimationGroup>>& live() {
    static std::vector<std::shared_ptr<ViewAnimationGroup>> groups;
    return groups;
  }
  static int running() { return static_cast<int>(live().size()); }

  double progress(double now) const {
    double t = duration > 0 ? (now - start) / duration : 1;
    if (t <= 0) return 0;
    if (options.autoreverse) {
      if (!options.repeat && t >= 2) return 0;
      t = std::fmod(t, 2.0);
      t = t <= 1 ? t : 2 - t;
    } else if (options.repeat) {
      t = std::fmod(t, 1.0);
    } else {
      t = std::min(t, 1.0);
    }
    return ease(t);
  }

  // The timing curves as cubic Béziers from (0,0) to (1,1).
  double ease(double t) const {
    double x1 = 0, x2 = 1;
    switch (options.curve) {
      case AnimationCurve::Linear:
        return t;
      case AnimationCurve::EaseIn:
        x1 = 0.42, x2 = 1;
        break;
      case AnimationCurve::EaseOut:
        x1 = 0, x2 = 0.58;
        break;
      case AnimationCurve::EaseInOut:
        x1 = 0.42, x2 = 0.58;
        break;
    }
    auto bezier = [](double p1, double p2, double s) {
      double r = 1 - s;
      return 3 * r * r * s * p1 + 3 * r * s * s * p2 + s * s * s;
    };
    // x(s) rises monotonically: bisect for the s that gives t.
    double lo = 0, hi = 1;
    for (int i = 0; i < 40; ++i) {
      double mid = (lo + hi) / 2;
      (bezier(x1, x2, mid) < t ? lo : hi) = mid;
    }
    return bezier(0, 1, (lo + hi) / 2);
  }

  void begin() {
    begun = true;
    live().push_back(shared_from_this());
    if (options.repeat) return;
    double total = duration * (options.autoreverse ? 2 : 1) + options.delay;
    std::weak_ptr<ViewAnimationGroup> weak = weak_from_this();
    timer = fnd::RunLoop::main().after(
        total,
        [weak] {
          if (auto self = weak.lock()) self->finish();
        },
        fnd::TimerMode::Common);
  }

  // The end of the run: every property still moving arrives.
  void finish() {
    for (auto& [weak, what] : members)
      if (auto view = weak.lock())
        std::erase_if(view->tracks_, [&, property = what](const View::Track& t) {
          return t.group.get() == this && t.what == property;
        });
    moving = 0;
    end(!interrupted, false);
  }

  // The view goes away: what it was moving ends unfinished.
  static void drop(View& view) {
    for (auto tracks = std::move(view.tracks_); auto& t : tracks) t.group->lose();
  }

  // A property was taken over by a later change, or its view went away. Inside its own block
  // (a nested animation) the group ends only once the block has returned.
  void lose() {
    interrupted = true;
    if (--moving == 0 && begun) end(false, true);
  }

  void end(bool finished, bool later) {
    if (done) return;
    done = true;
    auto self = shared_from_this();
    std::erase(live(), self);
    if (auto t = timer.lock()) t->invalidate();
    auto run = std::move(completion);
    if (!run) return;
    if (later)
      fnd::RunLoop::main().post([run, finished] { run(finished); });
    else
      run(finished);
  }
};

namespace {

struct Context {
  double duration;
  AnimationOptions options;
  std::shared_ptr<ViewAnimationGroup> group;
};

std::vector<Context>& contexts() {
  static std::vector<Context> stack;
  return stack;
}

double mix(double a, double b, double p) {
  return a + (b - a) * p;
}

Point mix(Point a, Point b, double p) {
  return {mix(a.x, b.x, p), mix(a.y, b.y, p)};
}

Rect mix(const Rect& a, const Rect& b, double p) {
  return {mix(a.origin, b.origin, p), {mix(a.width(), b.width(), p), mix(a.height(), b.height(), p)}};
}

Transform mix(const Transform& a, const Transform& b, double p) {
  return {mix(a.a, b.a, p), mix(a.b, b.b, p),   mix(a.c, b.c, p),
          mix(a.d, b.d, p), mix(a.tx, b.tx, p), mix(a.ty, b.ty, p)};
}

// No colour fades as the other colour made transparent.
std::optional<Color> mix(const std::optional<Color>& a, const std::optional<Color>& b, double p) {
  if (!a && !b) return std::nullopt;
  Color from = a ? *a : b->withAlpha(0), to = b ? *b : a->withAlpha(0);
  if (p >= 1) return b;
  Color c =
      Color::rgba(mix(from.r, to.r, p), mix(from.g, to.g, p), mix(from.b, to.b, p), mix(from.a, to.a, p));
  c.grey = from.grey && to.grey;
  c.pattern = p < 0.5 ? from.pattern : to.pattern;  // a picture cannot be blended: it changes halfway
  return c;
}

}  // namespace

Rect View::Presentation::frame() const {
  Size s = bounds.size;
  if (transform.isIdentity()) return {center.x - s.width / 2, center.y - s.height / 2, s.width, s.height};
  // The box around the transformed bounds.
  Point corners[4] = {{-s.width / 2, -s.height / 2},
                      {s.width / 2, -s.height / 2},
                      {-s.width / 2, s.height / 2},
                      {s.width / 2, s.height / 2}};
  double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
  for (Point c : corners) {
    Point t = transform.apply(c);
    minX = std::min(minX, t.x);
    maxX = std::max(maxX, t.x);
    minY = std::min(minY, t.y);
    maxY = std::max(maxY, t.y);
  }
  return {center.x + minX, center.y + minY, maxX - minX, maxY - minY};
}

View::Presentation View::presentation() const {
  Presentation p{center_, bounds_, transform_, alpha_, backgroundColor_};
  if (tracks_.empty()) return p;
  double now = fnd::Clock::nowSeconds();
  for (const Track& t : tracks_) {
    double k = t.group->progress(now);
    switch (t.what) {
      case Animated::Center:
        p.center = mix(t.from.center, center_, k);
        break;
      case Animated::Bounds:
        p.bounds = mix(t.from.bounds, bounds_, k);
        break;
      case Animated::Transform:
        p.transform = mix(t.from.transform, transform_, k);
        break;
      case Animated::Alpha:
        p.alpha = mix(t.from.alpha, alpha_, k);
        break;
      case Animated::BackgroundColor:
        p.backgroundColor = mix(t.from.backgroundColor, backgroundColor_, k);
        break;
    }
  }
  return p;
}

void dropViewAnimations(View& view) {
  ViewAnimationGroup::drop(view);
}

int View::runningAnimationCount() {
  return ViewAnimationGroup::running();
}

void View::willChange(Animated what) {
  auto it = std::find_if(tracks_.begin(), tracks_.end(), [&](const Track& t) { return t.what == what; });
  auto& stack = contexts();
  Context* context = stack.empty() || stack.back().duration <= 0 ? nullptr : &stack.back();
  if (it != tracks_.end() && context && it->group == context->group) return;  // moved twice in one block
  auto self = weak_from_this();
  bool animate = context && !self.expired();
  Presentation from;
  if (animate) from = presentation();
  if (it != tracks_.end()) {
    auto lost = it->group;
    tracks_.erase(it);
    lost->lose();
  }
  if (!animate) return;
  if (!context->group) {
    context->group = std::make_shared<ViewAnimationGroup>();
    context->group->start = fnd::Clock::nowSeconds() + context->options.delay;
    context->group->duration = context->duration;
    context->group->options = context->options;
  }
  context->group->members.emplace_back(self, what);
  ++context->group->moving;
  tracks_.push_back({what, from, context->group});
}

void View::animate(double duration, const std::function<void()>& changes,
                   std::function<void(bool)> completion) {
  animate(duration, AnimationOptions{}, changes, std::move(completion));
}

void View::animate(double duration, const AnimationOptions& options, const std::function<void()>& changes,
                   std::function<void(bool)> completion) {
  contexts().push_back({duration, options, nullptr});
  if (changes) changes();
  auto group = std::move(contexts().back().group);
  contexts().pop_back();
  if (!group) {
    if (completion) fnd::RunLoop::main().post([completion = std::move(completion)] { completion(true); });
    return;
  }
  group->completion = std::move(completion);
  group->begin();
  // Everything it moved was taken over inside the same block (a nested animation).
  if (group->moving == 0) group->end(false, true);
}

}  // namespace ui
