# Shared install step of scripts/run and scripts/test: installs the Debian
# packages the build needs when any of them is missing.
# clang builds the sanitized test builds (its sanitizer runtimes are a package
# of their own); g++ builds the program that scripts/run starts; ctags reads
# the sources for scripts/unity; lld links the programs; the install test
# validates the desktop entry and the metainfo with desktop-file-utils and
# appstream.
GAME_PACKAGES=(
  g++ clang libclang-rt-dev lld cmake ninja-build pkg-config ccache clang-format
  libsdl2-dev libjpeg62-turbo-dev libpng-dev zlib1g-dev libfreetype-dev libvorbis-dev libogg-dev
  libcurl4-openssl-dev libxml2-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xfonts-base xfonts-intl-chinese xfonts-wqy
  python3 opencc libopencc-data unicode-data
  universal-ctags
  desktop-file-utils appstream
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
  game_apt_get $sudo apt-get update -qq
  game_apt_get $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Runs the package tool's command line; while another apt or dpkg holds the
# package lock it waits (GAME_LOCK_WAIT seconds, ten minutes by default),
# saying so once on stderr, and tries again. Any other failure, or the lock
# still held at the end, stops with the tool's own message.
game_apt_get() {
  # Microseconds: whole seconds would end a short wait early whenever the
  # clock ticks over just after it starts.
  local log status deadline=$((${EPOCHREALTIME/./} + ${GAME_LOCK_WAIT:-600} * 1000000))
  log=$(mktemp)
  while :; do
    status=0
    "$@" 2>"$log" || status=$?
    if [ "$status" -eq 0 ] || [ "${EPOCHREALTIME/./}" -ge "$deadline" ] ||
      ! grep -qE 'Could not get lock|Unable to acquire the dpkg frontend lock|Unable to lock' "$log"; then
      break
    fi
    if [ -z "${_game_lock_said:-}" ]; then
      echo "another package install holds the package lock: waiting for it (up to $(((${GAME_LOCK_WAIT:-600} + 59) / 60)) min)" >&2
      _game_lock_said=1
    fi
    sleep "${GAME_LOCK_POLL:-5}"
  done
  cat "$log" >&2
  rm -f "$log"
  return "$status"
}

# GAME_JOBS caps the build and test jobs on a machine others share.
game_jobs() { echo "${GAME_JOBS:-$(nproc 2>/dev/null || echo 2)}"; }
