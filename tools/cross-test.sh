#!/usr/bin/env bash
# Builds the game for a phone's processor and runs its tests here under qemu-user:
#   tools/cross-test.sh arm64|armhf [ctest arguments...]
# Installs what is missing first: Debian's cross compilers, qemu-user, and the target's own
# libraries beside this machine's (multiarch). The install is simulated first and refused if it
# would remove any installed package. Window tests skip (no display is given to the target's
# programs); the soak plays a short run (FPS_SOAK_MISSIONS in the test preset).
set -euo pipefail
cd "$(dirname "$0")/.."

arch=${1:-}
case "$arch" in
arm64 | armhf) ;;
*)
    echo "usage: tools/cross-test.sh arm64|armhf [ctest arguments...]" >&2
    exit 2
    ;;
esac
shift

tools/deps.sh

packages=(crossbuild-essential-"$arch" qemu-user
          libsdl2-dev:"$arch" libgles-dev:"$arch" libstb-dev:"$arch"
          libcurl4-openssl-dev:"$arch" libgtest-dev:"$arch" libgmock-dev:"$arch")

installed() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

missing=()
for p in "${packages[@]}"; do
    installed "$p" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
    sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null 2>&1 || {
            echo "Missing packages and no sudo to install them: ${missing[*]}" >&2
            exit 1
        }
        sudo=(sudo)
    fi
    export DEBIAN_FRONTEND=noninteractive
    if ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
        echo "Adding the $arch architecture to apt"
        "${sudo[@]}" dpkg --add-architecture "$arch"
    fi
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    plan=$("${sudo[@]}" apt-get -s install --no-install-recommends "${missing[@]}")
    if grep -q '^Remv ' <<<"$plan"; then
        echo "Refused: installing the $arch packages would remove these:" >&2
        grep '^Remv ' <<<"$plan" >&2
        exit 1
    fi
    "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake --preset "$arch" >/dev/null
cmake --build --preset "$arch"
echo "== tests: $arch (under qemu-user)"
jobs=$(nproc 2>/dev/null || echo 2)
# No display for the target's programs: their window tests skip rather than draw by emulation.
env -u DISPLAY -u WAYLAND_DISPLAY ctest --preset "$arch" -j "$jobs" "$@"
