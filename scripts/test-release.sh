#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Strokva developers
# SPDX-License-Identifier: MIT

# Checks scripts/release.sh: from this checkout, in en_US.UTF-8, it leaves in
# dist/ the seven files of the release of project()'s version, the source
# tarball holds the commit's files as a release's should, the packages are
# of the version and their architectures, the notes are the changelog's
# entry and SHA256SUMS holds; then the source tarball alone, unpacked by a
# normal user under another umask, with no git and with build folders beside
# the source as a developer's tree has them, made by that user through sudo,
# in C.UTF-8, makes every file again, byte for byte, in a dist/ of theirs.
# Needs root (or sudo), as release.sh does; leaves dist/ in this checkout,
# and the user strokva-test (as test-user.sh does).
# Usage: scripts/test-release.sh
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
as_root "$@"
source scripts/source.sh
# sudo: the second release is a normal user's; locales: en_US's definition.
install_missing sudo locales
fail() { echo "FAIL: $*" >&2; exit 1; }
trap 'echo "FAIL: test-release.sh, line $LINENO" >&2' ERR
# Not /tmp, which may be a small tmpfs: the second release is made here.
work=$(mktemp -d "${TMPDIR:-/var/tmp}/strokva-test-release.XXXXXX")
rule=/etc/sudoers.d/strokva-test-release
trap 'rm -rf "$work" "$rule"' EXIT

# en_US.UTF-8 sorts names otherwise than C does ("a B" where C has "B a"),
# as a locale of this test's own: the machine's are left as they are.
locales=$work/locales
mkdir "$locales"
localedef -i en_US -f UTF-8 "$locales/en_US.UTF-8"
in_en_us() { LOCPATH=$locales LC_ALL=en_US.UTF-8 "$@"; }
[ "$(in_en_us bash -c 'printf "%s\n" a B | sort | tr -d "\n"')" = aB ] || fail "en_US.UTF-8 sorts as C does here"
in_en_us scripts/release.sh
version=$(source_version)
name=strokva-$version
expected=(SHA256SUMS "$name-notes.txt" "$name-setup.exe" "$name-win64.zip" "$name.tar.gz"
          "strokva_${version}_amd64.deb" "strokva_${version}_arm64.deb")
made=$(cd dist && printf '%s\n' *)
[ "$made" = "$(printf '%s\n' "${expected[@]}" | LC_ALL=C sort)" ] || fail "dist/ holds $made, not ${expected[*]}"
(cd dist && sha256sum --check --strict --quiet SHA256SUMS) || fail "SHA256SUMS does not hold"
[ "$(wc -l <dist/SHA256SUMS)" -eq 6 ] || fail "SHA256SUMS does not name the six other files"
echo "ok: the seven files, their checksums"

listed=$(tar -tzf "dist/$name.tar.gz")
[ "$listed" = "$(git ls-tree -r --name-only HEAD | LC_ALL=C sort | sed "s|^|$name/|")" ] ||
    fail "the source tarball does not hold exactly the commit's files under $name/"
others=$(tar -tvzf "dist/$name.tar.gz" | awk '$1 !~ /^-rw[x-]r-[x-]r-[x-]$/ || $2 != "0/0"')
[ -z "$others" ] || fail "source tarball entries not root's, 0644 or 0755: $others"
echo "ok: the source tarball holds the commit's files, root's, 0644 or 0755"

for arch in amd64 arm64; do
    deb=dist/strokva_${version}_$arch.deb
    [ "$(dpkg-deb --field "$deb" Version)" = "$version" ] || fail "$deb is not of version $version"
    [ "$(dpkg-deb --field "$deb" Architecture)" = "$arch" ] || fail "$deb is not for $arch"
done
dpkg-deb --fsys-tarfile "dist/strokva_${version}_arm64.deb" | tar -xOf - ./usr/bin/strokva >"$work/strokva"
machine=$(od -An -tx1 -j18 -N2 "$work/strokva" | tr -d ' ')
[ "$machine" = b700 ] || fail "the arm64 package's strokva is no AArch64 program (ELF machine $machine)"
echo "ok: the packages, of $version, for amd64 and arm64"

notes=dist/$name-notes.txt
if [ "$(dpkg-parsechangelog -l "$notes" -S Version)" != "$version" ] ||
   ! cmp -s "$notes" <(head -n "$(wc -l <"$notes")" data/changelog) ||
   ! tail -n 1 "$notes" | grep -q '^ -- '; then
    fail "the notes are not data/changelog's entry of $version"
fi
echo "ok: the notes"

# The second release: the user's own unpacked tarball, in a folder only they
# may read, with what a developer's tree holds beside the source, made
# through sudo as the user runs it. STROKVA_ROOTS is given as another name
# of the same folder, so that the log shows it reached the root.
user=strokva-test
id "$user" >/dev/null 2>&1 || useradd --create-home --shell /bin/bash "$user"
chmod 711 "$work"
cp "dist/$name.tar.gz" "$work/"
chmod 644 "$work/$name.tar.gz"
other=$work/again
install -d -o "$user" -m 700 "$other"
# shellcheck disable=SC2016 # the inner script expands its own arguments
runuser -u "$user" -- bash -euc '
    umask 077
    tar -xzf "$1" -C "$2" --no-same-permissions
    cd "$2/$3"
    for folder in build build-windows/freeglut build-dist dist Testing; do
        mkdir -p "$folder"
        echo "left by a build" >"$folder/left"
    done' run "$work/$name.tar.gz" "$other" "$name"
script=$other/$name/scripts/release.sh
echo "$user ALL=(root) NOPASSWD:SETENV: $script" >"$rule"
chmod 440 "$rule"
roots=${STROKVA_ROOTS:-/var/cache/strokva-roots}/.
runuser -u "$user" -- env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$(getent passwd "$user" | cut -d: -f6)" \
    LANG=C.UTF-8 CI="${CI:-}" STROKVA_ROOTS="$roots" "$script" | tee "$work/as-user.log"
grep -qF "from $roots/bookworm.tar" "$work/as-user.log" || fail "STROKVA_ROOTS ($roots) did not reach the root through sudo"
not_theirs=$(find "$other/$name/dist" ! -user "$user")
[ -z "$not_theirs" ] || fail "made through sudo, dist/ is not all $user's: $not_theirs"
differ=()
for file in "${expected[@]}"; do
    cmp -s "dist/$file" "$other/$name/dist/$file" || differ+=("$file")
done
[ ${#differ[@]} -eq 0 ] || fail "made again from the source tarball by $user, these differ: ${differ[*]}"
echo "ok: the source tarball alone, by a normal user through sudo, in another locale, makes the same seven files"
