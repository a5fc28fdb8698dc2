/*
 * Ties an SDL window, its OpenGL context and one reference on SDL's video subsystem to the life of
 * a single object. Open acquires video, window and context in that order, and a failed step
 * releases what the earlier ones took before returning null. The destructor releases the three in
 * reverse. The other methods pass straight through to SDL on the handles held, so they need no
 * checks for a missing window.
 */
#include "sdl/Window.h"

#include <SDL.h>

#include <string>

#include "engine/platform/Log.h"

namespace sdl {
namespace {

// OpenGL 3.3 core on the desktop; OpenGL ES 3.0, which is WebGL2, in the browser.
void AskForCoreContext() {
#ifdef __EMSCRIPTEN__
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
  // Checked before SDL is touched, so this return has nothing to undo. A 0x720 request ends here,
  // while 1x1 goes on.
  if (options.width < 1 || options.height < 1) {
    engine::log::Error("window of " + std::to_string(options.width) + "x" + std::to_string(options.height) +
                       " refused: both sides must be at least 1");
    return nullptr;
  }
  // SDL counts the starts of a subsystem, so this success must be matched by exactly one
  // SDL_QuitSubSystem: in a failure branch below or in the destructor.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    engine::log::Error(std::string("no window: SDL video did not start: ") + SDL_GetError());
    return nullptr;
  }
  // The attributes must be set before SDL_CreateWindow, because SDL chooses the window's pixel
  // format from them; set later they would not change this window.
  AskForCoreContext();
  Uint32 flags = SDL_WINDOW_OPENGL;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.width, options.height, flags);
  if (!window) {
    engine::log::Error(std::string("no window: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // Creating the context also makes it current on this thread, which the swap interval call below
  // relies on.
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    engine::log::Error(std::string("no OpenGL 3.3 core context: ") + SDL_GetError());
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // Some drivers (Xvfb, offscreen) cannot wait for the display; frames then simply run free.
  if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0 && options.vsync) {
    engine::log::Info("vsync is not available here; frames are not synchronised with the display");
  }
  // The constructor is private, so std::make_unique cannot reach it. From here the object owns
  // both handles.
  return std::unique_ptr<Window>(new Window(window, context));
}

// The context goes before its window, and video stops only once both are gone.
Window::~Window() {
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

engine::Vector2 Window::drawableSize() const {
  int width = 0, height = 0;
  SDL_GL_GetDrawableSize(window_, &width, &height);
  return {static_cast<float>(width), static_cast<float>(height)};
}

engine::Vector2 Window::windowSize() const {
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  return {static_cast<float>(width), static_cast<float>(height)};
}

std::uint32_t Window::id() const { return SDL_GetWindowID(window_); }

void Window::Swap() { SDL_GL_SwapWindow(window_); }

void Window::SetFullscreen(bool fullscreen) {
  // A flag of 0 means windowed. On failure the window stays in the mode it had.
  if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    engine::log::Error(std::string("the window cannot change to ") + (fullscreen ? "fullscreen" : "windowed") + " (" +
                       SDL_GetError() + ")");
  }
}

void Window::SetSize(int width, int height) { SDL_SetWindowSize(window_, width, height); }

void Window::SetVsync(bool vsync) {
  // The interval belongs to the context current on the calling thread. Only a refused request to
  // turn vsync on is logged; a refusal to turn it off passes silently.
  if (SDL_GL_SetSwapInterval(vsync ? 1 : 0) != 0 && vsync) {
    engine::log::Info("vsync is not available here; frames are not synchronised with the display");
  }
}

}  // namespace sdl
