// json_lines_check FILE: exits 1 naming the first line of FILE that a strict
// JSON parser rejects (invalid UTF-8 included), 0 when every line is JSON.
#include <nlohmann/json.hpp>

#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: json_lines_check FILE\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "json_lines_check: cannot read " << argv[1] << "\n";
    return 2;
  }
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    try {
      const nlohmann::json value = nlohmann::json::parse(line);
      (void)value;
    } catch (const nlohmann::json::parse_error& e) {
      std::cerr << "json_lines_check: line " << number << " is not JSON: " << e.what() << "\n";
      return 1;
    }
  }
  return 0;
}
