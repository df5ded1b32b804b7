#!/usr/bin/env bash
# tools/later_builds.sh as tools/test_all.sh uses it: a failure behind the
# foreground fails the run with its log shown, even when the foreground fails
# first; a run that fails or is stopped leaves none of the builds running.
#   later_builds_test.sh SOURCE_DIR
set -euo pipefail
helper=$1/tools/later_builds.sh
work=$(mktemp -d)
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# run NAME BACKGROUND FOREGROUND: a run like test_all.sh's; its output in
# $work/NAME.out, its status in $status.
run() {
  cat >"$work/$1.sh" <<EOF
set -euo pipefail
source '$helper'
trap later_builds_stop EXIT
later_builds_start '$work/$1.log' 'echo "\$\$" >"$work/$1.group"
  $2'
$3
EOF
  status=0
  bash "$work/$1.sh" >"$work/$1.out" 2>&1 || status=$?
}
# The background's process group, once it has started.
group_of() {
  for _ in $(seq 100); do
    [ -s "$work/$1.group" ] && { cat "$work/$1.group"; return; }
    sleep 0.1
  done
  fail "$1: the background never started"
}
# None of NAME's background left, allowing a moment for the signal.
none_left() {
  local group
  group=$(group_of "$1")
  for _ in $(seq 50); do
    kill -0 -- -"$group" 2>/dev/null || return 0
    sleep 0.1
  done
  fail "$1: the background builds are still running"
  kill -- -"$group" 2>/dev/null || true
}

# All well: the wait shows the log and passes.
run passes 'echo built fine' 'later_builds_wait; echo after the wait'
[ "$status" -eq 0 ] || fail "passes: status $status"
grep -q 'built fine' "$work/passes.out" || fail "passes: log not shown"
grep -q 'after the wait' "$work/passes.out" || fail "passes: stopped at the wait"

# A failing build fails the wait, with its log; nothing runs after it.
run build_fails 'echo planted compile error; false; echo not reached' 'later_builds_wait; echo after the wait'
[ "$status" -ne 0 ] || fail "build_fails: the run passed"
grep -q 'planted compile error' "$work/build_fails.out" || fail "build_fails: log not shown"
! grep -q 'not reached\|after the wait' "$work/build_fails.out" || fail "build_fails: went on past the failure"

# The build fails, then the foreground does before the wait: both are told.
run both_fail 'echo planted compile error; false' "until [ -s '$work/both_fail.group' ]; do sleep 0.1; done
  while kill -0 -- -\$(cat '$work/both_fail.group') 2>/dev/null; do sleep 0.1; done
  echo a page test failed; false
  later_builds_wait"
[ "$status" -ne 0 ] || fail "both_fail: the run passed"
grep -q 'a page test failed' "$work/both_fail.out" || fail "both_fail: the foreground's failure not shown"
grep -q 'planted compile error' "$work/both_fail.out" || fail "both_fail: the build's log was lost"

# The foreground fails while the builds run: they stop, and their unfinished
# log is not shown as a failure.
run foreground_fails 'sleep 60' "until [ -s '$work/foreground_fails.group' ]; do sleep 0.1; done; false"
[ "$status" -ne 0 ] || fail "foreground_fails: the run passed"
none_left foreground_fails
! grep -q 'failed too' "$work/foreground_fails.out" || fail "foreground_fails: stopped builds shown as failed"

# Stopped from outside (an interrupt, a CI's timeout) while it waits.
for signal in INT TERM HUP; do
  cat >"$work/stopped_$signal.sh" <<EOF
set -euo pipefail
source '$helper'
trap later_builds_stop EXIT
later_builds_start '$work/stopped_$signal.log' 'echo "\$\$" >"$work/stopped_$signal.group"; sleep 60'
later_builds_wait
EOF
  # Its own process group, with the interrupt's default action, as a
  # terminal's foreground job has.
  python3 -c 'import os, signal, sys
signal.signal(signal.SIGINT, signal.SIG_DFL)
os.setpgid(0, 0)
os.execvp("bash", ["bash", sys.argv[1]])' "$work/stopped_$signal.sh" >/dev/null 2>&1 &
  runner=$!
  group_of "stopped_$signal" >/dev/null
  kill -"$signal" -- -"$runner"
  wait "$runner" 2>/dev/null || true
  none_left "stopped_$signal"
done

[ "$failures" -eq 0 ]
