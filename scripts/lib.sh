# Shared by ./run, ./test and scripts/bench. Sourced, not run.

# Installs the packages only when one is missing, so a second run starts at once.
ensure_deps() {
  local here
  here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
  if ! "$here/install-deps" --check >/dev/null 2>&1; then
    "$here/install-deps"
  fi
}

# BG_JOBS caps the parallel jobs (several checkouts building on one machine).
jobs_count() { echo "${BG_JOBS:-$(nproc 2>/dev/null || echo 2)}"; }

# configure_and_build DIR [cmake options...]: configures DIR once, then builds it.
configure_and_build() {
  local dir="$1"; shift
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S . -B "$dir" -G Ninja "$@"
  fi
  cmake --build "$dir" -j "$(jobs_count)"
}

# start_private_display: starts Xvfb on a free display number, waits until it
# answers and exports DISPLAY, so windowed runs see the same software GL on
# every machine. XVFB_PID holds the server (stop_private_display ends it);
# without Xvfb nothing changes.
start_private_display() {
  XVFB_PID=""
  command -v Xvfb >/dev/null || return 0
  local n tries
  for n in $(seq 90 140); do
    if [ ! -e "/tmp/.X${n}-lock" ] && [ ! -e "/tmp/.X11-unix/X${n}" ]; then
      Xvfb ":$n" -screen 0 1280x1400x24 -nolisten tcp >/dev/null 2>&1 &
      XVFB_PID=$!
      export DISPLAY=":$n"
      for tries in $(seq 50); do
        [ -e "/tmp/.X11-unix/X${n}" ] && break
        sleep 0.1
      done
      return 0
    fi
  done
}

stop_private_display() {
  if [ -n "${XVFB_PID:-}" ]; then kill "$XVFB_PID" 2>/dev/null || true; fi
}
