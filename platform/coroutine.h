#pragma once
// Timed sequences: C++20 coroutines owned by a component.
//
//   Routine Blink::run() {
//     while (true) {
//       co_await seconds(2.0f);   // scaled game time
//       close();
//       co_await nextFrame();
//       open();
//     }
//   }
//   ... startCoroutine(run());
//
// A routine runs at once up to its first wait. It ends when it returns, when it
// is stopped, or when its owner's object is destroyed or deactivated. Awaiting
// another Routine runs that one to its end first.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace bg {

struct Wait {
  enum class Kind { None, NextFrame, EndOfFrame, Seconds, RealSeconds, Child };
  Kind kind = Kind::None;
  double duration = 0.0;
};

class Routine {
 public:
  struct promise_type {
    Wait wait;
    std::coroutine_handle<promise_type> child;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  // Gives the coroutine to its new owner (the scheduler).
  Handle release() { return std::exchange(handle_, {}); }
  bool valid() const { return bool(handle_); }

  // co_await child(): the child runs to its end before the parent goes on.
  auto operator co_await() && noexcept {
    struct Awaiter {
      Handle child;
      bool await_ready() const noexcept { return !child; }
      void await_suspend(Handle parent) noexcept {
        parent.promise().wait = Wait{Wait::Kind::Child, 0.0};
        parent.promise().child = child;
      }
      void await_resume() const noexcept {}
    };
    return Awaiter{release()};
  }

 private:
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

namespace detail {
struct WaitAwaiter {
  Wait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = wait; }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Waits t seconds of scaled game time (never ends while the time scale is 0).
inline detail::WaitAwaiter seconds(double t) { return {{Wait::Kind::Seconds, t}}; }
// Waits t seconds of real time, whatever the time scale.
inline detail::WaitAwaiter realSeconds(double t) { return {{Wait::Kind::RealSeconds, t}}; }
// Goes on in the next frame, after the per-frame hooks.
inline detail::WaitAwaiter nextFrame() { return {{Wait::Kind::NextFrame, 0.0}}; }
// Goes on at the end of this frame, after drawing.
inline detail::WaitAwaiter endOfFrame() { return {{Wait::Kind::EndOfFrame, 0.0}}; }

// Identifies a started routine, to stop it.
struct RoutineId {
  std::uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
};

}  // namespace bg
