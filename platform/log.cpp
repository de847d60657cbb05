/*
 * Formats outside text for log lines and passes each line to the current sink, which writes to
 * standard error until setSink() replaces it.
 */
#include "platform/log.h"

#include <cstdio>
#include <fmt/format.h>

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
        // The lengths are passed along because a string_view need not end in a zero byte.
        std::fprintf(stderr, "%.*s: %.*s\n", int(levelName(level).size()), levelName(level).data(),
                     int(text.size()), text.data());
      }) {}

std::string quotedExcerpt(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return fmt::format("\"{}\"", text);
  // Back up over UTF-8 continuation bytes so no character is cut in two.
  std::size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  // With limit 64 and a two-byte character at bytes 63 and 64, the cut moves back to 63.
  return fmt::format("\"{}…\" ({} bytes)", text.substr(0, end), text.size());
}

void Log::setSink(Sink sink) { sink_ = std::move(sink); }

void Log::write(LogLevel level, std::string_view text) const {
  // With an empty sink, lines are dropped.
  if (sink_) sink_(level, text);
}

}  // namespace bg
