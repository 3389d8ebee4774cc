#!/bin/sh
# The Windows program's winsock link to a real rotctld: rotctld's dummy
# rotator (model 1) on a private loopback port of the Linux side, the
# program under Wine turning it from FN31pr to JN45ab (57 degrees), and the
# azimuth read back with rotctl. Exit 77 (skipped) without rotctld, unless
# under continuous integration.
#
# rotctld_turn.sh EMULATOR PROGRAM
set -u
emulator=$1
program=$2

if ! command -v rotctld >/dev/null || ! command -v rotctl >/dev/null; then
    echo "rotctld is not installed: the tests with a real rotator need the Debian package" \
         "libhamlib-utils (tools/deps rotator installs it)" >&2
    [ -n "${CI:-}" ] && exit 1
    exit 77
fi

rotctld_pid=
stop_rotctld() {
    [ -n "$rotctld_pid" ] && kill "$rotctld_pid" 2>/dev/null && wait "$rotctld_pid" 2>/dev/null
    rotctld_pid=
}
trap stop_rotctld EXIT

# Until `rotctl -m 2 ... p` answers; false when rotctld has ended (its port
# taken) or after 30 seconds, polled every tenth of a second.
answers() {
    tries=0
    while ! rotctl -m 2 -r "127.0.0.1:$port" p >/dev/null 2>&1; do
        kill -0 "$rotctld_pid" 2>/dev/null || return 1
        tries=$((tries + 1))
        [ "$tries" -gt 300 ] && return 1
        sleep 0.1
    done
}

# A port of its own: one from this process's number, the next one if it is taken.
port=$((20000 + $$ % 20000))
started=
for attempt in 1 2 3 4 5 6 7 8 9 10; do
    rotctld -m 1 -T 127.0.0.1 -t "$port" >/dev/null 2>&1 &
    rotctld_pid=$!
    if answers; then
        started=yes
        break
    fi
    stop_rotctld
    port=$((port + 1))
done
[ -n "$started" ] || { echo "rotctld did not start" >&2; exit 1; }

output=$("$emulator" "$program" FN31pr JN45ab "--rotate=127.0.0.1:$port" 2>&1)
status=$?
echo "$output"
[ "$status" -eq 0 ] || { echo "exit status $status" >&2; exit 1; }
case "$output" in
    *"rotator at "*) ;;
    *) echo "no line of the turn's end" >&2; exit 1 ;;
esac

azimuth=$(rotctl -m 2 -r "127.0.0.1:$port" p | head -n 1)
echo "azimuth read back: $azimuth"
# Within 2 degrees of the bearing, 57.00.
awk -v a="$azimuth" 'BEGIN { d = a - 57.00; if (d < 0) d = -d; exit !(a != "" && d <= 2) }' || {
    echo "the rotator is at $azimuth, not at 57 degrees" >&2
    exit 1
}
