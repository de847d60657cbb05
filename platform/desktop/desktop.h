#pragma once
// The desktop back end: what a back end gives the engine, for a desktop with
// SDL2 and OpenGL. A back end provides
//   - the frame loop in a window, drawing each frame and feeding input
//     (runWindowed, which also saves screenshots through the engine's screen);
//   - an audio output for the engine's mixer (openSdlAudio);
//   - the host the games talk to through the host channel (DesktopHost, with
//     the player's saved switches from loadDesktopState);
//   - a way to open web addresses (openInBrowser, for System's URL opener).
// The physics worlds and the user interface raycaster are the same for every
// back end. app/backends.cpp puts this one in place; a phone back end would
// provide the same list.

#include "platform/desktop/browser.h"
#include "platform/desktop/desktop_config.h"
#include "platform/desktop/desktop_host.h"
#include "platform/desktop/sdl_audio.h"
#include "platform/desktop/window.h"
