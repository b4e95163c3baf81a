#pragma once

#include <cstdint>
#include <string>

#include "platform/GameOS.h"
#include "platform/PlatformEvents.h"
#include "platform/WindowArguments.h"

struct SDL_Window;

// The game's single window on SDL2: resizable, centred, HiDPI-aware, at the configured size unless
// the usable desktop is smaller (then scaled down to fit); full screen covers the desktop without a
// mode switch. The renderer scales the game's pixels to whatever size the window has. Input events
// are kept out of the event queue because input is polled. Losing focus, or a gamepad, pauses a
// running level. What the game must hear goes to the events it is given (not owned; they outlive
// the window).
class SdlOS : public GameOS {
 public:
  SdlOS(const WindowArguments& arguments, bool fullscreen, const std::wstring& title, int32_t width,
        int32_t height, PlatformEvents& events);
  ~SdlOS() override;
  SdlOS(const SdlOS&) = delete;
  SdlOS& operator=(const SdlOS&) = delete;

  // A window size in screen pixels.
  struct WindowSize {
    int32_t width = 0;
    int32_t height = 0;
  };

  void processOSMessages() override;
  bool hasWindow() const override { return window != nullptr; }
  void toggleFullscreen() override;
  // The configured size when it fits the room (the usable desktop less the window's frame);
  // otherwise scaled down with its aspect ratio kept. A room of no size leaves the configured size.
  static WindowSize fitWindow(WindowSize configured, WindowSize usable);
  // The usable desktop, and the frame the window manager puts round a window; screen pixels.
  struct Desktop {
    int32_t x = 0, y = 0, width = 0, height = 0;
  };
  struct Frame {
    int32_t top = 0, left = 0, bottom = 0, right = 0;
  };
  struct WindowPlace {
    int32_t x = 0, y = 0;  // the window's inside, its frame round it
    WindowSize size;
  };
  // The window fitted with its frame inside the usable desktop, and centred there.
  static WindowPlace placeWindow(WindowSize configured, Desktop usable, Frame frame);
  // Fits the window and the frame the window manager puts round it inside the usable desktop, and
  // centres them there. Called once the renderer exists: SDL may make the window anew for it.
  void fitWithFrame();
  // The frame round the new window once the window manager has put it there (a moment after the
  // window shows); none when there is no window manager or the platform cannot tell.
  static Frame waitForFrame(SDL_Window* window);
  void shutdown() override;
  // Shows the image as the window's icon (taskbar, window list). An image that will not load
  // leaves the platform's icon, with one line on stderr naming the file.
  void setWindowIcon(const std::string& imageFile);

  // The folder of the running executable, ending in a slash; empty when the platform cannot tell.
  static std::string executableFolder();
  // The user's own writable folder for the application (under XDG_DATA_HOME), made when missing;
  // empty when there is none.
  static std::string userDataFolder(const std::string& application);

  SDL_Window* getWindowHandle() const { return window; }
  const std::wstring& getTitle() const { return title; }

 private:
  PlatformEvents& events;
  SDL_Window* window = nullptr;  // owned; destroyed with the service
  std::wstring title;
  WindowSize configured;  // the size the configuration asks for, screen pixels
};
