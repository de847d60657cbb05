#pragma once
// The host of scenario runs: answers the switch queries with the script's values
// on the next frame, and with "auto" every video and rating request with "true".

#include "platform/host_activity.h"

namespace bg {

class ScriptedHost final : public HostActivity {
 public:
  int video = 1;
  int rating = 1;
  bool autoAnswers = false;

  void call(const HostCall& call, HostChannel& channel) override;
};

}  // namespace bg
