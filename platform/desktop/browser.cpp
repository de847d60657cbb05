#include "platform/desktop/browser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "platform/system.h"

extern char** environ;

namespace bg {

bool openInBrowser(const std::string& url) {
  if (!isWebAddress(url)) return false;
  std::string program = "xdg-open";
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
  // The browser's start may take a while: a waiting thread reaps it, the game goes on.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return true;
}

}  // namespace bg
