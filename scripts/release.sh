#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Strokva developers
# SPDX-License-Identifier: MIT

# Makes the release of the version that project() in CMakeLists.txt gives,
# and leaves in dist/ the files it carries:
#   strokva-VERSION.tar.gz        the source
#   strokva_VERSION_amd64.deb     the Debian packages
#   strokva_VERSION_arm64.deb
#   strokva-VERSION-setup.exe     the Windows installer
#   strokva-VERSION-win64.zip     the Windows zip
#   strokva-VERSION-notes.txt     the release's entry of data/changelog
#   SHA256SUMS                    the others' checksums
# In a git checkout the release is of the commit checked out: changes not
# committed are left out, and said so. Everything but the source is built
# from the source tarball in a fresh root of Debian 12, the oldest release
# Strokva supports, so that the packages install on every one
# (scripts/build-release.sh), and dated by the release's changelog entry:
# every file is the same bytes whenever and wherever this runs, as long as
# Debian 12's packages are. Needs root (or sudo) for the root, which is
# cached as scripts/roots.sh says; dist/ belongs to the user who ran sudo.
# Usage: scripts/release.sh
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
as_root "$@"
source scripts/roots.sh
source scripts/source.sh
install_missing dpkg-dev git

work=$(mktemp -d "${TMPDIR:-/var/tmp}/strokva-release.XXXXXX")
trap 'remove_root; rm -rf "$work"' EXIT
tree=.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    commit=$(git rev-parse HEAD)
    [ -z "$(git status --porcelain)" ] ||
        echo "== The release is of commit $commit: the changes not committed are left out"
    mkdir "$work/tree"
    git archive HEAD | tar -x -C "$work/tree"
    tree=$work/tree
fi

version=$(cd "$tree" && source_version)
changelog=$tree/data/changelog
newest=$(dpkg-parsechangelog -l "$changelog" -S Version)
if [ "$newest" != "$version" ]; then
    echo "data/changelog's newest entry is of $newest, not of $version: a release needs its entry" >&2
    exit 1
fi
# As reproducible-builds.org describes: the release's own date.
epoch=$(dpkg-parsechangelog -l "$changelog" -S Timestamp)
name=strokva-$version
mkdir "$work/dist"

echo "== The source: $name.tar.gz"
source_tarball "$tree" "$work/dist/$name.tar.gz" "$name" "$epoch"

echo "== The packages and the Windows files, from the source in a fresh root of Debian 12"
run_in_root release bookworm "$work/dist/$name.tar.gz" \
    "SOURCE_DATE_EPOCH=$epoch CI=true scripts/build-release.sh /out" "$work/dist"

sed '/^ -- /q' "$changelog" >"$work/dist/$name-notes.txt"
# In C order, whatever the caller's locale: the shell sorts the glob by its own.
(cd "$work/dist" && export LC_ALL=C && sha256sum -- * >SHA256SUMS)

rm -rf dist
mkdir dist
cp "$work/dist"/* dist/
[ -z "${SUDO_UID:-}" ] || chown -R "$SUDO_UID:${SUDO_GID:-}" dist
echo "== The release of Strokva $version, in dist/:"
cat dist/SHA256SUMS
[ -z "${commit:-}" ] || echo "== Made from commit $commit; to name it: git tag -a v$version $commit"
