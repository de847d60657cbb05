/*
 * Converts between the machine's clock, zoneless local date-times and their fixed-width text. The
 * writer and the parser share one layout, so a text that parses is written back unchanged.
 */
#include "shell/date_text.h"

#include <fmt/format.h>

#include <ctime>

namespace bg {

using namespace std::chrono;

LocalDateTime minDateTime() { return local_days{year{1} / January / 1}; }

LocalDateTime localNow() {
  std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  // tm_year counts from 1900 and tm_mon from 0: 126 and 11 give December 2026.
  local_days day{year{t.tm_year + 1900} / month(unsigned(t.tm_mon + 1)) / unsigned(t.tm_mday)};
  int second = t.tm_sec > 59 ? 59 : t.tm_sec;  // a leap second reads as the one before it
  return day + hours{t.tm_hour} + minutes{t.tm_min} + seconds{second};
}

std::string dateTimeText(LocalDateTime t) {
  // floor, unlike a cast that truncates toward zero, keeps the time of day non-negative for dates
  // before 1970.
  local_days day = floor<days>(t);
  year_month_day ymd{day};
  hh_mm_ss time{t - day};
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", int(ymd.year()), unsigned(ymd.month()),
                     unsigned(ymd.day()), time.hours().count(), time.minutes().count(), time.seconds().count());
}

std::optional<LocalDateTime> parseDateTimeText(std::string_view text) {
  static constexpr std::string_view kShape = "dddd-dd-dd dd:dd:dd";
  if (text.size() != kShape.size()) return std::nullopt;
  for (std::size_t i = 0; i < kShape.size(); ++i) {
    bool digit = text[i] >= '0' && text[i] <= '9';
    // This check must come before number(), which subtracts '0' without looking at the character.
    if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return std::nullopt;
  }
  auto number = [&](std::size_t at, std::size_t width) {
    int n = 0;
    for (std::size_t i = at; i < at + width; ++i) n = n * 10 + (text[i] - '0');
    return n;
  };
  year_month_day ymd{year{number(0, 4)}, month(unsigned(number(5, 2))), day(unsigned(number(8, 2)))};
  int h = number(11, 2), m = number(14, 2), s = number(17, 2);
  // ok() rejects dates such as 2026-02-30 but accepts year 0, which therefore needs its own test.
  if (int(ymd.year()) < 1 || !ymd.ok() || h > 23 || m > 59 || s > 59) return std::nullopt;
  return local_days{ymd} + hours{h} + minutes{m} + seconds{s};
}

}  // namespace bg
