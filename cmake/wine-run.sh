#!/bin/sh
# Runs a Windows program of the cross-build under Wine; ctest calls it as the
# emulator of every Windows suite. Usage:
#   wine-run.sh PREFIX QT_BIN PROGRAM.exe [ARGS...]
# PREFIX is the Wine prefix (a folder of the build, made at first use),
# QT_BIN the SDK's bin/ folder, whose DLLs (Qt's and MinGW's) the program
# loads; Qt finds its plugins beside it.
set -eu
prefix=$(realpath -m "$1") qt_bin=$(realpath -m "$2")
shift 2

export WINEPREFIX="$prefix"
export WINEDEBUG=-all
# No Mono or Gecko installers asking at the first start.
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPATH="Z:$(printf %s "$qt_bin" | tr / '\\')"  # Z: is Wine's drive for /
# Wine passes no QT_* variable to a Windows program: these are their WINE forms.
export WINEQT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
export WINEQT_FORCE_STDERR_LOGGING=1
export WINEQT_QPA_FONTDIR='Z:\usr\share\fonts\truetype\liberation'

# The first start makes the prefix; suites started side by side wait for it.
if [ ! -f "$prefix/system.reg" ]; then
    mkdir -p "$prefix"
    flock "$prefix/.made" sh -c '[ -f "$WINEPREFIX/system.reg" ] || { wineboot -i && wineserver -w; }' >/dev/null 2>&1
fi
exec wine "$@"
