# SPDX-FileCopyrightText: 2026 The Strokva developers
# SPDX-License-Identifier: MIT

# shellcheck shell=bash
# Sourced by the other scripts: installs the Debian packages they need, when missing.

# shellcheck disable=SC2034 # the lists are read by the scripts that source this file

BUILD_PACKAGES=(g++ cmake make freeglut3-dev libglu1-mesa-dev libgl1-mesa-dri libx11-dev)
# x11-xkb-utils: setxkbmap, to run the end-to-end tests under another keymap.
TEST_PACKAGES=(xvfb x11-xkb-utils libgtest-dev libbenchmark-dev libxtst-dev libxdamage-dev libpng-dev)
# i3-wm: a tiling window manager, which sizes every window it shows.
DESKTOP_PACKAGES=(openbox picom i3-wm wmctrl x11-utils)
# The Wayland desktops' compositors, by the names that with_compositor knows
# them by, and what their sessions need: D-Bus, Xwayland, wmctrl, xdotool.
# Breeze is KDE Plasma's window decoration, without which kwin draws no frame.
declare -A COMPOSITOR_PACKAGES=([mutter]=mutter [kwin]="kwin-wayland kwin-style-breeze" [labwc]=labwc)
WAYLAND_PACKAGES=(dbus xwayland wmctrl xdotool)
# The libraries that the arm64 build links, and those its tests load too, as
# :arm64.
ARM64_BUILD_PACKAGES=(libstdc++6 freeglut3-dev libglu1-mesa-dev libx11-dev)
ARM64_PACKAGES=("${ARM64_BUILD_PACKAGES[@]}" libgl1-mesa-dri libgtest-dev libbenchmark-dev libxtst-dev libxdamage-dev
                libpng-dev)
# CMake's options for a cross-build for arm64 with Debian's cross compilers.
ARM64_CMAKE_OPTIONS=(-DCMAKE_SYSTEM_NAME=Linux -DCMAKE_SYSTEM_PROCESSOR=aarch64
                     -DCMAKE_CXX_COMPILER=aarch64-linux-gnu-g++)
# The Windows build: mingw-w64, dpkg-source to unpack freeglut's source
# package, rsvg-convert and icotool for the icon, makensis for the installer,
# strip-nondeterminism to date the zip's entries as the release.
WINDOWS_BUILD_PACKAGES=(g++-mingw-w64-x86-64 cmake make dpkg-dev librsvg2-bin icoutils nsis strip-nondeterminism)
# Its tests: wine runs the Windows build on the tests' own displays.
WINDOWS_TEST_PACKAGES=(wine64)
# reuse: every file names its licence.
CHECK_PACKAGES=(cppcheck clang-tidy shellcheck reuse)
PLOT_PACKAGES=(gnuplot-nox jq)
# xdotool starts and ends the installed program in the package check.
PACKAGE_PACKAGES=(dpkg-dev file desktop-file-utils man-db lintian appstream xdotool)

# How long install_missing waits for another package manager
# (unattended-upgrades, a software centre after login) to let go of apt's
# locks, in seconds.
APT_LOCK_WAIT=600

# apt_update [SUDO]: apt-get update, waiting up to APT_LOCK_WAIT seconds while
# another package manager holds the package lists' lock. apt waits for dpkg's
# lock itself (DPkg::Lock::Timeout) but not for this one: it fails at once,
# naming the holder, and that line is shown.
apt_update() {
    local out waited=0
    until out=$("$@" apt-get update -qq 2>&1); do
        if [[ $out != *"Could not get lock"* ]] || [ "$waited" -ge "$APT_LOCK_WAIT" ]; then
            echo "$out" >&2
            return 1
        fi
        [ "$waited" -gt 0 ] || echo "Waiting up to $APT_LOCK_WAIT s: $(grep -m 1 'Could not get lock' <<<"$out")"
        sleep 1
        waited=$((waited + 1))
    done
}

# waiting_lines: of apt's output, its lines that it waits for a lock, each
# once, as they come.
waiting_lines() {
    local line last=''
    while IFS= read -r line; do
        if [[ $line == "Waiting for cache lock"* && $line != "$last" ]]; then
            echo "$line"
            last=$line
        fi
    done
}

# install_missing PACKAGE...: apt-get installs those not yet installed, as
# root or through sudo, once no other package manager holds apt's locks.
# Without root or sudo it says what to install and stops.
install_missing() {
    local missing=() pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null; then
            echo "These Debian packages are missing: ${missing[*]}" >&2
            echo "This user cannot install them: there is no sudo. Install them as root, for example with" >&2
            echo "  su -c 'apt-get install --no-install-recommends ${missing[*]}'" >&2
            echo "or run this script as root, then run it again." >&2
            exit 1
        fi
        sudo=(sudo)
    fi
    echo "Installing ${#missing[@]} Debian packages and what they need: ${missing[*]}"
    apt_update "${sudo[@]}" || return 1
    # Quiet: no progress bars, no debconf notes about missing front ends, and
    # apt's lines only if something fails; but while another package manager
    # holds dpkg's lock, apt's own line that it waits, and for which process.
    local log -
    set -o pipefail
    log=$(mktemp)
    if ! "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive DEBCONF_NOWARNINGS=yes \
             apt-get install -y -q -o Dpkg::Use-Pty=0 -o DPkg::Lock::Timeout="$APT_LOCK_WAIT" \
                 --no-install-recommends "${missing[@]}" 2>&1 |
         tee "$log" | waiting_lines; then
        cat "$log" >&2
        rm -f "$log"
        return 1
    fi
    rm -f "$log"
}

# as_root ARG...: where the calling script does not run as root, runs it
# again through sudo with ARGs, keeping CI and STROKVA_ROOTS; without sudo,
# says that it needs root and stops.
as_root() {
    [ "$(id -u)" -ne 0 ] || return 0
    command -v sudo >/dev/null || { echo "$(basename "$0") needs root (or sudo)" >&2; exit 1; }
    exec sudo --preserve-env=CI,STROKVA_ROOTS "$0" "$@"
}

# add_arm64: lets dpkg install arm64 packages beside this machine's own.
add_arm64() {
    dpkg --print-foreign-architectures | grep -qx arm64 && return 0
    if [ "$(id -u)" -eq 0 ]; then
        dpkg --add-architecture arm64
    else
        sudo dpkg --add-architecture arm64
    fi
}

# build_for_tests: configures and builds build/ as the test commands use it,
# warnings fatal.
build_for_tests() {
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DSTROKVA_WERROR=ON
    cmake --build build -j "$(nproc)"
}
