/*
 * Sends the game's calls to the host as they are made, and holds the host's answers in a queue
 * until deliver() turns them into messages to objects in the world. A call is recorded and shown
 * to the observer before the host gets it, so it is in the history even with no host set. Answers
 * go out in the order they came in.
 */
#include "platform/host_activity.h"

#include "platform/log.h"
#include "platform/world.h"

namespace bg {

std::string hostArgText(const HostArg& arg) {
  if (auto* i = std::get_if<int>(&arg)) return std::to_string(*i);
  return std::get<std::string>(arg);
}

HostChannel::HostChannel(const Log& log) : log_(log) {}
HostChannel::~HostChannel() = default;

void HostChannel::setHost(std::unique_ptr<HostActivity> host) { host_ = std::move(host); }

void HostChannel::call(std::string_view method, std::vector<HostArg> args) {
  if (calls_.size() == kCallHistory) calls_.pop_front();
  calls_.push_back({std::string(method), std::move(args)});
  // A copy: an observer or the host may call again, which can drop the entry.
  const HostCall c = calls_.back();
  if (onCall) onCall(c);
  if (host_) host_->call(c, *this);
}

void HostChannel::answer(std::string operation, std::string text, std::string object) {
  answers_.push_back({std::move(object), std::move(operation), std::move(text)});
}

void HostChannel::update(double realSeconds) {
  if (host_) host_->update(realSeconds, *this);
}

void HostChannel::deliver(World& world) {
  // Answers queued while delivering wait for the next frame.
  std::deque<HostAnswer> now;
  now.swap(answers_);
  for (const HostAnswer& a : now) {
    if (onDeliver) onDeliver(a);
    GameObject target = world.find(a.object);
    // An answer whose object isn't found is logged and dropped, not tried again; the ones after it
    // still go out.
    if (!target) {
      log_.errorf("host: no active object {} for {}({})", quotedExcerpt(a.object), quotedExcerpt(a.operation),
                  quotedExcerpt(a.text));
      continue;
    }
    target.sendMessage(a.operation, Arg{a.text});
  }
}

}  // namespace bg
