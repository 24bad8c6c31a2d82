#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Strokva developers
# SPDX-License-Identifier: MIT

# Installs a built tree into a staging directory and checks what a desktop
# user and a distribution get: the files in their places and none of a Debian
# package's own, a valid desktop entry tied to the window's class, valid
# AppStream metadata, a manual page that renders without warnings, and a .deb
# of the project's version that lintian accepts, with the runtime libraries
# as dependencies, the copyright file and changelog, and the same
# permissions whatever the umask. On CI (as root) the package is
# also installed with apt-get, started from the PATH on the X display in
# DISPLAY (it shows its window and ends with Escape, silently) and removed
# again, unless the machine has a strokva installed already, which is left
# as it is.
# Usage: check_package.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
stage=$work/stage
# What the tools below leave in TMPDIR (lintian its ELF caches) goes too.
export TMPDIR=$work/tmp
mkdir "$stage" "$TMPDIR"
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null
metainfo=$(cd "$build" && ls ./*.metainfo.xml)
installed=(usr/bin/strokva usr/share/applications/strokva.desktop
           usr/share/icons/hicolor/scalable/apps/strokva.svg usr/share/man/man1/strokva.1.gz
           "usr/share/metainfo/${metainfo#./}")
# A distribution's package brings its own.
debian_only=(usr/share/doc/strokva/copyright usr/share/doc/strokva/changelog.gz)
files=("${installed[@]}" "${debian_only[@]}")
for f in "${installed[@]}"; do
    [ -f "$stage/$f" ] || fail "cmake --install did not put $f in place"
done
for f in "${debian_only[@]}"; do
    [ ! -e "$stage/$f" ] || fail "cmake --install installed the Debian package's own $f"
done
[ -x "$stage/usr/bin/strokva" ] || fail "strokva is not executable"
echo "ok: installed files"

entry="$stage/usr/share/applications/strokva.desktop"
desktop-file-validate "$entry" || fail "desktop entry"
grep -qx 'StartupWMClass=Strokva' "$entry" || fail "desktop entry does not name the window's class"
echo "ok: desktop entry"

# AppStream 1.0 and later warn that the metadata names no homepage. Strokva
# has no web site, and an invented address would mislead, so that one tag is
# lowered to a note; every other warning still fails. Older validators do not
# know the tag and refuse to lower it.
homepage=()
version=$(appstreamcli --version | sed -n 's/^AppStream version: //p')
dpkg --compare-versions "$version" ge 1.0 && homepage=(--override=url-homepage-missing=info)
appstreamcli validate --no-net --pedantic "${homepage[@]}" "$stage/usr/share/metainfo/${metainfo#./}" ||
    fail "AppStream metadata"
# What lintian runs on the installed tree, less that one tag.
appstreamcli validate-tree --no-net "${homepage[@]}" "$stage" >/dev/null || fail "AppStream metadata tree"
echo "ok: AppStream metadata"

warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$stage/usr/share/man/man1/strokva.1.gz" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "manual page warnings: $warnings"
echo "ok: manual page"

(cd "$build" && cpack -G DEB >/dev/null 2>&1) || fail "cpack"
deb=$(ls "$build"/strokva_*.deb)
info=$(dpkg-deb --info "$deb")
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
[ "$(dpkg-deb --field "$deb" Version)" = "$version" ] || fail "package version is not $version"
zcat "$stage/usr/share/man/man1/strokva.1.gz" | grep -q "^\.TH .*\"Strokva $version\"" ||
    fail "manual page header does not name version $version"
grep -q "<release version=\"$version\"" "$stage/usr/share/metainfo/${metainfo#./}" ||
    fail "AppStream metadata has no release $version"
depends=$(sed -n 's/^ Depends: //p' <<<"$info")
# GL comes through GLVND: libopengl0, or libgl1 where GL is linked whole.
# Strokva calls Xlib itself (src/xlib.h).
for lib in libglut libglu1 'libopengl0|libgl1' libx11-6 libc6 'libstdc[+][+]6'; do
    grep -Eq "$lib" <<<"$depends" || fail "package does not depend on $lib: $depends"
done
echo "ok: depends on $depends"
contents=$(dpkg-deb --contents "$deb")
for f in "${files[@]}"; do
    grep -q "\./$f\$" <<<"$contents" || fail "package lacks /$f"
done
# Directories 0755 and files 0644, executables 0755, whatever the umask.
modes=$(dpkg-deb --fsys-tarfile "$deb" | tar -tvf - | awk '$1 !~ /^(drwxr-xr-x|-rw-r--r--|-rwxr-xr-x)$/')
[ -z "$modes" ] || fail "package entries with other permissions (umask $(umask)): $modes"
echo "ok: package contents, permissions"

# Every tag, informational and pedantic ones included, is shown; errors and
# warnings fail.
# lintian's AppStream check fails on the one tag lowered above, so with a
# validator that has the tag, that check's verdict is the one just made.
suppress=()
[ ${#homepage[@]} -eq 0 ] || suppress=(--suppress-tags appstream-metadata-validation-failed)
lintian --info --pedantic --fail-on error,warning "${suppress[@]}" "$deb" 2> >(grep -v 'running with root privileges' >&2) ||
    fail "lintian"
echo "ok: lintian"

# run_installed: starts strokva from the PATH, as a launcher does, on the X
# display in DISPLAY; it must show its window and end with Escape, with
# status 0 and no output.
run_installed() {
    local out=$work/run.out err=$work/run.err pid window status=0
    strokva >"$out" 2>"$err" &
    pid=$!
    window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Strokva$' | head -n1) || true
    if [ -z "$window" ]; then
        kill "$pid" 2>/dev/null || true
        fail "the installed strokva showed no window within 60 s on $DISPLAY: $(cat "$err")"
    fi
    xdotool windowfocus --sync "$window" key Escape
    timeout 60 tail --pid="$pid" -f /dev/null || { kill "$pid"; fail "the installed strokva did not end with Escape"; }
    wait "$pid" || status=$?
    [ "$status" -eq 0 ] || fail "the installed strokva ended with status $status: $(cat "$err")"
    if [ -s "$out" ] || [ -s "$err" ]; then
        fail "the installed strokva printed: $(cat "$out" "$err")"
    fi
}

if [ "${CI:-}" = true ] && [ "$(id -u)" -eq 0 ] && dpkg -s strokva >/dev/null 2>&1; then
    # Installing ours and purging it would take away the one the machine has.
    echo "skipped: apt-get install and purge, since strokva $(dpkg-query -W -f='${Version}' strokva) is installed here"
elif [ "${CI:-}" = true ] && [ "$(id -u)" -eq 0 ]; then
    DEBIAN_FRONTEND=noninteractive DEBCONF_NOWARNINGS=yes apt-get install -y -qq "$deb" >/dev/null
    [ "$(command -v strokva)" = /usr/bin/strokva ] || fail "strokva is not on the PATH after install"
    run_installed
    DEBIAN_FRONTEND=noninteractive DEBCONF_NOWARNINGS=yes apt-get purge -y -qq strokva >/dev/null
    ! dpkg -s strokva >/dev/null 2>&1 || fail "strokva still installed after purge"
    for f in "${files[@]}"; do
        [ ! -e "/$f" ] || fail "/$f left behind after purge"
    done
    echo "ok: apt-get installs; strokva from the PATH shows its window and ends with Escape; purges cleanly"
fi
