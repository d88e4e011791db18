#!/usr/bin/env bash
# Makes (or refreshes) a Wine prefix for the project's programs and tests:
#   scripts/wineprefix.sh [PREFIX]
# The prefix is made with wineboot, Wine's own fonts are linked into it and
# the settings in scripts/wine-settings.reg (Japanese font replacements,
# headless-friendly driver settings) are imported. DISPLAY must already be set:
# a wineserver started without a display breaks later windows.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
source "$here/common.sh"
[ $# -ge 1 ] && export WINEPREFIX=$1
zo_wine_env
[ -n "${DISPLAY:-}" ] || { zo_say "error: DISPLAY is not set (start Xvfb first)"; exit 1; }

reg_src=$here/wine-settings.reg
stamp=$WINEPREFIX/.zo-settings
want=$(sha1sum "$reg_src" | cut -d' ' -f1)

if [ ! -f "$WINEPREFIX/system.reg" ]; then
  zo_say "Making the Wine prefix $WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  wineboot -i >/dev/null 2>&1 || true
  wineserver -w
  [ -f "$WINEPREFIX/system.reg" ] || { zo_say "error: wineboot did not make $WINEPREFIX"; exit 1; }
fi

fonts=$WINEPREFIX/drive_c/windows/Fonts
mkdir -p "$fonts"
for f in /usr/share/wine/fonts/*; do
  [ -e "$fonts/$(basename "$f")" ] || ln -s "$f" "$fonts/"
done

if [ "$(cat "$stamp" 2>/dev/null)" != "$want" ]; then
  # wine reg import wants UTF-16LE with a byte-order mark.
  tmp=$WINEPREFIX/drive_c/zo-settings.reg
  { printf '\xff\xfe'; iconv -f UTF-8 -t UTF-16LE "$reg_src"; } >"$tmp"
  wine reg import 'C:\zo-settings.reg' >/dev/null 2>&1 || { zo_say "error: wine reg import failed"; exit 1; }
  wineserver -w
  rm -f "$tmp"
  echo "$want" >"$stamp"
fi
