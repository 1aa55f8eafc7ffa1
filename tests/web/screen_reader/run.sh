#!/usr/bin/env bash
# The page heard through a real screen reader: Orca, on a display of its own (Xvfb), in a D-Bus
# session and an AT-SPI bus of its own, speaking through speech-dispatcher to a synthesizer that
# records (say); Orca's preferences are the test's own (orca-customizations.py records what it
# sends to speech). Runs screen_reader.test.mjs in that world, and ends every process it started,
# by its process id.
# The world runs in a PID namespace of its own, where it sees only its own processes: Orca's
# --replace, and its refusal to start beside another, act on every Orca of the user that pgrep
# finds, and the developer's own screen reader must never be touched. An "orca" of the user
# outside (a stand-in, a copy of sleep of that name) must stand untouched through the test.
# usage: run.sh   with SITE, TEXTS, CHROMIUM and FIREFOX set, as for the browser tests
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
for tool in Xvfb dbus-launch orca speech-dispatcher xdotool; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: no $tool (apt-get install xvfb dbus-x11 orca at-spi2-core speech-dispatcher xdotool)"
        exit 77
    fi
done
if [[ -z ${CHROMIUM:-} || -z ${FIREFOX:-} ]]; then
    echo "skipped: the screen reader is tried in Firefox ESR and Chromium (apt-get install firefox-esr chromium)"
    exit 77
fi
launcher=/usr/libexec/at-spi-bus-launcher
[[ -x $launcher ]] || { echo "skipped: no $launcher (apt-get install at-spi2-core)" && exit 77; }

if [[ -z ${INTCALC_OWN_PIDS:-} ]]; then
    outside=$(mktemp -d)
    cp "$(command -v sleep)" "$outside/orca"
    "$outside/orca" 3600 &
    stand_in=$!
    # As root, a PID namespace; otherwise one inside a user namespace of the user's own.
    own_pids=(unshare --pid --fork --mount-proc)
    ((EUID == 0)) || own_pids=(unshare --user --map-root-user --pid --fork --mount-proc)
    status=0
    INTCALC_OWN_PIDS=1 "${own_pids[@]}" bash "$0" || status=$?
    if ! kill -0 "$stand_in" 2>/dev/null; then
        echo "the Orca of the user outside the test (pid $stand_in) did not survive it" >&2
        status=1
    fi
    kill "$stand_in" 2>/dev/null || true
    wait "$stand_in" 2>/dev/null || true
    rm -rf "$outside"
    exit "$status"
fi

world=$(mktemp -d)
pids=()
end_all() {
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
    done
    for pid in "${pids[@]}"; do
        while kill -0 "$pid" 2>/dev/null; do sleep 0.1; done
    done
    rm -rf "$world"
}
trap end_all EXIT

export HOME=$world/home XDG_RUNTIME_DIR=$world/run LANG=C.UTF-8
export ORCA_SPEECH_RECORD=$world/sent SPEECH_HEARD=$world/heard SAY=$here/say
mkdir -p "$HOME/.config/speech-dispatcher/modules" "$XDG_RUNTIME_DIR" "$world/orca"
chmod 700 "$XDG_RUNTIME_DIR"
cp "$here/speechd.conf" "$HOME/.config/speech-dispatcher/"
cp "$here/recorder.conf" "$HOME/.config/speech-dispatcher/modules/"
echo 'default_driver=null' >"$HOME/.libao" # no sound card: libao plays nothing
cp "$here/orca-customizations.py" "$world/orca/"

# A display number that no server holds.
display=77
while [[ -e /tmp/.X11-unix/X$display || -e /tmp/.X$display-lock ]]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=:$display
for _ in $(seq 50); do [[ -e /tmp/.X11-unix/X$display ]] && break; sleep 0.1; done

eval "$(dbus-launch --sh-syntax)"
pids+=("$DBUS_SESSION_BUS_PID")
"$launcher" --launch-immediately >/dev/null 2>&1 &
pids+=($!)
speech-dispatcher --run-single --timeout 0 >/dev/null 2>&1 &
pids+=($!)
sleep 1
orca --user-prefs "$world/orca" --debug-file "$world/orca.log" >"$world/orca.out" 2>&1 &
orca_pid=$!
pids+=("$orca_pid")
# Orca is ready once it has said so; a loaded machine may take a minute.
for _ in $(seq 600); do
    grep -q . "$ORCA_SPEECH_RECORD" 2>/dev/null && break
    kill -0 "$orca_pid" 2>/dev/null || break
    sleep 0.1
done
if ! grep -q . "$ORCA_SPEECH_RECORD" 2>/dev/null; then
    echo "Orca did not start within 60 s: $(kill -0 "$orca_pid" 2>/dev/null && echo 'it runs, silent' || echo 'it ended'); what it wrote:" >&2
    cat "$world/orca.out" >&2
    tail -n 20 "$world/orca.log" >&2 || true
    exit 1
fi

WORLD=$world node --test --test-concurrency=1 "$here/screen_reader.test.mjs"
