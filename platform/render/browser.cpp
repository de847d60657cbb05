#include "platform/render/browser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <csignal>

#include "platform/system.h"

extern char** environ;

namespace bg {

bool openInBrowser(const std::string& url) {
  if (!isWebAddress(url)) return false;
  // The child is not waited for: ignoring SIGCHLD lets the system reap it.
  std::signal(SIGCHLD, SIG_IGN);
  std::string program = "xdg-open";
  char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  return posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) == 0;
}

}  // namespace bg
