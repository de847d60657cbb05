#!/usr/bin/env bash
# ./run starts the program in the folder it was called from, with the
# arguments as given: a copy of ./run in a fake checkout whose build steps do
# nothing and whose program prints where it runs and what it got.
set -euo pipefail
run_script="$1"
fake=$(mktemp -d); caller=$(mktemp -d)
trap 'rm -rf "$fake" "$caller"' EXIT
mkdir -p "$fake/scripts" "$fake/build/release/app"
cp "$run_script" "$fake/run"
cat >"$fake/scripts/lib.sh" <<'LIB'
ensure_deps() { :; }
configure_and_build() { echo "building in $(pwd)"; }
LIB
cat >"$fake/build/release/app/ballgames" <<'PROG'
#!/usr/bin/env bash
echo "cwd=$(pwd)"
printf 'arg=%s\n' "$@"
PROG
chmod +x "$fake/run" "$fake/build/release/app/ballgames"

out=$(cd "$caller" && "$fake/run" --script my.scn --screenshot "shot one.png" 2>/dev/null)
expected="cwd=$caller
arg=--script
arg=my.scn
arg=--screenshot
arg=shot one.png"
if [ "$out" != "$expected" ]; then
  printf 'run_keeps_folder: got\n%s\nexpected\n%s\n' "$out" "$expected" >&2
  exit 1
fi
# The build itself happens in the checkout, and says so on standard error only.
err=$(cd "$caller" && "$fake/run" 2>&1 >/dev/null)
[ "$err" = "building in $fake" ] || { echo "run_keeps_folder: build step: $err" >&2; exit 1; }
echo "run_keeps_folder: ok"
