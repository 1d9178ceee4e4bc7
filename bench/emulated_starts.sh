#!/usr/bin/env bash
# Counts the starts of a program under an emulator that fail before the program could have
# failed: COMMAND is run STARTS times, PARALLEL at a time, and a start counts as failed
# when its status is not 0, its standard error is not empty or its standard output is not
# EXPECTED-STDOUT's bytes.
#   emulated_starts.sh STARTS PARALLEL EXPECTED-STDOUT LOG-DIR COMMAND [ARGUMENT...]
# LOG-DIR receives each loop's count of starts so far (done.N), one line per failed start
# (failures) and the first failed starts' status and output (failure-*); the counts are
# readable while the loops run.
set -euo pipefail
if [ $# -lt 5 ]; then
  echo "usage: $0 STARTS PARALLEL EXPECTED-STDOUT LOG-DIR COMMAND [ARGUMENT...]" >&2
  exit 2
fi
starts=$1
parallel=$2
expected=$(cd "$(dirname "$3")" && pwd)/$(basename "$3")
log=$4
shift 4
mkdir -p "$log"
rm -f "$log"/failure-* "$log"/done.*
: >"$log/failures"

loop() {
  local worker=$1 count=$2 i status
  shift 2
  local out=$log/out.$worker err=$log/err.$worker
  for ((i = 1; i <= count; i++)); do
    status=0
    "$@" </dev/null >"$out" 2>"$err" || status=$?
    if [ "$status" -ne 0 ] || [ -s "$err" ] || ! cmp -s "$expected" "$out"; then
      echo "loop $worker start $i: status $status" >>"$log/failures"
      if [ "$(wc -l <"$log/failures")" -le 20 ]; then
        { echo "status $status"; echo "stdout:"; cat "$out"; echo "stderr:"; cat "$err"; } \
          >"$log/failure-$worker-$i"
      fi
    fi
    if ((i % 100 == 0 || i == count)); then
      echo "$i" >"$log/done.$worker"
    fi
  done
  rm -f "$out" "$err"
}

start_seconds=$SECONDS
pids=()
for ((worker = 1; worker <= parallel; worker++)); do
  share=$((starts / parallel + (worker <= starts % parallel ? 1 : 0)))
  loop "$worker" "$share" "$@" &
  pids+=($!)
done
for pid in "${pids[@]}"; do
  wait "$pid"
done
echo "$starts starts, $parallel at a time, in $((SECONDS - start_seconds)) s:" \
  "$(wc -l <"$log/failures") failed"
