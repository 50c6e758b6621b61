#!/bin/sh
# Installs the build tree BUILD into a scratch DESTDIR and checks every file an installed Vog is
# made of; the menu and autostart entries and the metainfo go through their validators, the man
# pages through man, and the installed program runs and finds its window module.
#   install_check.sh BUILD
set -u
build=$1
root=$(mktemp -d "${TMPDIR:-/tmp}/vog-install.XXXXXX")
trap 'rm -rf "$root"' EXIT
failed=0
fail() {
  echo "install_check: $*" >&2
  failed=1
}

DESTDIR="$root/dest" cmake --install "$build" --prefix /usr >"$root/install.log" 2>&1 ||
  { cat "$root/install.log" >&2; fail "cmake --install failed"; exit 1; }
dest=$root/dest/usr
libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:[A-Z]*=//p' "$build/CMakeCache.txt")

for file in bin/vog bin/vog-ical bin/vog-log "$libdir/vog/vog-sdl.so" "$libdir/vog/vog-caldav.so" \
  share/applications/vog.desktop share/metainfo/vog.metainfo.xml \
  share/man/man1/vog.1 share/man/man1/vog-ical.1 share/man/man1/vog-log.1 \
  share/vog/autostart/vog.desktop share/doc/vog/README.md share/doc/vog/copyright; do
  [ -s "$dest/$file" ] || fail "$file is not installed"
done
for program in vog vog-ical vog-log; do
  [ -x "$dest/bin/$program" ] || fail "bin/$program is not a program"
done

# Each icon a PNG of its own size: the width and height of the IHDR chunk, bytes 16 to 23.
for size in 16 32 48 64 128 256; do
  png=$dest/share/icons/hicolor/${size}x${size}/apps/vog.png
  if [ ! -s "$png" ]; then
    fail "the ${size}x${size} icon is not installed"
    continue
  fi
  head=$(od -An -tx1 -N24 "$png" | tr -d ' \n')
  [ "${head%"${head#????????????????}"}" = 89504e470d0a1a0a ] || fail "$png is not a PNG"
  dims=$(printf '%d %d' "0x$(echo "$head" | cut -c33-40)" "0x$(echo "$head" | cut -c41-48)")
  [ "$dims" = "$size $size" ] || fail "$png is $dims, not $size $size"
done

entry=$dest/share/applications/vog.desktop
for line in "Name=Date Vog" "Icon=vog" "Exec=vog" "StartupWMClass=vog"; do
  grep -qx "$line" "$entry" || fail "vog.desktop lacks $line"
done
for desktop in "$entry" "$dest/share/vog/autostart/vog.desktop"; do
  out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate $desktop: $out"
  [ -z "$out" ] || fail "desktop-file-validate $desktop: $out"
done
out=$(appstreamcli validate --no-net --pedantic "$dest/share/metainfo/vog.metainfo.xml" 2>&1) ||
  fail "appstreamcli validate: $out"

for page in vog vog-ical vog-log; do
  warnings=$(MANWIDTH=80 man --warnings -E UTF-8 -l "$dest/share/man/man1/$page.1" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man $page.1: $warnings"
done

version=$("$dest/bin/vog" --version) || fail "the installed vog --version failed"
[ "$version" = "vog $VOG_VERSION" ] || fail "the installed vog says \"$version\""
# Wanting a window without a display: the installed module is found and says there is no screen.
mkdir -p "$root/home"
err=$(env -u DISPLAY -u WAYLAND_DISPLAY VOG_BACKEND=sdl VOG_HOME="$root/home" \
  VOG_TRANSCRIPT="$root/transcript" "$dest/bin/vog" 2>&1 >/dev/null)
case $err in
  *"no window module"*) fail "the installed vog does not find its module: $err" ;;
esac
grep -q "^exit 0$" "$root/transcript" || fail "the installed vog did not run: $err"
"$dest/bin/vog-ical" --help >/dev/null || fail "the installed vog-ical --help failed"

exit $failed
