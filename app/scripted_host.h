#pragma once
// The host of scenario runs: answers the switch queries with the script's values
// on the next frame, and with "auto" every video and rating request with "true";
// a replayed session's host stays silent.

#include "platform/host_activity.h"

namespace bg {

class ScriptedHost final : public HostActivity {
 public:
  int video = 1;
  int rating = 1;
  bool autoAnswers = false;
  // Answers nothing, the switch queries neither: a recorded session's "reply"
  // lines are every answer its host gave.
  bool recorded = false;

  void call(const HostCall& call, HostChannel& channel) override;
};

}  // namespace bg
