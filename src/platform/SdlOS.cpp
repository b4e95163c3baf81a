#include "platform/SdlOS.h"

#include <SDL.h>

#include <algorithm>

#include "data/Log.h"
#include "platform/SdlImageFile.h"
#include "data/WideText.h"

namespace {
// Input is polled every frame; a burst of these must never delay a close request. The presses
// (key and button downs, a trigger's pull) are not among them: they are the input service's, which
// notes each as SDL sends it and keeps it out of the queue. Ignored here, SDL would never send them,
// and a press released before the next poll would be lost whenever the input service was made
// before the window.
constexpr Uint32 polledEventTypes[] = {
    SDL_KEYUP,         SDL_TEXTEDITING,  SDL_TEXTINPUT,    SDL_KEYMAPCHANGED, SDL_MOUSEMOTION,
    SDL_MOUSEBUTTONUP, SDL_MOUSEWHEEL,   SDL_JOYAXISMOTION, SDL_JOYBALLMOTION, SDL_JOYHATMOTION,
    SDL_JOYBUTTONDOWN, SDL_JOYBUTTONUP,  SDL_CONTROLLERBUTTONUP,
};

// SDL falls back to a driver that shows nothing when there is no display (DISPLAY unset, say): a
// game nobody can see would run until killed. Those drivers serve only when SDL_VIDEODRIVER names
// them (the tests, a headless run); the variable may list several drivers, separated by commas.
bool showsNothingUnasked(const char* driver) {
  if (!driver || (SDL_strcasecmp(driver, "offscreen") != 0 && SDL_strcasecmp(driver, "dummy") != 0)) return false;
  const char* requested = SDL_getenv("SDL_VIDEODRIVER");
  for (const char* name = requested; name && *name;) {
    const char* end = SDL_strchr(name, ',');
    const size_t length = end ? static_cast<size_t>(end - name) : SDL_strlen(name);
    if (length == SDL_strlen(driver) && SDL_strncasecmp(name, driver, length) == 0) return false;
    name = end ? end + 1 : nullptr;
  }
  return true;
}

// Takes an SDL-allocated path; null becomes empty.
std::string takePath(char* path) {
  if (!path) return {};
  std::string result(path);
  SDL_free(path);
  return result;
}
}  // namespace

SdlOS::SdlOS(const WindowArguments& arguments, bool fullscreen, const std::wstring& windowTitle,
             int32_t width, int32_t height, PlatformEvents& platformEvents)
    : events(platformEvents), title(windowTitle), configured{width, height} {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::problem("window", std::string("SDL video could not start: ") + SDL_GetError());
    return;
  }
  if (showsNothingUnasked(SDL_GetCurrentVideoDriver())) {
    Log::problem("no display", "neither DISPLAY nor WAYLAND_DISPLAY names one; start the game in a desktop "
                               "session, or under xvfb-run to play without a screen");
    return;
  }
  for (Uint32 type : polledEventTypes) SDL_EventState(type, SDL_IGNORE);
  Uint32 flags = (arguments.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN) | SDL_WINDOW_RESIZABLE |
                 SDL_WINDOW_ALLOW_HIGHDPI;
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Rect usable{0, 0, width, height};
  SDL_GetDisplayUsableBounds(0, &usable);
  const WindowSize size = fitWindow({width, height}, {usable.w, usable.h});
  window = SDL_CreateWindow(WideText::toUtf8(title).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            size.width, size.height, flags);
  if (!window) {
    Log::problem("window", std::string("could not be created: ") + SDL_GetError());
    return;
  }
  // The game draws its own cursor.
  SDL_ShowCursor(SDL_DISABLE);
}

SdlOS::WindowSize SdlOS::fitWindow(WindowSize configured, WindowSize usable) {
  if (configured.width <= usable.width && configured.height <= usable.height) return configured;
  if (usable.width <= 0 || usable.height <= 0 || configured.width <= 0 || configured.height <= 0) return configured;
  // The aspect ratio is kept: the tighter side decides.
  const double scale = std::min(static_cast<double>(usable.width) / configured.width,
                                static_cast<double>(usable.height) / configured.height);
  return {std::max<int32_t>(1, static_cast<int32_t>(configured.width * scale)),
          std::max<int32_t>(1, static_cast<int32_t>(configured.height * scale))};
}

void SdlOS::fitWithFrame() {
  if (!window || (SDL_GetWindowFlags(window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0) return;
  const Frame frame = waitForFrame(window);
  if (frame.top + frame.left + frame.bottom + frame.right == 0) return;
  SDL_Rect usable{0, 0, configured.width, configured.height};
  SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &usable);
  const WindowPlace place = placeWindow(configured, {usable.x, usable.y, usable.w, usable.h}, frame);
  SDL_SetWindowSize(window, place.size.width, place.size.height);
  SDL_SetWindowPosition(window, place.x, place.y);
}

SdlOS::WindowPlace SdlOS::placeWindow(WindowSize configured, Desktop usable, Frame frame) {
  const int32_t roomWidth = usable.width - frame.left - frame.right;
  const int32_t roomHeight = usable.height - frame.top - frame.bottom;
  const WindowSize size = fitWindow(configured, {roomWidth, roomHeight});
  return {usable.x + frame.left + std::max(0, roomWidth - size.width) / 2,
          usable.y + frame.top + std::max(0, roomHeight - size.height) / 2, size};
}

SdlOS::Frame SdlOS::waitForFrame(SDL_Window* window) {
  constexpr int ATTEMPTS = 25;  // of 10 ms: a quarter of a second at most, when no frame comes
  Frame frame;
  for (int attempt = 0; attempt < ATTEMPTS; ++attempt) {
    if (SDL_GetWindowBordersSize(window, &frame.top, &frame.left, &frame.bottom, &frame.right) != 0) return {};
    if (frame.top + frame.left + frame.bottom + frame.right > 0) return frame;
    SDL_PumpEvents();  // the window manager's word arrives as an event
    SDL_Delay(10);
  }
  return {};
}

void SdlOS::toggleFullscreen() {
  if (!window) return;
  const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

SdlOS::~SdlOS() {
  if (window) SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlOS::processOSMessages() {
  SDL_Event event;
  if (!SDL_PollEvent(&event)) return;
  switch (event.type) {
    case SDL_QUIT:
      events.shutdown();
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) events.shutdown();
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) events.pauseRunningLevel();
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      // The player may not be able to play on: as when the window loses focus.
      events.pauseRunningLevel();
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      events.reportDeviceReset();
      break;
    default:
      break;
  }
}

void SdlOS::setWindowIcon(const std::string& imageFile) {
  if (!window) return;
  std::string why;
  SDL_Surface* icon = SdlImageFile::load(imageFile, why);
  if (!icon) {
    Log::problem(imageFile, "window icon cannot be loaded: " + why);
    return;
  }
  // The window keeps its own copy.
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

std::string SdlOS::executableFolder() { return takePath(SDL_GetBasePath()); }

std::string SdlOS::userDataFolder(const std::string& application) {
  // No organisation folder: the XDG data folder holds the application's folder directly.
  return takePath(SDL_GetPrefPath("", application.c_str()));
}

void SdlOS::shutdown() {
  // The loop has already stopped; hiding the window makes the close visible at once.
  if (window) SDL_HideWindow(window);
}
