#pragma once
// Saves a framebuffer's picture as a PNG file (screenshots, the games' captures).

#include <string>

namespace bg {

// Reads the w x h pixels at (x, y) from the bottom left of framebuffer `fbo`
// (0: the window's back buffer) and writes them, opaque, top row first.
bool savePicture(unsigned fbo, int x, int y, int w, int h, const std::string& path);

}  // namespace bg
