#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Strokva developers
# SPDX-License-Identifier: MIT

# Installs what is missing, builds Strokva and runs its end-to-end tests under
# the Wayland desktops that Debian ships, the program a client of
# the compositor's Xwayland as it is in a user's session: GNOME (mutter), KDE
# Plasma (kwin) and labwc, each where Debian packages it. Each
# compositor runs headless; no Xvfb is involved. Exits non-zero when any of
# them fails.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
source scripts/xvfb.sh

source /etc/os-release
# labwc is packaged from Debian 13 on.
case ${VERSION_CODENAME:-} in
bookworm) compositors=(mutter kwin) ;;
*) compositors=(mutter kwin labwc) ;;
esac
packages=()
for name in "${compositors[@]}"; do
    read -ra words <<<"${COMPOSITOR_PACKAGES[$name]}"
    packages+=("${words[@]}")
done
install_missing "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${WAYLAND_PACKAGES[@]}" "${packages[@]}"
build_for_tests

failed=()
for name in "${compositors[@]}"; do
    echo "== End-to-end tests under $name on Wayland, through Xwayland"
    with_compositor "$name" ctest --test-dir build --output-on-failure -j 1 -L e2e || failed+=("$name")
done
[ ${#failed[@]} -eq 0 ] || { echo "Failed under: ${failed[*]}" >&2; exit 1; }
echo "== All passed under: ${compositors[*]}"
