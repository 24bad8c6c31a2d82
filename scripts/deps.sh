# Sourced by the other scripts: installs the Debian packages they need, when missing.

BUILD_PACKAGES=(g++ cmake make freeglut3-dev libglu1-mesa-dev libgl1-mesa-dri)
TEST_PACKAGES=(xvfb libgtest-dev libbenchmark-dev libx11-dev libxtst-dev libxdamage-dev libpng-dev)
CHECK_PACKAGES=(cppcheck clang-tidy)
PLOT_PACKAGES=(gnuplot-nox jq)
PACKAGE_PACKAGES=(dpkg-dev file desktop-file-utils man-db lintian appstream)

# install_missing PACKAGE...: apt-get installs those not yet installed, through
# sudo unless already root.
install_missing() {
    local missing=() pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -q
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}
