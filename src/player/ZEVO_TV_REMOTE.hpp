#pragma once

// The TV remote-control object the remote overlay drives. How it reaches the TV is its own
// business; the overlay only sends it the five keys.
class ZEVO_TV_REMOTE {
 public:
  virtual ~ZEVO_TV_REMOTE() = default;
  virtual void playOrPauseMov() = 0;
  virtual void actionDown() = 0;
  virtual void actionUp() = 0;
  virtual void actionLeft() = 0;
  virtual void actionRight() = 0;
};
