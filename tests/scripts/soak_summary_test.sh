#!/usr/bin/env bash
# soak_summary_test.sh SOAK FOLDER: the soak's per-game table of a fixed runs
# file (FOLDER/soak_runs.tsv: a game with runs killed and ended, one whose runs
# were all killed, one never sampled, runs of a game apart in the file) must
# be FOLDER/soak_summary.out.
set -euo pipefail
soak="$1" folder="$2"
diff -u "$folder/soak_summary.out" <("$soak" --summary "$folder/soak_runs.tsv")
# A missing file is a usage error, not an empty table.
if "$soak" --summary "$folder/no-such-runs.tsv" 2>/dev/null; then
  echo "a missing runs file was taken" >&2
  exit 1
fi
