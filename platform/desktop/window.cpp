// The SDL2 window, its OpenGL context and the desktop's frame loop.
#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio.h"
#include "platform/desktop/body_smoothing.h"
#include "platform/desktop/damage.h"
#include "platform/desktop/desktop_config.h"
#include "platform/desktop/desktop_host.h"
#include "platform/desktop/framebuffer.h"
#include "platform/desktop/front_copy.h"
#include "platform/desktop/gl_renderer.h"
#include "platform/desktop/imgui_controls.h"
#include "platform/desktop/picture_file.h"
#include "platform/desktop/portrait.h"
#include "platform/desktop/sdl_keys.h"
#include "platform/desktop/window.h"
#include "platform/engine.h"
#include "platform/world_detail.h"
#include "platform/world.h"

#ifndef BG_FONT_PATH
#define BG_FONT_PATH "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
#endif

namespace bg {

namespace {

class DesktopWindow final : public Subsystem {
 public:
  DesktopWindow(Engine& engine, const WindowOptions& options) : engine_(engine), options_(options) {
    scripted_ = options.frames > 0 || !options.screenshot.empty();
    if (!scripted_) state_ = loadDesktopState(engine.log());
  }

  bool open() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      engine_.log().errorf("window: SDL cannot start video: {}", SDL_GetError());
      return false;
    }
    sdlVideo_ = true;
    // Game controllers are optional: without the subsystem the game plays on.
    sdlControllers_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!sdlControllers_) engine_.log().infof("window: no game controllers: {}", SDL_GetError());
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // see drawPicture
    int w = options_.width, h = options_.height;
    if (w <= 0 || h <= 0) {
      w = state_.width;
      h = state_.height;
    }
    if (w <= 0 || h <= 0) {
      // First start: the reference shape at most 90 % of the display's usable height.
      SDL_Rect usable{0, 0, Screen::kReferenceWidth, Screen::kReferenceHeight};
      SDL_GetDisplayUsableBounds(0, &usable);
      h = std::min(Screen::kReferenceHeight, int(usable.h * 0.9));
      w = h * Screen::kReferenceWidth / Screen::kReferenceHeight;
    }
    int x = state_.x >= 0 && !scripted_ ? state_.x : int(SDL_WINDOWPOS_CENTERED);
    int y = state_.y >= 0 && !scripted_ ? state_.y : int(SDL_WINDOWPOS_CENTERED);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
    if (state_.fullscreen && !scripted_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(std::string(System::kProductName).c_str(), x, y, w, h, flags);
    if (!window_) {
      engine_.log().errorf("window: cannot open a window: {}", SDL_GetError());
      return false;
    }
    SDL_SetWindowMinimumSize(window_, 180, 320);
    gl_ = SDL_GL_CreateContext(window_);
    if (!gl_) {
      engine_.log().errorf("window: no OpenGL 3.3 core context: {}", SDL_GetError());
      return false;
    }
    SDL_GL_MakeCurrent(window_, gl_);
    SDL_GL_SetSwapInterval(scripted_ ? 0 : 1);
    renderer_ = std::make_unique<GlRenderer>(BG_FONT_PATH, engine_.log());
    // Only what changed is drawn again and copied to the front, where that
    // is safe and pays: a software rasteriser under GLX with the copy.
    const char* full = std::getenv("BG_FULL_REDRAW");
    const bool forcedOff = options_.fullRedraw || (full && *full && std::string(full) != "0");
    partial_ = !forcedOff && softwareRasteriser() && front_.open();
    // The first frame swaps: software GL draws the first frame into a
    // buffer of its own, and its later ones (after a swap) round some blended
    // pixels a shade apart; copies start from the second.
    settling_ = 1;
    engine_.log().infof("window: {}", partial_ ? "draws what changed and copies it to the front"
                                               : "draws every frame whole and swaps");
    IMGUI_CHECKVERSION();
    imgui_ = ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;  // the desktop keeps no GUI layout file
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForOpenGL(window_, gl_);
    ImGui_ImplOpenGL3_Init("#version 330 core");
    auto controls = std::make_unique<ImGuiControls>();
    controls_ = controls.get();
    engine_.setDebugGui(std::move(controls));
    if (auto* audio = engine_.subsystem<AudioSystem>()) audio->setMuted(state_.muted);
    engine_.screen().setCaptureHandler([this](const std::string& path) {
      capturePath_ = path;
      return true;
    });
    engine_.screen().setPictureDrawn(true);
    updateViewport();
    return true;
  }

