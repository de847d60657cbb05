#pragma once
// Saves a framebuffer's picture as a PNG file (screenshots, the games' captures).

#include <string>

namespace bg {

// Reads w x h pixels of framebuffer `fbo` and writes them, opaque, top row first.
bool savePicture(unsigned fbo, int w, int h, const std::string& path);

}  // namespace bg
