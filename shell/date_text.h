#pragma once
// Local date-times of the saved timers and their one text form, the same on
// every machine: "yyyy-MM-dd HH:mm:ss" (for example "2026-12-23 08:22:27"),
// to the second, years 0001 to 9999.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace bg {

using LocalDateTime = std::chrono::local_seconds;

// The smallest date-time: 0001-01-01 00:00:00.
LocalDateTime minDateTime();
// The wall clock of this machine's time zone, to the second.
LocalDateTime localNow();

std::string dateTimeText(LocalDateTime t);
// Exactly the form above with a real calendar date; anything else fails.
std::optional<LocalDateTime> parseDateTimeText(std::string_view text);

}  // namespace bg