  void close() {
    engine_.screen().setCaptureHandler({});
    engine_.screen().setPictureDrawn(false);
    if (window_ && !scripted_) {
      Uint32 flags = SDL_GetWindowFlags(window_);
      state_.fullscreen = (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
      if (!state_.fullscreen) {
        SDL_GetWindowPosition(window_, &state_.x, &state_.y);
        SDL_GetWindowSize(window_, &state_.width, &state_.height);
      }
      if (auto* audio = engine_.subsystem<AudioSystem>()) state_.muted = audio->muted();
      saveDesktopState(state_, engine_.log());
    }
    if (controls_) engine_.setDebugGui(nullptr);
    controls_ = nullptr;
    if (imgui_) {
      ImGui_ImplOpenGL3_Shutdown();
      ImGui_ImplSDL2_Shutdown();
      ImGui::DestroyContext(imgui_);
      imgui_ = nullptr;
    }
    resolved_.reset();
    multisampled_.reset();
    renderer_.reset();
    if (gl_) SDL_GL_DeleteContext(gl_);
    gl_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    for (auto& [id, pad] : controllers_) SDL_GameControllerClose(pad);
    controllers_.clear();
    if (sdlControllers_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    sdlControllers_ = false;
    if (sdlVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    sdlVideo_ = false;
    // The last part of SDL to end releases what SDL keeps for the process.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
  }

  ~DesktopWindow() override { close(); }

  bool scripted() const { return scripted_; }
  std::unique_ptr<Clock> makeClock() const {
    return options_.clock ? options_.clock() : std::make_unique<RealClock>();
  }
  bool paused() const { return paused_; }
  bool captureFailed() const { return captureFailed_; }
  void requestCapture(const std::string& path) { capturePath_ = path; }

  // Returns false when the player closed the window.
  bool pumpEvents() {
    SDL_Event e;
    bool running = true;
    while (SDL_PollEvent(&e)) {
      ImGui_ImplSDL2_ProcessEvent(&e);
      if (e.type == SDL_QUIT) running = false;
      else handle(e);
    }
    return running;
  }

  void waitWhilePaused() {
    SDL_WaitEventTimeout(nullptr, 100);
  }

  void physicsStep(Engine& engine, float) override {
    if (options_.smoothMotion) smoothing_.afterStep(engine.world(), engine.time().timeAsDouble());
  }
  void sceneLoaded(Engine&) override { smoothing_.clear(); }

  void render(Engine& engine) override {
    if (!renderer_) return;
    frameStart_ = std::chrono::steady_clock::now();
    if (options_.smoothMotion) smoothing_.beforeDraw(engine.world(), engine.time().timeAsDouble());
    recordPicture(engine, nullptr);
    const bool gui = buildGui(engine);
    playPicture(gui);
    if (gui) ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    if (options_.afterPicture) options_.afterPicture(renderer_->stats());
    capture();
    present();
  }

  // The picture as it stands, dimmed under a note (while paused; the scene
  // does not change, so drawing it again shows the last frame).
  void presentPaused() {
    if (!renderer_) return;
    const Overlay note = pausedNote(words());
    recordPicture(engine_, &note);
    playPicture(false);
    present();
  }

  double lastFrameMilliseconds() const { return frameMs_; }

 private:
  DesktopHost* desktopHost() const { return dynamic_cast<DesktopHost*>(engine_.host().host()); }

  // The picture's rect in the window's back buffer (GL pixels, from the bottom left).
  DrawTarget target() const {
    return {{view_.x, window_h_ - view_.y - view_.height}, {view_.width, view_.height}};
  }

  // Records the picture (and an overlay over it); again when the glyph atlas
  // started over on the way, as the texts before then sampled the old one.
  void recordPicture(Engine& engine, const Overlay* over) {
    for (int attempt = 0; attempt < 2; ++attempt) {
      const std::uint64_t epoch = renderer_->atlasEpoch();
      renderer_->beginPicture();
      drawPicture(engine);
      if (over) renderer_->drawOverlay(*over, target());
      if (renderer_->atlasEpoch() == epoch) break;
    }
  }

  // Plays the recorded picture where it changed since the last frame (all of
  // it when presenting swaps, when something drew outside the list this frame
  // or the last, such as the developer GUI or an offscreen picture).
  void playPicture(bool gui) {
    const DisplayList& list = renderer_->displayList();
    damage_.begin(window_w_, window_h_);
    list.addTo(damage_);
    // Under the host's cards (a blended layer over the whole picture),
    // software GL was seen to round the pixels over kept pictures' pieces a
    // step apart in rects drawn again from those of the whole frame: such
    // frames are drawn whole.
    const DesktopHost* host = desktopHost();
    const bool keptUnderCard = host && !host->overlay().empty() && renderer_->stats().keptPictures > 0;
    if (!partial_ || list.offscreen() || gui || guiDrew_ || keptUnderCard) damage_.invalidate();
    damaged_ = damage_.finish();
    if (list.offscreen()) damage_.invalidate();
    guiDrew_ = gui;
    renderer_->play(damaged_);
  }

  // The scene and the host's cards straight into the window's back buffer,
  // which has no depth buffer: without one, software GL skips whatever a later
  // opaque draw covers and paints plain opaque pixels on a fast path. Meshes
  // (the one kind that needs depth) are drawn into an offscreen buffer with
  // depth, multisampled if asked, as large as the rect they may cover: the
  // world is drawn there once more with them and copied over its picture
  // without them. Cameras that draw in painter's order need no depth: their
  // meshes go straight into the window too (unless multisampled). The flat
  // layers go on top in the window.
  void drawPicture(Engine& engine) {
    DrawTarget t = target();
    renderer_->setFramebuffer(0);
    if (t.size != glm::ivec2(window_w_, window_h_))
      renderer_->clearRect({{0, 0}, {window_w_, window_h_}}, {0.05f, 0.05f, 0.07f, 1.0f});  // the bars
    glm::ivec2 lo, hi;
    const bool multisample = options_.multisample > 1;
    if ((!multisample && !GlRenderer::needsDepth(engine)) || !renderer_->meshBounds(engine, t, &smoothing_, lo, hi)) {
      renderer_->drawWorld(engine, t, &smoothing_);
    } else {
      // Meshes over most of the picture: the offscreen picture is all of it.
      glm::ivec2 size = hi - lo;
      if (float(size.x) * float(size.y) > 0.6f * float(t.size.x) * float(t.size.y)) {
        lo = glm::ivec2(0);
        hi = t.size;
        size = t.size;
      } else {
        renderer_->drawWorld(engine, t, &smoothing_, false);
      }
      if (!resolved_) resolved_ = std::make_unique<Framebuffer>(0);
      if (multisample && !multisampled_) multisampled_ = std::make_unique<Framebuffer>(options_.multisample);
      resolved_->resize(size.x, size.y);
      if (multisample) multisampled_->resize(size.x, size.y);
      const unsigned into = (multisample ? *multisampled_ : *resolved_).id();
      renderer_->setFramebuffer(into);
      if (!multisample && size != t.size && !GlRenderer::firstCameraClears(engine)) {
        // Nothing clears the picture: start from the one without meshes.
        renderer_->copy(0, into, t.origin + lo, {0, 0}, size);
      }
      // The whole picture's view, placed so that `lo` lands on the buffer's corner.
      renderer_->drawWorld(engine, {-lo, t.size}, &smoothing_);
      if (multisample) renderer_->copy(multisampled_->id(), resolved_->id(), {0, 0}, {0, 0}, size);
      renderer_->setFramebuffer(0);
      renderer_->copy(resolved_->id(), 0, {0, 0}, t.origin + lo, size);
    }
    renderer_->drawUi(engine, t);
    if (auto* host = desktopHost()) renderer_->drawOverlay(host->overlay(), t);
    renderer_->drawOverlay(notes(), t);
  }

  void updateViewport() {
    int w, h;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    window_w_ = w;
    window_h_ = h;
    view_ = fitPortrait(w, h);
    engine_.screen().setSize(view_.width, view_.height);
  }

  // Window pixels (origin top left) to screen pixels of the picture (origin bottom left).
  glm::vec2 toScreen(float x, float y) const {
    int ww, wh;
    SDL_GetWindowSize(window_, &ww, &wh);
    float sx = float(window_w_) / float(std::max(ww, 1)), sy = float(window_h_) / float(std::max(wh, 1));
    return {x * sx - float(view_.x), float(view_.height) - (y * sy - float(view_.y))};
  }

  glm::vec2 toReference(glm::vec2 screen) const {
    glm::vec2 ref(Screen::kReferenceWidth, Screen::kReferenceHeight), size(view_.width, view_.height);
    float scale = canvasScale(size, ref);
    return screen / scale - (size / scale - ref) * 0.5f;
  }

  void pointer(InputEvent::Kind kind, int id, glm::vec2 at) {
    InputEvent ev;
    ev.kind = kind;
    ev.pointerId = id;
    ev.position = at;
    engine_.input().queue(ev);
    if (options_.onInput) options_.onInput(ev);
  }

  void key(InputEvent::Kind kind, Key k) {
    InputEvent ev;
    ev.kind = kind;
    ev.key = k;
    engine_.input().queue(ev);
    if (options_.onInput) options_.onInput(ev);
  }

  // The phone's back key: an open card takes it; otherwise the bridge hears
  // GameExit. Returns whether the game sees it too.
  bool backKey() {
    if (auto* host = desktopHost(); host && host->back(engine_.host())) return false;
    engine_.host().backKey();
    return true;
  }

  void setPaused(bool paused) {
    if (scripted_ || paused == paused_) return;
    paused_ = paused;
    if (auto* audio = engine_.subsystem<AudioSystem>()) audio->setPaused(paused);
    engine_.input().reset();
    mouseDown_ = hostPress_ = false;
    if (paused && options_.onFocusLost) options_.onFocusLost();
    // The paused time does not count as a frame's length.
    if (!paused) engine_.setClock(makeClock());
  }

  void toggleFullscreen() {
    bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  }

  void toggleMute() {
    auto* audio = engine_.subsystem<AudioSystem>();
    if (!audio) return;
    audio->setMuted(!audio->muted());
    noteUntil_ = engine_.time().realtimeSinceStartup() + 1.5;
  }

  void handle(const SDL_Event& e) {
    ImGuiIO& io = ImGui::GetIO();
    switch (e.type) {
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
          updateViewport();
          // Software GL takes a window's new size for its back buffer only
          // at a swap, and a copy past the old buffer's edge is an X error:
          // frames swap until the size has stood still a while.
          settling_ = kSettleFrames;
        }
        else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) exposed();
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) setPaused(true);
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) setPaused(false);
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || paused_) break;
        if (e.button.button == SDL_BUTTON_X1) {
          backKey();
        } else if (e.button.button == SDL_BUTTON_LEFT) {
          if (auto* host = desktopHost(); host && host->modal()) hostPress_ = true;
          else if (guiHot_ && io.WantCaptureMouse) break;
          else {
            mouseDown_ = true;
            pointer(InputEvent::Kind::PointerDown, 0, toScreen(float(e.button.x), float(e.button.y)));
          }
        }
        break;
      case SDL_MOUSEMOTION:
        // The mouse moves the primary pointer's position even without a press,
        // but not in runs with a frame count: the window system's pointer (passing
        // by, or found over the window when a window above closes) comes in at
        // frames of its own timing, and such a run must repeat.
        if (e.motion.which != SDL_TOUCH_MOUSEID && !paused_ && (mouseDown_ || !scripted_))
          pointer(InputEvent::Kind::PointerMove, 0, toScreen(float(e.motion.x), float(e.motion.y)));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        if (mouseDown_) {
          mouseDown_ = false;
          pointer(InputEvent::Kind::PointerUp, 0, toScreen(float(e.button.x), float(e.button.y)));
        } else if (hostPress_) {
          hostPress_ = false;
          if (auto* host = desktopHost())
            host->tap(toReference(toScreen(float(e.button.x), float(e.button.y))), engine_.host());
        }
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        if (paused_) break;
        int ww, wh;
        SDL_GetWindowSize(window_, &ww, &wh);
        glm::vec2 at = toScreen(e.tfinger.x * float(ww), e.tfinger.y * float(wh));
        if (e.type == SDL_FINGERDOWN) {
          if (auto* host = desktopHost(); host && host->modal()) {
            host->tap(toReference(at), engine_.host());
            break;
          }
          // Touches are numbered after the mouse, from 1, in the order they land.
          int id = 1;
          while (std::any_of(fingers_.begin(), fingers_.end(), [&](auto& f) { return f.second == id; })) ++id;
          fingers_[e.tfinger.fingerId] = id;
          pointer(InputEvent::Kind::PointerDown, id, at);
        } else if (auto it = fingers_.find(e.tfinger.fingerId); it != fingers_.end()) {
          pointer(e.type == SDL_FINGERUP ? InputEvent::Kind::PointerUp : InputEvent::Kind::PointerMove, it->second, at);
          if (e.type == SDL_FINGERUP) fingers_.erase(it);
        }
        break;
      }
      case SDL_CONTROLLERAXISMOTION:
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
          // SDL's y points down; ours up. A small dead zone keeps a resting stick still.
          const float v = std::clamp(float(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
          if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stick_.x = v;
          else stick_.y = -v;
          engine_.input().setStick(glm::length(stick_) < 0.2f || paused_ ? glm::vec2(0.0f) : stick_);
        }
        break;
      case SDL_KEYDOWN: {
        if (e.key.repeat) break;
        SDL_Scancode s = e.key.keysym.scancode;
        if (s == SDL_SCANCODE_F11 || (s == SDL_SCANCODE_RETURN && (e.key.keysym.mod & KMOD_ALT))) {
          toggleFullscreen();
          break;
        }
        if (s == SDL_SCANCODE_M) toggleMute();
        if (s == SDL_SCANCODE_F1) overlay_ = !overlay_;
        if (s == SDL_SCANCODE_ESCAPE && !backKey()) break;
        if (auto k = keyOf(s)) key(InputEvent::Kind::KeyDown, *k);
        break;
      }
      case SDL_KEYUP:
        if (auto k = keyOf(e.key.keysym.scancode)) key(InputEvent::Kind::KeyUp, *k);
        break;
      // A game controller: A is Space (the games' tap), B the phone's back key.
      case SDL_CONTROLLERDEVICEADDED:
        if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
          controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        if (auto it = controllers_.find(e.cdevice.which); it != controllers_.end()) {
          SDL_GameControllerClose(it->second);
          controllers_.erase(it);
        }
        // A stick that was let go with its controller rests.
        if (controllers_.empty()) {
          stick_ = glm::vec2(0.0f);
          engine_.input().setStick(stick_);
        }
        break;
      case SDL_CONTROLLERBUTTONDOWN:
        if (paused_) break;
        if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A) key(InputEvent::Kind::KeyDown, Key::Space);
        else if (e.cbutton.button == SDL_CONTROLLER_BUTTON_B) backKey();
        break;
      case SDL_CONTROLLERBUTTONUP:
        if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A) key(InputEvent::Kind::KeyUp, Key::Space);
        break;
      default:
        break;
    }
  }

  Overlay notes() const {
    auto* audio = engine_.subsystem<AudioSystem>();
    if (!audio || engine_.time().realtimeSinceStartup() >= noteUntil_) return {};
    return soundNote(words(), audio->muted());
  }

  HostTexts words() const {
    const DesktopHost* host = desktopHost();
    return host ? host->texts() : HostTexts{};
  }

  // The front lost its picture: the next frame draws all of it and copies
  // it whole (not at once: along a resize the back buffer may not have its
  // new size yet, and a copy past its edge is an X error).
  void exposed() { damage_.invalidate(); }

  // The developer GUI's frame, drawn after the picture; whether it draws anything.
  bool buildGui(Engine& engine) {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGuiIO& io = ImGui::GetIO();
    // The GUI draws in the window's pixels, over the picture's rect.
    io.DisplaySize = {float(window_w_), float(window_h_)};
    io.DisplayFramebufferScale = {1.0f, 1.0f};
    int mx, my;
    SDL_GetMouseState(&mx, &my);
    glm::vec2 s = toScreen(float(mx), float(my));
    io.MousePos = {s.x + float(view_.x), float(view_.height) - s.y + float(view_.y)};
    ImGui::NewFrame();
    ImGui::SetNextWindowPos({float(view_.x), float(view_.y)});
    ImGui::SetNextWindowSize({float(view_.width), float(view_.height)});
    ImGui::Begin("##gui", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoMove);
    if (controls_) controls_->begin();
    worldDetail(engine.world()).runGui();
    if (controls_) controls_->end();
    guiHot_ = ImGui::IsAnyItemHovered() || ImGui::IsAnyItemActive();
    ImGui::End();
    if (overlay_) {
      ImGui::SetNextWindowPos({float(view_.x) + 8.0f, float(view_.y) + 8.0f});
      ImGui::SetNextWindowBgAlpha(0.6f);
      ImGui::Begin("##dev", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoInputs);
      const RenderStats st = renderer_->stats();
      ImGui::Text("frame %.2f ms (draw %.2f ms)", engine.time().unscaledDeltaTime() * 1000.0, frameMs_);
      ImGui::Text("scene %s", engine.scenes().activeName().c_str());
      ImGui::Text("objects %zu  time scale %.2f", engine.world().objectCount(), double(engine.time().timeScale()));
      ImGui::Text("meshes %d sprites %d particles %d ui %d", st.meshes, st.sprites, st.particles, st.uiElements);
      // Flat layers' pixels in screens' worth: a blended screen costs about a cleared one.
      const double screen = std::max(double(view_.width) * double(view_.height), 1.0);
      ImGui::Text("2D screens: opaque %.2f blended %.2f (shaded %.2f), %d draws", st.pixels.opaque / screen,
                  st.pixels.blended / screen, st.pixels.shaded / screen, st.pixels.draws);
      ImGui::Text("drawn again: %.2f screens, %d commands played of %d", st.damaged / screen, st.played, st.commands);
      ImGui::End();
    }
    ImGui::Render();
    const ImDrawData* data = ImGui::GetDrawData();
    return data && data->TotalVtxCount > 0;
  }

  void capture() {
    if (capturePath_.empty()) return;
    std::string path = std::exchange(capturePath_, {});
    DrawTarget t = target();
    if (savePicture(0, t.origin.x, t.origin.y, t.size.x, t.size.y, path)) {
      engine_.log().infof("screen: saved {}", path);
    } else {
      engine_.log().errorf("screen: cannot write {}", path);
      captureFailed_ = true;
      damage_.invalidate();
    }
  }

  void present() {
    frameMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frameStart_).count();
    if (!partial_ || settling_ > 0) {
      SDL_GL_SwapWindow(window_);
      if (settling_ > 0) {
        --settling_;
        damage_.invalidate();  // the back buffer after a swap may be a new one
      }
      return;
    }
    for (const PixelBox& r : damaged_) front_.copy(r);
  }

  Engine& engine_;
  WindowOptions options_;
  DesktopState state_;
  bool scripted_ = false;
  bool sdlVideo_ = false;
  bool sdlControllers_ = false;
  std::map<SDL_JoystickID, SDL_GameController*> controllers_;  // open controllers, closed with the window
  // The left stick of the controller moved last: the input's stick.
  glm::vec2 stick_{0.0f};
  SDL_Window* window_ = nullptr;
  SDL_GLContext gl_ = nullptr;
  ImGuiContext* imgui_ = nullptr;
  std::unique_ptr<GlRenderer> renderer_;
  BodySmoothing smoothing_;
  // The world's meshes with multisampling, and their resolved copy (made on first use).
  std::unique_ptr<Framebuffer> multisampled_;
  std::unique_ptr<Framebuffer> resolved_;
  // Presenting by copying the damaged rects to the front (else swapping).
  bool partial_ = false;
  FrontCopy front_;
  DamageGrid damage_;
  std::vector<PixelBox> damaged_;  // of the last frame played
  bool guiDrew_ = false;
  static constexpr int kSettleFrames = 10;
  int settling_ = 0;  // frames that still swap after a resize
  ImGuiControls* controls_ = nullptr;  // owned by the engine while the window is open
  PixelRect view_;
  int window_w_ = 0, window_h_ = 0;
  bool paused_ = false;
  bool mouseDown_ = false, hostPress_ = false, guiHot_ = false, overlay_ = false;
  bool captureFailed_ = false;
  std::map<SDL_FingerID, int> fingers_;
  std::string capturePath_;
  double noteUntil_ = 0.0;
  double frameMs_ = 0.0;
  std::chrono::steady_clock::time_point frameStart_;
};

}  // namespace

