#pragma once
// The script lines of a recorded session, one function for each thing written
// down. Numbers are in their shortest exact form, so a replay reads back the
// very floats and doubles the session used. "at N" is the frames that had run
// when it happened: a replay does it before frame N + 1, as the window did.

#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/host_activity.h"
#include "platform/input.h"
#include "platform/settings_store.h"

namespace bg {

// Frame lengths in order: seconds, and how many frames in a row lasted them.
using FrameLengths = std::vector<std::pair<double, long long>>;

std::string exactText(double value);
std::string exactText(float value);

std::string startLine(std::string_view scene, std::uint64_t seed, bool bot);
std::string storeLine(std::string_view key, const StoreValue& value);
std::string timesLine(const FrameLengths& lengths);
std::string inputLine(long long frame, const InputEvent& event);
std::string stickLine(long long frame, glm::vec2 stick);
std::string screenLine(long long frame, int width, int height);
std::string replyLine(long long frame, const HostAnswer& answer);
std::string pauseLine(long long frame);
std::string atLine(long long frame);
// The end of a session the player quit (the exit card's Quit), not a closed window.
std::string quitLine(long long frame);

}  // namespace bg
