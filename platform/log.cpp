#include "platform/log.h"

#include <cstdio>

namespace bg {

std::string_view levelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

Log::Log()
    : sink_([](LogLevel level, std::string_view text) {
        std::fprintf(stderr, "%.*s: %.*s\n", int(levelName(level).size()), levelName(level).data(),
                     int(text.size()), text.data());
      }) {}

void Log::setSink(Sink sink) { sink_ = std::move(sink); }

void Log::write(LogLevel level, std::string_view text) const {
  if (sink_) sink_(level, text);
}

}  // namespace bg
