#!/usr/bin/env bash
# The Wine server that stays up for all the Windows tests (windows.cmake): started in a prefix
# made afresh, its process id kept, and stopped only if it is still the one started, so that a
# server replaced or dead during the tests, which would end Wine's programs at once, is said.
#   wine_server.sh start WINESERVER WINE PREFIX LOG PID_FILE
#   wine_server.sh stop WINESERVER PREFIX PID_FILE
set -euo pipefail

server_of() { # PREFIX: the process id of the Wine server of that prefix, if one runs
    local pid
    for pid in $(pgrep '^wineserver' || true); do
        tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$1" && echo "$pid"
    done
    return 0
}

case ${1:-} in
start)
    wineserver=$2 wine=$3 prefix=$4 log=$5 pid_file=$6
    export WINEPREFIX=$prefix
    rm -f "$pid_file"
    # Its output goes to a log: left on CTest's pipe, it once kept CTest waiting.
    exec >"$log" 2>&1 </dev/null
    "$wineserver" -k || true
    rm -rf "$prefix"
    mkdir "$prefix"
    "$wineserver" -p
    server_of "$prefix" >"$pid_file"
    [[ -s $pid_file ]] || { echo "no Wine server runs for $prefix" && exit 1; }
    "$wine" wineboot --init
    ;;
stop)
    wineserver=$2 prefix=$3 pid_file=$4
    export WINEPREFIX=$prefix
    started=$(cat "$pid_file" 2>/dev/null || true)
    rm -f "$pid_file"
    if [[ -z $started ]]; then # none was started: stopping is no failure
        "$wineserver" -k || true
        exit 0
    fi
    running=$(server_of "$prefix")
    "$wineserver" -k || true
    if [[ $running != "$started" ]]; then
        echo "the Wine server of this run was replaced or died: started as process $started, now ${running:-none}" >&2
        exit 1
    fi
    ;;
*)
    echo "usage: wine_server.sh start WINESERVER WINE PREFIX LOG PID_FILE | stop WINESERVER PREFIX PID_FILE" >&2
    exit 2
    ;;
esac
