#!/usr/bin/env bash
# Runs the clang tree's fuzz targets (scripts/fuzz-build.sh) for SECONDS each,
# three at a time (the machine is shared), each in a corpus of its own that
# later long runs carry on; logs in build/fuzz/long/, a line per target at the end.
# Usage: scripts/fuzz-long.sh SECONDS [ctest -R regex]
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH=${1:?seconds per target}
REGEX=${2:-.}
PARALLEL=${PARALLEL:-3}
mkdir -p build/fuzz/long
ctest --test-dir build/fuzz --show-only=json-v1 -R "$REGEX" | python3 -c '
import json, shlex, sys
for t in json.load(sys.stdin)["tests"]:
    print(t["name"] + "\t" + " ".join(shlex.quote(a) for a in t["command"]))
' > build/fuzz/long/commands.txt
export VL_FUZZ_SECONDS=$SECONDS_EACH ALSOFT_DRIVERS=null
rc=0
while IFS=$'\t' read -r name cmd; do
  echo "$name"$'\t'"$cmd"
done < build/fuzz/long/commands.txt |
  xargs -d '\n' -P "$PARALLEL" -I{} bash -c '
    name=$(cut -f1 <<<"$1"); cmd=$(cut -f2- <<<"$1")
    if eval "$cmd" > build/fuzz/long/$name.log 2>&1; then echo "$name: clean"; else echo "$name: FAILED (build/fuzz/long/$name.log)"; fi' _ {} || rc=$?
for log in build/fuzz/long/*.log; do
  name=$(basename "$log" .log)
  runs=$(grep -o 'number_of_executed_units: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  cov=$(grep -oE '(DONE|pulse|NEW|REDUCE|INITED) +cov: [0-9]+ ft: [0-9]+' "$log" | tail -1 | sed -E 's/.*cov: ([0-9]+) ft: ([0-9]+)/cov \1 ft \2/')
  echo "$name: ${runs:-?} executions, ${cov:-no coverage line}"
done
exit $rc
