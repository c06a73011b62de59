#!/usr/bin/env bash
# The client as a user starts it: a wrong command line ends with one line and
# status 2; the data is found from any folder, or its absence said on stderr before any window; a user folder that takes no file says so and logs to stderr; a stop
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

# Usage errors: status 2 and one line, whichever way the value is written.
for args in "--frames=x" "--frames=" "--headless=1" "--bogus" "--bogus=1" "--server=host:port" "--scale=round"; do
  status=0
  # shellcheck disable=SC2086
  "$client" --headless $args --data "$data" --user "$work/user" >"$work/out" 2>"$work/err" || status=$?
  [ "$status" = 2 ] || fail "'$args' ended with $status"
  [ "$(wc -l <"$work/err")" = 1 ] || fail "'$args' said: $(cat "$work/err")"
done

"$client" --version >"$work/out" || fail "--version failed"
grep -qxE 'game-client [0-9]+\.[0-9]+\.[0-9]+' "$work/out" || fail "--version said: $(cat "$work/out")"

# --opt=value reads as --opt value.
"$client" --headless --frames=5 --data="$data" --user="$work/user" >"$work/out" 2>"$work/err" ||
  fail "--frames=5 --data=DIR failed: $(cat "$work/err")"
grep -q "ran 5 frames" "$work/out" || fail "--frames=5 ran otherwise: $(cat "$work/out")"

# The first frame's stamp: the monotonic clock and the CPU time in
# nanoseconds, written once the first frame is shown, the later frames run
# as without it; a window run refuses it, and one that cannot write it fails.
rm -f "$work/stamp"
"$client" --headless --frames 3 --first-frame-stamp "$work/stamp" --data "$data" --user "$work/user" \
  >"$work/out" 2>"$work/err" || fail "--first-frame-stamp failed: $(cat "$work/err")"
grep -q "ran 3 frames" "$work/out" || fail "--first-frame-stamp ran otherwise: $(cat "$work/out")"
grep -qxE '[1-9][0-9]* [1-9][0-9]{6,}' "$work/stamp" || fail "the stamp reads: $(cat "$work/stamp")"
status=0
"$client" --first-frame-stamp "$work/stamp" --data "$data" --user "$work/user" >"$work/out" 2>"$work/err" ||
  status=$?
[ "$status" = 2 ] && [ "$(wc -l <"$work/err")" = 1 ] || fail "a window run took the stamp: $status $(cat "$work/err")"
status=0
"$client" --headless --first-frame-stamp "$work/none/stamp" --data "$data" --user "$work/user" >"$work/out" \
  2>"$work/err" || status=$?
[ "$status" = 1 ] || fail "an unwritable stamp ended with $status"
grep -q "could not write the first frame's stamp to $work/none/stamp" "$work/err" ||
  fail "no word of the stamp: $(cat "$work/err")"

# The data found without --data, from a folder of its own: the variable, an
# $XDG_DATA_DIRS entry, then ./data; without --user, the log in $XDG_STATE_HOME
# and the map caches in $XDG_CACHE_HOME.
mkdir -p "$work/elsewhere" "$work/share" "$work/here"
ln -sfn "$data" "$work/share/game-client"
ln -sfn "$data" "$work/here/data"
finds_data() {
  local what=$1 dir=$2
  shift 2
  (cd "$dir" && env -u GAME_CLIENT_DATA HOME="$work/home" XDG_DATA_HOME= XDG_STATE_HOME="$work/state" \
    XDG_CACHE_HOME="$work/cache" "$@" \
    "$client" --headless --frames 2 >"$work/out" 2>"$work/err") || fail "$what: $(cat "$work/err")"
  grep -q "ran 2 frames" "$work/out" || fail "$what ran otherwise: $(cat "$work/out")"
  grep -q "log: $work/state/game-client/game-client.log" "$work/out" || fail "$what logged elsewhere: $(cat "$work/out")"
  [ -d "$work/cache/game-client" ] || fail "$what made no folder for the map caches"
}
finds_data "the variable" "$work/elsewhere" GAME_CLIENT_DATA="$data" XDG_DATA_DIRS="$work/none"
finds_data "an \$XDG_DATA_DIRS entry" "$work/elsewhere" XDG_DATA_DIRS="$work/none:$work/share"
finds_data "./data" "$work/here" XDG_DATA_DIRS="$work/none"

# No data anywhere: stderr says why and every place it looked.
status=0
(cd "$work/elsewhere" && env -u GAME_CLIENT_DATA XDG_DATA_DIRS="$work/none:relative" \
  "$client" --headless --user "$work/user" >"$work/out" 2>"$work/err") || status=$?
[ "$status" = 1 ] || fail "a run without data ended with $status"
grep -q "^game-client: could not start: .*missing" "$work/err" || fail "no reason on stderr: $(cat "$work/err")"
grep -qF "  $work/none/game-client (\$XDG_DATA_DIRS): no such directory" "$work/err" ||
  fail "the \$XDG_DATA_DIRS entry is not named: $(cat "$work/err")"
grep -qF "  ./data (the current directory): no such directory" "$work/err" || fail "./data is not named: $(cat "$work/err")"
grep -q "relative" "$work/err" && fail "a relative \$XDG_DATA_DIRS entry was searched: $(cat "$work/err")"
# Nor with a window: it ends at once, before a form nobody could read.
status=0
timeout 20 "$client" --data "$work/none" --user "$work/user" >"$work/out" 2>"$work/err" || status=$?
[ "$status" = 1 ] || fail "a windowed run without data ended with $status (124: it waited in its window)"
grep -q "^game-client: could not start: .*$work/none is missing" "$work/err" || fail "no reason on stderr: $(cat "$work/err")"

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
