#pragma once

namespace plat {

// A moment on the machine's wall clock, in its own time zone.
struct LocalDateTime {
  int year = 0;
  int month = 0;  // 1..12
  int day = 0;    // 1..31
  int hour = 0;   // 0..23
  int minute = 0;
};

// Now, on the wall clock (save files carry the moment they were made). The
// game's timing never reads it: that runs on the backend's millisecond clock.
LocalDateTime LocalNow();

}  // namespace plat
