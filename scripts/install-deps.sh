#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, when
# any is missing. Uses sudo when not run as root.
set -euo pipefail

packages=(cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev libx11-dev
          libgtest-dev libbenchmark-dev libfast-float-dev fonts-dejavu-core)
# Assimp reads the exported surface files back in the tests, and OpenCASCADE
# is the peer of the curvature and CAD tests; the program itself links
# neither. The desktop tools validate the desktop entry, the metainfo and the
# manual page, and ask an installed copy what an OFF file is (xdg-mime asks
# the MIME database through File::MimeInfo's mimetype).
[ "${1:-}" = "--test" ] && packages+=(xvfb xauth libassimp-dev locales
                                      libocct-modeling-data-dev libocct-modeling-algorithms-dev
                                      libocct-data-exchange-dev
                                      desktop-file-utils appstream shared-mime-info xdg-utils
                                      libfile-mimeinfo-perl groff-base)
# The on-screen latency probe (bench/latency/run.sh), run by hand: neither
# the build nor the tests need it.
[ "${1:-}" = "--bench" ] && packages+=(libxtst-dev libxdamage-dev xvfb xdotool)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "Installing ${missing[*]} needs root or sudo." >&2; exit 1; }
  sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
