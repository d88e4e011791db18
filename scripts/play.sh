#!/usr/bin/env bash
# The play command: sets up the machine, builds the Windows programs and starts
# the game under Wine on the user's display.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# The set-up also fetches the inputs of the sample content, which the Windows
# build generates and installs beside the programs (content/).
zo_setup_machine || exit 1
zo_build_windows || exit 1
dir=$ZO_BUILD/windows
game=$dir/bin/Valdrimore.exe
if [ ! -f "$game" ]; then
  zo_say "The game program is not there yet: this tree builds its libraries and tests only."
  exit 1
fi
[ -n "${DISPLAY:-}" ] || { zo_say "error: no display (DISPLAY is not set)"; exit 1; }
export WINEPREFIX=${ZO_PLAY_PREFIX:-$ZO_BUILD/wineprefix-play}
zo_wine_env
"$ZO_ROOT/scripts/wineprefix.sh" "$WINEPREFIX" || exit 1
cd "$dir/bin" && exec wine ./Valdrimore.exe
