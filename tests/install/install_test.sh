#!/bin/bash
# Installs the build into a temporary prefix and starts the installed game
# headless, with nothing pointing it at its data: it must find share/zavik
# beside its bin directory. Then the desktop files are checked with the
# desktop's own validators.
#
#   install_test.sh BUILD_DIR CMAKE
#
# Exit status 0: passed; 77: a validator is not installed (skip).
set -u
build=$1 cmake=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
fail() { echo "FAIL: $*" >&2; exit 1; }

"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log" >&2; fail "cmake --install"; }

for f in bin/zavik bin/zavik-data bin/zavik-levels share/zavik/C_Z66.FNT share/zavik/ZAV0A.QPC \
         share/zavik-en/C_Z66.FNT share/zavik-en/ZAV0A.QPC \
         share/applications/de.kraventix.Zavik.desktop share/metainfo/de.kraventix.Zavik.metainfo.xml \
         share/man/man6/zavik.6 share/man/man1/zavik-data.1 share/man/man1/zavik-levels.1 \
         share/doc/zavik/modding.md; do
    [ -s "$prefix/$f" ] || fail "$f was not installed"
done
for size in 16 32 48 64 128 256; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/de.kraventix.Zavik.png"
    [ -s "$icon" ] || fail "no ${size}x${size} icon"
    if command -v identify >/dev/null; then
        [ "$(identify -format '%wx%h' "$icon")" = "${size}x${size}" ] || fail "the ${size}x${size} icon has another size"
    fi
done

# A run of the installed game: the title screen, taken as a picture.
mkdir -p "$work/run" "$work/home"
cat >"$work/run/title.txt" <<'SCRIPT'
clock 1700000000
wait 20000 ms
click 20 20
type INSTALL
enter
wait 10000 ms
dump title.png
click 300 168
wait 5000 ms
SCRIPT
(cd "$work/run" && env -u ZAVIK_DATA HOME="$work/home" XDG_DATA_HOME="$work/home/data" \
    "$prefix/bin/zavik" --headless --script title.txt >stdout 2>stderr)
status=$?
[ $status -eq 0 ] || { cat "$work/run/stderr" >&2; fail "the installed game ended with status $status"; }
[ -s "$work/run/title.png" ] || fail "the installed game showed no title screen"
grep -q "KRAVENTIX" "$work/run/stdout" || fail "no farewell line"
# In English it finds the English set beside the German one.
(cd "$work/run" && env -u ZAVIK_DATA HOME="$work/home" XDG_DATA_HOME="$work/home/data" \
    "$prefix/bin/zavik" --headless --language en --script title.txt >stdout-en 2>stderr-en)
status=$?
[ $status -eq 0 ] || { cat "$work/run/stderr-en" >&2; fail "the installed game in English ended with status $status"; }
grep -q "THANK YOU FOR YOUR INTEREST IN THIS KRAVENTIX GAME" "$work/run/stdout-en" || fail "no English farewell line"

# The game's version and its manual agree about the options.
for option in --scaling --record --pause-unfocused --no-pause-unfocused --windowed --script --language; do
    "$prefix/bin/zavik" --help | grep -q -- "$option" || fail "--help does not name $option"
    grep -q -- "${option//-/\\\\-}" "$prefix/share/man/man6/zavik.6" || fail "the manual does not name $option"
done

# The tools' manuals name each command their help lists.
for command in check from-png to-png palette colours caption scene-to-text text-to-scene; do
    "$prefix/bin/zavik-data" --help | grep -q -- "zavik-data $command" || fail "zavik-data --help does not name $command"
    grep -q -- "$command" "$prefix/share/man/man1/zavik-data.1" || fail "the manual of zavik-data does not name $command"
done
for command in solve show check generate to-text from-text to-code from-code; do
    "$prefix/bin/zavik-levels" --help | grep -q -- "zavik-levels $command" || fail "zavik-levels --help does not name $command"
    grep -q -- "$command" "$prefix/share/man/man1/zavik-levels.1" || fail "the manual of zavik-levels does not name $command"
done

command -v desktop-file-validate >/dev/null && command -v appstreamcli >/dev/null || {
    echo "desktop-file-validate or appstreamcli missing (Debian: desktop-file-utils, appstream)" >&2
    exit 77
}
desktop-file-validate "$prefix/share/applications/de.kraventix.Zavik.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$prefix/share/metainfo/de.kraventix.Zavik.metainfo.xml" || fail "appstreamcli validate"
echo "installed and started from $prefix"
