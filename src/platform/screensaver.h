#pragma once

namespace plat {

// The system's screen-saver setting, as far as this process can see and change
// it: SDL's inhibit while video is up, a setting of our own without a display.
bool ScreenSaverActive();
// Changes it for this process. The setting found before the first change is put
// back when the process ends normally, whatever path it takes out.
void SetScreenSaverActive(bool active);

}  // namespace plat
