#!/usr/bin/env bash
# The client as a user starts it: a wrong command line ends with one line and
# status 2; a user folder that takes no file says so and logs to stderr; a stop
# signal ends a headless run and a run waiting in its first box within a second.
#   command_line_test.sh CLIENT DATA WORK
set -euo pipefail
client=$1 data=$2 work=$3
rm -rf "$work"
mkdir -p "$work"
fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# A wrong number of frames, whatever it hides behind.
for frames in " -1" "-1" "1e3" "" "18446744073709551616"; do
  status=0
  "$client" --headless --frames "$frames" --data "$data" --user "$work/user" >"$work/out" 2>"$work/err" || status=$?
  [ "$status" = 2 ] || fail "--frames '$frames' ended with $status"
  [ "$(wc -l <"$work/err")" = 1 ] || fail "--frames '$frames' said: $(cat "$work/err")"
done

# /proc/1 is a folder that takes no file: the log goes to stderr, and says so.
"$client" --headless --frames 2 --data "$data" --user /proc/1 >"$work/out" 2>"$work/err" ||
  fail "a headless run with an unwritable user folder failed: $(cat "$work/err")"
grep -q "the log cannot be written to /proc/1/game-client.log" "$work/err" || fail "no word of the log: $(cat "$work/err")"
grep -q "log: stderr" "$work/out" || fail "the run named a log it could not write: $(cat "$work/out")"

# Ends within a second of the signal; $1 names the run, the rest starts it.
stops_on_signal() {
  local what=$1 pid
  shift
  "$@" >"$work/out" 2>"$work/err" &
  pid=$!
  sleep 3
  kill -0 "$pid" 2>/dev/null || fail "$what ended before the signal: $(cat "$work/err")"
  kill -TERM "$pid"
  for _ in $(seq 1 20); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  if kill -0 "$pid" 2>/dev/null; then
    kill -KILL "$pid"
    fail "$what still ran a second after SIGTERM"
  fi
  wait "$pid" || true
}
stops_on_signal "a long headless run" "$client" --headless --frames 100000000 --data "$data" --user "$work/user"
grep -q "stop signal" "$work/user/game-client.log" || fail "the headless run did not end by the signal"
# The agreement waits for a click on a window of its own.
stops_on_signal "the agreement" "$client" --data "$data" --user "$work/window"
grep -q "stop signal" "$work/window/game-client.log" || fail "the agreement did not end by the signal"
echo "the command line, the log and the stop signals behave"
