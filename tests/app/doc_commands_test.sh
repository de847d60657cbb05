#!/usr/bin/env bash
# doc_commands_test.sh PROGRAM REPO: every "./run ..." example in README.md and
# docs/ works as written: the program takes its options and the files it
# names exist. Each runs from a scratch folder that sees the checkout's tests/
# (so paths resolve as from the top of a clone and nothing lands in it), on an
# in-memory store; a windowed one runs two frames, and only under a display.
set -uo pipefail
program=$(realpath "$1"); repo=$(realpath "$2")
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
ln -s "$repo/tests" "$work/tests"
printf 'frames 2\nexpect scene Mainmenu\n' >"$work/my.scn"
failed=0; ran=0
while IFS= read -r line; do
  # The command without its comment; "./run" alone opens the hub.
  cmd=$(sed -e 's/^ *\.\/run//' -e 's/ *#.*$//' <<<"$line")
  read -r -a args <<<"${cmd%%<*}"
  input=/dev/null
  [[ "$cmd" == *"<"* ]] && input="$work/$(sed 's/.*< *//' <<<"$cmd")"
  windowed=1
  for a in "${args[@]}"; do
    case "$a" in --help|--list-scenes|--headless|--script) windowed=0 ;; esac
  done
  extra=()
  [[ " ${args[*]} " != *" --store "* ]] && extra+=(--store :memory:)
  if [ "$windowed" = 1 ]; then
    [ -z "${DISPLAY:-}" ] && { echo "doc_commands: skipped (no display): $line"; continue; }
    [[ " ${args[*]} " != *" --frames "* ]] && extra+=(--frames 2)
  fi
  ran=$((ran + 1))
  if ! (cd "$work" && "$program" "${args[@]}" "${extra[@]}" <"$input" >"$work/out" 2>&1); then
    echo "doc_commands: FAILED: $line" >&2
    tail -n 5 "$work/out" >&2
    failed=1
  fi
done < <(grep -h '^    \./run' "$repo/README.md" "$repo"/docs/*.md)
echo "doc_commands: $ran commands ran"
[ "$ran" -gt 0 ] && exit "$failed"
exit 1
