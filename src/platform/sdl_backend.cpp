/*
 * Turns an SDL window, renderer and event queue into the Backend interface. Present only copies a
 * frame into a staging buffer and marks it dirty; the picture reaches the window through Flush,
 * which PollEvent and WaitEvent run first. Translate turns SDL events into the backend's own and
 * drops those without a counterpart. CreateSdlBackend runs Open before handing the object out, so
 * the other methods can count on a window and a renderer.
 */
#include "platform/sdl_backend.h"

#include <SDL.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace plat {

// The scancode is tried before the key symbol, so keypad 7 gives 103 while the 7 of the main row
// gives 55. Letters come back as upper-case codes: 'a' is 97 - 97 + 65 = 65.
int VirtualKeyFromSdl(int key, int scancode) {
  // The keypad maps by position, so it answers the same with NumLock on or off.
  switch (scancode) {
    case SDL_SCANCODE_KP_0: return 96;
    case SDL_SCANCODE_KP_1: return 97;
    case SDL_SCANCODE_KP_2: return 98;
    case SDL_SCANCODE_KP_3: return 99;
    case SDL_SCANCODE_KP_4: return 100;
    case SDL_SCANCODE_KP_5: return 101;
    case SDL_SCANCODE_KP_6: return 102;
    case SDL_SCANCODE_KP_7: return 103;
    case SDL_SCANCODE_KP_8: return 104;
    case SDL_SCANCODE_KP_9: return 105;
    case SDL_SCANCODE_KP_MULTIPLY: return 106;
    case SDL_SCANCODE_KP_PLUS: return 107;
    case SDL_SCANCODE_KP_MINUS: return 109;
    case SDL_SCANCODE_KP_PERIOD: return 110;
    case SDL_SCANCODE_KP_DIVIDE: return 111;
    case SDL_SCANCODE_KP_ENTER: return 13;
    default: break;
  }
  if (key >= 'a' && key <= 'z') return key - 'a' + 'A';
  if (key >= '0' && key <= '9') return key;
  // SDL numbers F1 to F12 consecutively, so F5 gives 112 + 4 = 116.
  if (key >= SDLK_F1 && key <= SDLK_F12) return 112 + (key - SDLK_F1);
  switch (key) {
    case SDLK_BACKSPACE: return 8;
    case SDLK_TAB: return 9;
    case SDLK_RETURN: return 13;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return 16;
    case SDLK_LCTRL: case SDLK_RCTRL: return 17;
    case SDLK_LALT: case SDLK_RALT: return 18;
    case SDLK_PAUSE: return 19;
    case SDLK_ESCAPE: return 27;
    case SDLK_SPACE: return 32;
    case SDLK_PAGEUP: return 33;
    case SDLK_PAGEDOWN: return 34;
    case SDLK_END: return 35;
    case SDLK_HOME: return 36;
    case SDLK_LEFT: return 37;
    case SDLK_UP: return 38;
    case SDLK_RIGHT: return 39;
    case SDLK_DOWN: return 40;
    case SDLK_INSERT: return 45;
    case SDLK_DELETE: return 46;
    default: return 0;
  }
}

