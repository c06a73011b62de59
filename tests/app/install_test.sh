#!/usr/bin/env bash
# `cmake --install` of the client into a temporary prefix: every file in its
# FHS place, the desktop entry and the metainfo valid, the manual page
# readable, and the installed program, started from another folder with the
# prefix on $XDG_DATA_DIRS, finds its data there and runs headless.
#   install_test.sh BUILD DATA WORK
set -euo pipefail
build=$1 data=$2 work=$3
rm -rf "$work"
mkdir -p "$work/elsewhere"
fail() {
  echo "FAILED: $*" >&2
  exit 1
}
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" --component client >"$work/install.log" ||
  fail "the install failed: $(cat "$work/install.log")"

id=org.example.GameClient
for file in bin/game-client share/applications/$id.desktop share/icons/hicolor/scalable/apps/$id.svg \
  share/metainfo/$id.metainfo.xml share/man/man6/game-client.6; do
  [ -f "$prefix/$file" ] || fail "$file was not installed"
done
[ -x "$prefix/bin/game-client" ] || fail "the installed client is not executable"

desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "the desktop entry is not valid"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >"$work/metainfo.log" ||
  fail "the metainfo is not valid: $(cat "$work/metainfo.log")"
# The desktop entry starts the installed program by name, with the icon installed.
grep -qx "Exec=game-client" "$prefix/share/applications/$id.desktop" || fail "the entry starts something else"
grep -qx "Icon=$id" "$prefix/share/applications/$id.desktop" || fail "the entry names another icon"
# The manual page names every option that --help lists.
for option in $("$prefix/bin/game-client" --help | grep -oE '^  --[a-z-]+' | sort -u); do
  grep -qF -- "$(printf '%s' "$option" | sed 's/-/\\-/g')" "$prefix/share/man/man6/game-client.6" ||
    fail "the manual page lacks $option"
done

# The data component, as a package of the data would put it (linked: the
# sample data is some hundreds of MB).
ln -s "$data" "$prefix/share/game-client"
(cd "$work/elsewhere" && env -u GAME_CLIENT_DATA HOME="$work/home" XDG_DATA_HOME= XDG_STATE_HOME= \
  XDG_DATA_DIRS="$prefix/share" "$prefix/bin/game-client" --headless --frames 3 >"$work/out" 2>"$work/err") ||
  fail "the installed client failed: $(cat "$work/err")"
grep -q "ran 3 frames" "$work/out" || fail "the installed client ran otherwise: $(cat "$work/out")"
grep -q "log: $work/home/.local/state/game-client/game-client.log" "$work/out" ||
  fail "the installed client logged elsewhere: $(cat "$work/out")"
grep -q "data $prefix/share/game-client" "$work/home/.local/state/game-client/game-client.log" ||
  fail "the installed client read other data"
echo "the client installs and the installed client starts"
