# Shared by the scripts: goes to the top of the repository and installs what is missing.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

jobs=$(getconf _NPROCESSORS_ONLN)
missing_packages=()

# want_program PROGRAM PACKAGE: notes the Debian package unless the program is on the PATH.
want_program() {
  command -v "$1" >/dev/null || missing_packages+=("$2")
}

# want_header HEADER PACKAGE: notes the Debian package unless the compiler finds the header.
want_header() {
  echo "#include <$1>" | c++ -E -x c++ - >/dev/null 2>&1 || missing_packages+=("$2")
}

want_compiler() {
  want_program c++ g++
  want_program cmake cmake
  want_program make make
}

want_clang() {
  want_program clang++ clang
  compgen -G "$(clang++ -print-resource-dir 2>/dev/null)/lib/*/libclang_rt.asan*" >/dev/null ||
    missing_packages+=(libclang-rt-dev)
}

# What the presets need in order to configure.
want_frameworks() {
  want_header gmock/gmock.h libgmock-dev
  want_header benchmark/benchmark.h libbenchmark-dev
}

# Installs the packages noted so far, or names them and stops.
install_missing() {
  [ ${#missing_packages[@]} -gt 0 ] || return 0
  local apt=(env DEBIAN_FRONTEND=noninteractive apt-get -qq)
  [ "$(id -u)" -eq 0 ] || apt=(sudo "${apt[@]}")
  echo "Installing: ${missing_packages[*]}"
  if ! { command -v apt-get >/dev/null && "${apt[@]}" update &&
    "${apt[@]}" install -y "${missing_packages[@]}"; }; then
    echo "Please install these Debian packages, or their equivalents: ${missing_packages[*]}" >&2
    exit 1
  fi
  missing_packages=()
}
