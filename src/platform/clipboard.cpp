/*
 * Routes UTF-8 text to SDL's clipboard while its video subsystem is up, otherwise to one static
 * string; neither store is copied to the other.
 */
#include "platform/clipboard.h"

#include <SDL.h>

namespace plat {
namespace {

std::string& LocalClipboard() {
  static std::string text;
  return text;
}

bool VideoUp() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

}  // namespace

bool SetClipboardUtf8(std::string_view text) {
  if (!VideoUp()) {
    LocalClipboard() = std::string(text);
    return true;
  }
  const std::string copy(text);  // SDL wants a terminated string
  return SDL_SetClipboardText(copy.c_str()) == 0;
}

std::string ClipboardUtf8() {
  if (!VideoUp()) return LocalClipboard();
  // The caller owns SDL's buffer, so it is copied before SDL_free.
  char* text = SDL_GetClipboardText();
  std::string out = text ? text : "";
  SDL_free(text);
  return out;
}

}  // namespace plat
