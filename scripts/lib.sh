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
