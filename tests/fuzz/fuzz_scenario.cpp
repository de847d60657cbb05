// libFuzzer target: the scenario language. Any bytes parse to commands or to
// errors naming real lines; nothing crashes or reads out of bounds.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/scenario_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const bg::Scenario scenario = bg::parseScenario(text);
  const int lines = 1 + int(std::count(text.begin(), text.end(), '\n'));
  for (const bg::ScenarioError& e : scenario.errors)
    if (e.line < 1 || e.line > lines || e.message.empty()) std::abort();
  for (const bg::ScenarioCommand& c : scenario.commands)
    if (c.line < 1 || c.line > lines) std::abort();
  (void)bg::checksHostCalls(scenario);
  // Every line on its own, as the parser splits it.
  std::size_t from = 0;
  while (from <= text.size()) {
    std::size_t end = text.find('\n', from);
    if (end == std::string_view::npos) end = text.size();
    (void)bg::splitScenarioLine(text.substr(from, end - from));
    from = end + 1;
  }
  return 0;
}
