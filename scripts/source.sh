# SPDX-FileCopyrightText: 2026 The Strokva developers
# SPDX-License-Identifier: MIT

# shellcheck shell=bash
# Sourced by the release scripts: which files make Strokva's source, and the
# tarball that carries them.

# source_version: the version that project() in CMakeLists.txt gives.
source_version() {
    sed -n 's/^project(strokva VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt
}

# source_files: the source's files, NUL-separated, in C order. In a git
# checkout, those git has or would take (not ignored); elsewhere (an
# unpacked tarball) every file but the build folders' and dist/'s.
source_files() {
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git ls-files -z --cached --others --exclude-standard
    else
        find . \( -path './build*' -o -path ./dist -o -path ./Testing \) -prune -o -type f -printf '%P\0'
    fi | LC_ALL=C sort -z
}

# source_tarball TREE OUT PREFIX EPOCH: writes TREE's source files to OUT, a
# gzipped tar with every file under PREFIX/, in name order, owned by root,
# dated EPOCH, 0755 where its owner may run it and 0644 elsewhere: the same
# bytes for the same files, whoever unpacked them where and under what
# umask. A file git lists that the work tree has lost is left out, with a
# warning.
source_tarball() {
    local tree=$1 out=$2 prefix=$3 epoch=$4
    (cd "$tree" && source_files) |
        tar -C "$tree" --null --files-from=- --ignore-failed-read --format=gnu \
            --owner=0 --group=0 --numeric-owner --mtime="@$epoch" --mode='u+rw,go=u,go-w' \
            --transform="flags=r;s|^|$prefix/|" -c |
        gzip -9n >"$out"
}