int runWindowed(Engine& engine, const WindowOptions& options) {
  auto owned = std::make_unique<DesktopWindow>(engine, options);
  DesktopWindow& window = *owned;
  engine.addSubsystem(std::move(owned));
  if (!window.open()) {
    window.close();
    return 1;
  }
  // Scripted runs keep the fixed clock, so their pictures repeat; players get real time.
  if (!window.scripted()) engine.setClock(window.makeClock());
  // A screenshot without a frame count is taken of the first frame.
  const int last = options.frames > 0 ? options.frames : options.screenshot.empty() ? 0 : 1;
  int frames = 0;
  while (!engine.quitRequested()) {
    if (!window.pumpEvents()) break;
    if (window.paused()) {
      window.presentPaused();
      window.waitWhilePaused();
      if (options.eachFrame) options.eachFrame(engine);
      continue;
    }
    auto start = std::chrono::steady_clock::now();
    if (last > 0 && frames + 1 == last && !options.screenshot.empty()) window.requestCapture(options.screenshot);
    engine.frame();
    ++frames;
    if (options.eachFrame) options.eachFrame(engine);
    if (last > 0 && frames >= last) break;
    if (!window.scripted()) {
      // Keep to the target rate where the swap does not wait for the display.
      int fps = engine.time().targetFrameRate() > 0 ? engine.time().targetFrameRate() : 60;
      auto due = start + std::chrono::microseconds(1000000 / fps);
      std::this_thread::sleep_until(due);
    }
  }
  bool failed = window.captureFailed();
  window.close();
  return failed ? 1 : 0;
}

}  // namespace bg
