#!/usr/bin/env bash
# Starts the scenario editor under Wine on the user's display: sets up the
# machine, builds the Windows programs, then opens the named scenario file,
# or the sample scenario when no file is named.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

zo_setup_machine || exit 1
zo_build_windows || exit 1
dir=$ZO_BUILD/windows
editor=$dir/bin/Scenwright.exe
[ -f "$editor" ] || { zo_say "error: $editor was not built"; exit 1; }
[ -n "${DISPLAY:-}" ] || { zo_say "error: no display (DISPLAY is not set)"; exit 1; }
file=""
if [ $# -ge 1 ]; then
  # A path of this machine: Wine reaches it through its drive Z:.
  file=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
  [ -f "$file" ] || { zo_say "error: no file $1"; exit 1; }
  file="Z:${file//\//\\}"
elif [ -f "$dir/bin/spring1560.snr" ]; then
  file=spring1560.snr
fi
export WINEPREFIX=${ZO_PLAY_PREFIX:-$ZO_BUILD/wineprefix-play}
zo_wine_env
"$ZO_ROOT/scripts/wineprefix.sh" "$WINEPREFIX" || exit 1
cd "$dir/bin" && if [ -n "$file" ]; then exec wine ./Scenwright.exe "$file"; else exec wine ./Scenwright.exe; fi
