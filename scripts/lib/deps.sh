# Shared install step of scripts/run and scripts/test: installs the Debian
# packages the build needs when any of them is missing.
GAME_PACKAGES=(
  g++ cmake ninja-build pkg-config ccache clang-format
  libsdl2-dev libjpeg62-turbo-dev libpng-dev zlib1g-dev libfreetype-dev libvorbis-dev libogg-dev
  libcurl4-openssl-dev libxml2-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xfonts-base xfonts-intl-chinese xfonts-wqy
  python3 opencc libopencc-data unicode-data
)

game_install_deps() {
  local missing=()
  local p
  for p in "${GAME_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# GAME_JOBS caps the build and test jobs on a machine others share.
game_jobs() { echo "${GAME_JOBS:-$(nproc 2>/dev/null || echo 2)}"; }