namespace {

class SdlBackend : public Backend {
 public:
  bool Open() {
    // Must be set before SDL_Init; otherwise SDL catches SIGINT and SIGTERM and turns them into
    // quit events, which Translate drops.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_JOYSTICK | SDL_INIT_TIMER) != 0) {
      std::fprintf(stderr, "cannot open the display: %s\n", SDL_GetError());
      return false;
    }
    window_ = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kClientWidth, kClientHeight, 0);
    // A failure part way simply returns: pointers not yet filled are null, and the destructor
    // releases the rest.
    if (!window_) {
      std::fprintf(stderr, "cannot create the window: %s\n", SDL_GetError());
      return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) {
      std::fprintf(stderr, "cannot create the renderer: %s\n", SDL_GetError());
      return false;
    }
    // A slot whose joystick is missing or fails to open stays null and later reads as not present.
    for (int i = 0; i < SDL_NumJoysticks() && i < 2; ++i) joysticks_[size_t(i)] = SDL_JoystickOpen(i);
    return true;
  }

  ~SdlBackend() override {
    for (auto* j : joysticks_) {
      if (j) SDL_JoystickClose(j);
    }
    // The texture belongs to the renderer and the renderer to the window, so they go in this
    // order, before SDL itself.
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_JOYSTICK | SDL_INIT_TIMER);
  }

  uint32_t Now() override { return SDL_GetTicks(); }

  bool PollEvent(Event& out) override {
    Flush();
    SDL_Event e;
    // Events that translate to nothing are passed over, so false means that the queue is empty.
    while (SDL_PollEvent(&e)) {
      if (Translate(e, out)) return true;
    }
    return false;
  }

  void WaitEvent(std::optional<uint32_t> deadline) override {
    Flush();
    if (deadline) {
      int32_t left = MsDiff(*deadline, Now());
      // With a null event SDL waits but leaves the event queued for the next PollEvent. A deadline
      // already reached does not wait at all.
      if (left > 0) SDL_WaitEventTimeout(nullptr, left);
    } else {
      SDL_WaitEvent(nullptr);
    }
  }

  void Present(const PixelView& frame) override {
    // The game presents many times a frame; the window is updated once per pump or wait.
    if (frame.width != frame_w_ || frame.height != frame_h_) {
      // A changed frame size, the first frame included, needs a new buffer and texture; otherwise
      // both are reused.
      frame_w_ = frame.width;
      frame_h_ = frame.height;
      staging_.assign(size_t(frame_w_) * frame_h_, 0);
      if (texture_) SDL_DestroyTexture(texture_);
      texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, frame_w_, frame_h_);
      SDL_RenderSetLogicalSize(renderer_, frame_w_, frame_h_);
    }
    // Rows are copied singly because the frame's stride can differ from its width, while staging
    // rows are packed: at width 640, row 2 starts at element 1280.
    for (int y = 0; y < frame.height; ++y) {
      std::memcpy(staging_.data() + size_t(y) * frame_w_, frame.pixels + size_t(y) * frame.stride,
                  size_t(frame.width) * 4);
    }
    dirty_ = true;
  }

  JoystickState Joystick(int number) override {
    JoystickState state;
    // Numbers start at 1, so joystick 1 is slot 0. Other numbers get the default state.
    if (number < 1 || number > 2) return state;
    SDL_Joystick* j = joysticks_[size_t(number - 1)];
    if (!j) return state;
    state.present = true;
    // SDL axes run from -32768 to 32767; the shift makes that 0 to 65535 with the centre at 32768.
    state.x = int(SDL_JoystickGetAxis(j, 0)) + 32768;
    state.y = int(SDL_JoystickGetAxis(j, 1)) + 32768;
    int buttons = SDL_JoystickNumButtons(j);
    // Button 0 becomes bit 0. The loop stops at 32 because a wider shift of 1u would be undefined.
    for (int b = 0; b < buttons && b < 32; ++b) {
      if (SDL_JoystickGetButton(j, b)) state.buttons |= 1u << b;
    }
    return state;
  }

  bool WindowActive() override { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0; }

  void SetFullScreen(bool on) override {
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!on) SDL_SetWindowSize(window_, kClientWidth, kClientHeight);
  }
  void SetWindowPosition(int x, int y) override { SDL_SetWindowPosition(window_, x, y); }
  void RaiseWindow() override { SDL_RaiseWindow(window_); }
  void WarpPointer(int x, int y) override {
    // Client coordinates are the renderer's logical ones; full screen scales and letterboxes them.
    int wx = x, wy = y;
    // Before the first frame there is no logical size to convert from, so the coordinates pass
    // unchanged.
    if (renderer_ && frame_w_ > 0) SDL_RenderLogicalToWindow(renderer_, float(x), float(y), &wx, &wy);
    SDL_WarpMouseInWindow(window_, wx, wy);
  }
  void SetTitle(const std::string& utf8_title) override { SDL_SetWindowTitle(window_, utf8_title.c_str()); }

 private:
  // However many frames were presented since the last flush, only the latest is uploaded and
  // shown.
  void Flush() {
    if (!dirty_ || !texture_) return;
    dirty_ = false;
    SDL_UpdateTexture(texture_, nullptr, staging_.data(), frame_w_ * 4);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    // The clear ignores the logical viewport, so it also blackens the bars around a letterboxed
    // picture.
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
  }

  bool Translate(const SDL_Event& e, Event& out) {
    out = Event{};
    out.time = Now();
    switch (e.type) {
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        out.type = e.type == SDL_KEYDOWN ? EventType::KeyDown : EventType::KeyUp;
        out.vk = VirtualKeyFromSdl(e.key.keysym.sym, e.key.keysym.scancode);
        // A key without a virtual-key code is dropped rather than reported as 0.
        return out.vk != 0;
      case SDL_MOUSEMOTION:
        out.type = EventType::MouseMove;
        // Once a logical size is set, SDL delivers mouse positions already converted to it.
        out.x = e.motion.x;
        out.y = e.motion.y;
        return true;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        out.type = e.type == SDL_MOUSEBUTTONDOWN ? EventType::MouseDown : EventType::MouseUp;
        out.x = e.button.x;
        out.y = e.button.y;
        if (e.button.button == SDL_BUTTON_LEFT) out.button = MouseButton::Left;
        else if (e.button.button == SDL_BUTTON_RIGHT) out.button = MouseButton::Right;
        else if (e.button.button == SDL_BUTTON_MIDDLE) out.button = MouseButton::Middle;
        else return false;
        return true;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_GAINED: out.type = EventType::FocusGained; return true;
          case SDL_WINDOWEVENT_FOCUS_LOST: out.type = EventType::FocusLost; return true;
          case SDL_WINDOWEVENT_CLOSE: out.type = EventType::CloseRequest; return true;
          // The window may have lost its picture, so the next Flush draws the staged frame again.
          // Before the first Present there is nothing to draw.
          case SDL_WINDOWEVENT_EXPOSED: dirty_ = !staging_.empty(); out.type = EventType::Expose; return true;
          case SDL_WINDOWEVENT_MAXIMIZED: out.type = EventType::Maximize; return true;
          case SDL_WINDOWEVENT_MINIMIZED: out.type = EventType::Minimize; return true;
          case SDL_WINDOWEVENT_RESTORED: out.type = EventType::Restore; return true;
          case SDL_WINDOWEVENT_MOVED:
            // The player dragged the window (or the game placed it): the form keeps its place.
            out.type = EventType::WindowMoved;
            out.x = e.window.data1;
            out.y = e.window.data2;
            return true;
          default: return false;
        }
      case SDL_JOYDEVICEADDED:
        // SDL also announces joysticks that were present at the start; the check for a filled slot
        // keeps Open's handles from being replaced. In this event `which` is a device index, not
        // an instance id.
        if (e.jdevice.which < 2 && !joysticks_[size_t(e.jdevice.which)]) {
          joysticks_[size_t(e.jdevice.which)] = SDL_JoystickOpen(e.jdevice.which);
        }
        return false;
      default:
        return false;  // SDL_QUIT follows a window close request we have already turned into one
    }
  }

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::array<SDL_Joystick*, 2> joysticks_{};
  // The latest frame as packed 32-bit pixels, frame_w_ * frame_h_ of them, kept after a flush for
  // repainting.
  std::vector<uint32_t> staging_;
  int frame_w_ = 0;
  int frame_h_ = 0;
  bool dirty_ = false;
};

}  // namespace

std::unique_ptr<Backend> CreateSdlBackend() {
  auto backend = std::make_unique<SdlBackend>();
  if (!backend->Open()) return nullptr;
  return backend;
}

}  // namespace plat
