// Writes store frames as fast as it can until it is killed. After each commit
// it prints the frame number, so whoever kills it knows which frames must be
// in the file. Every frame writes values that all derive from the frame number,
// so a frame that was only half kept shows up as a mismatch.
//
// Usage: store_crash_child PATH

#include "platform/log.h"
#include "platform/settings_store.h"

#include <fmt/format.h>
#include <unistd.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s PATH\n", argv[0]);
    return 2;
  }
  bg::Log log;
  bg::SettingsStore store(argv[1], log);
  if (store.inMemory()) return 1;
  // Long enough that the WAL passes the checkpoint threshold every few hundred
  // frames, so kills also land during background checkpoints.
  const std::string padding(1500, 'p');
  for (int frame = store.getInt("frame", 0) + 1;; ++frame) {
    store.setInt("frame", frame);
    store.setInt("triple", frame * 3);
    store.setFloat("half", float(frame) * 0.5f);
    store.setString("text", fmt::format("frame {}", frame));
    store.setString(fmt::format("pad{}", frame % 8), padding + std::to_string(frame));
    if (frame % 2)
      store.setInt("odd", frame);
    else
      store.deleteKey("odd");
    store.commitFrame();
    const std::string line = fmt::format("{}\n", frame);
    if (write(STDOUT_FILENO, line.data(), line.size()) != ssize_t(line.size())) return 1;
  }
}
