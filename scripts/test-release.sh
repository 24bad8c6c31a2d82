#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Strokva developers
# SPDX-License-Identifier: MIT

# Checks scripts/release.sh: from this checkout it leaves in dist/ the seven
# files of the release of project()'s version, the source tarball holds the
# commit's files as a release's should, the packages are of the version and
# their architectures, the notes are the changelog's entry and SHA256SUMS
# holds; then the source tarball alone, unpacked in another folder under
# another umask, with no git, makes every file again, byte for byte. Needs
# root (or sudo), as release.sh does; leaves dist/ in this checkout.
# Usage: scripts/test-release.sh
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
as_root "$@"
source scripts/source.sh
fail() { echo "FAIL: $*" >&2; exit 1; }
trap 'echo "FAIL: test-release.sh, line $LINENO" >&2' ERR
# Not /tmp, which may be a small tmpfs: the second release is made here.
work=$(mktemp -d "${TMPDIR:-/var/tmp}/strokva-test-release.XXXXXX")
trap 'rm -rf "$work"' EXIT

scripts/release.sh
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

other=$work/again
mkdir "$other"
(umask 077 && tar -xzf "dist/$name.tar.gz" -C "$other" --no-same-permissions)
"$other/$name/scripts/release.sh"
differ=()
for file in "${expected[@]}"; do
    cmp -s "dist/$file" "$other/$name/dist/$file" || differ+=("$file")
done
[ ${#differ[@]} -eq 0 ] || fail "made again from the source tarball in $other, these differ: ${differ[*]}"
echo "ok: the source tarball alone, elsewhere, makes the same seven files"
