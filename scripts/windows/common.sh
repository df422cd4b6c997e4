# Shared by the Windows scripts: the machine's packages, Debian's source packages and the
# cache of the Windows libraries built from them. Sourced, not run.

repository="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
toolchain_file="$repository/cmake/toolchains/mingw-w64-x86_64.cmake"
# Libraries built for Windows live outside the repository, one folder per library, version
# and recipe, so a fresh clone or a cleaned build tree reuses them.
cache_root="${VALMORA_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/valmora-windows}"

windows_test_packages=(
  cmake ninja-build dpkg-dev
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  libz-mingw-w64-dev googletest wine wine64
)
windows_package_packages=(
  "${windows_test_packages[@]}"
  qt6-base-dev qt6-base-dev-tools perl xvfb xauth x11-utils zip unzip qt6-translations-l10n nsis
)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    sudo "$@"
  else
    echo "Needs root's rights (or sudo without a password): $*" >&2
    return 1
  fi
}

apt_get() {
  as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 -qq "$@"
}

# Installs those of the Debian packages named that are missing.
install_packages() {
  local missing=() package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
      missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  apt_get update
  apt_get install -y --no-install-recommends "${missing[@]}" >/dev/null
}

# Debian's source packages: a copy of the system's package sources with "Types: deb-src".
enable_source_packages() {
  apt-cache showsrc "$1" 2>/dev/null | grep '^Version:' >/dev/null && return 0
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      as_root tee /etc/apt/sources.list.d/valmora-deb-src.sources >/dev/null
  else
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list |
      as_root tee /etc/apt/sources.list.d/valmora-deb-src.list >/dev/null
  fi
  apt_get update
}

# The newest version of a Debian source package.
source_version() {
  apt-cache showsrc "$1" | awk '/^Version:/ { print $2 }' | sort -V | tail -n 1
}

# Unpacks Debian's source package $1 (patches applied) into the empty folder $2 and prints
# the source tree's path.
unpack_source() {
  (cd "$2" && apt-get source -qq --only-source "$1=$(source_version "$1")") >"$2/source.log" 2>&1 ||
    { cat "$2/source.log" >&2; return 1; }
  find "$2" -mindepth 1 -maxdepth 1 -type d | head -n 1
}

# Configures, builds and installs the CMake project in $1 for Windows into $2, building in $3;
# the remaining arguments go to the configuration. Quiet unless it fails. A caller may set
# `niceness` to build at a lower priority.
cmake_windows_install() {
  local source="$1" prefix="$2" build="$3"
  shift 3
  nice -n "${niceness:-0}" cmake -S "$source" -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$toolchain_file" \
    -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >"$build.log" 2>&1 &&
    nice -n "${niceness:-0}" cmake --build "$build" >>"$build.log" 2>&1 &&
    cmake --install "$build" >>"$build.log" 2>&1 ||
    { tail -n 60 "$build.log" >&2; return 1; }
}

# cached_build NAME VERSION RECIPE BUILDER [ARGUMENT...]: prints the prefix of NAME built for
# Windows, building it first with `BUILDER WORK PREFIX ARGUMENT...` unless a finished build of
# this version and recipe is there. The recipe number rises whenever the way of building it
# changes. One build at a time per library, also across scripts running together.
cached_build() {
  local name="$1" version="$2" recipe="$3" builder="$4"
  local prefix="$cache_root/$name-$version-r$recipe"
  if [ ! -f "$prefix/.complete" ]; then
    mkdir -p "$cache_root"
    (
      flock 9
      [ -f "$prefix/.complete" ] && exit 0
      echo "Building $name $version for Windows into $prefix" >&2
      rm -rf "$prefix"
      work="$(mktemp -d "$cache_root/$name-work.XXXXXX")"
      trap 'rm -rf "$work"' EXIT
      "$builder" "$work" "$prefix" "${@:5}" || exit 1
      touch "$prefix/.complete"
    ) 9>"$cache_root/$name.lock" || return 1
  fi
  echo "$prefix"
}

# libzip: static, with zlib only (no crypto, bzip2 or lzma), as Valmora needs it.
build_libzip() {
  local source
  source="$(unpack_source libzip "$1")" || return 1
  cmake_windows_install "$source" "$2" "$1/build" \
    -DBUILD_SHARED_LIBS=OFF -DENABLE_COMMONCRYPTO=OFF -DENABLE_GNUTLS=OFF \
    -DENABLE_MBEDTLS=OFF -DENABLE_OPENSSL=OFF -DENABLE_WINDOWS_CRYPTO=OFF \
    -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF \
    -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF \
    -DZLIB_LIBRARY=/usr/x86_64-w64-mingw32/lib/libz.a \
    -DZLIB_INCLUDE_DIR=/usr/x86_64-w64-mingw32/include
}

# ICU: its common library only (libicuuc, static), the part Valmora uses, the same version as
# on Linux; the data library is the empty stub, which case folding does not need.
build_icu() {
  local source
  source="$(unpack_source icu "$1")" || return 1
  cmake_windows_install "$repository/scripts/windows/icu-common" "$2" "$1/build" \
    -DICU_SOURCE="$source/source"
}

# liblzma from xz-utils: static, the library only; 7z archives are mostly LZMA-compressed.
build_liblzma() {
  local source
  source="$(unpack_source xz-utils "$1")" || return 1
  cmake_windows_install "$source" "$2" "$1/build" -DBUILD_SHARED_LIBS=OFF
}

# libarchive: static, reading with zlib and liblzma only, without its programs; what it would
# write, encrypt or convert Valmora never asks of it. CMake builds the shared library too, whose
# import library would be found first, so only the static one is kept, under the common name.
# Its one check that runs a program asks whether zlib was built for the Windows API's calling
# convention; mingw's was not, and that answer is given, as CMake lets a cross build do.
build_libarchive() {
  local source lzma="$3"
  source="$(unpack_source libarchive "$1")" || return 1
  cmake_windows_install "$source" "$2" "$1/build" \
    -DCMAKE_FIND_ROOT_PATH="$lzma" -DCMAKE_PREFIX_PATH="$lzma" \
    -DLIBLZMA_INCLUDE_DIR="$lzma/include" -DLIBLZMA_LIBRARY="$lzma/lib/liblzma.a" \
    -DZLIB_LIBRARY=/usr/x86_64-w64-mingw32/lib/libz.a \
    -DZLIB_INCLUDE_DIR=/usr/x86_64-w64-mingw32/include \
    -DZLIB_WINAPI_EXITCODE=1 -DZLIB_WINAPI_EXITCODE__TRYRUN_OUTPUT= \
    -DENABLE_LZMA=ON -DENABLE_ZLIB=ON -DENABLE_BZip2=OFF -DENABLE_LZ4=OFF -DENABLE_LZO=OFF \
    -DENABLE_ZSTD=OFF -DENABLE_LIBB2=OFF -DENABLE_OPENSSL=OFF -DENABLE_MBEDTLS=OFF \
    -DENABLE_NETTLE=OFF -DENABLE_CNG=OFF -DENABLE_LIBXML2=OFF -DENABLE_EXPAT=OFF \
    -DENABLE_PCREPOSIX=OFF -DENABLE_ICONV=OFF -DENABLE_ACL=OFF -DENABLE_XATTR=OFF \
    -DENABLE_TAR=OFF -DENABLE_CPIO=OFF -DENABLE_CAT=OFF -DENABLE_TEST=OFF || return 1
  rm -f "$2/bin/"*.dll "$2/lib/libarchive.dll.a"
  mv "$2/lib/libarchive_static.a" "$2/lib/libarchive.a"
}

# GoogleTest from Debian's googletest package, which ships its source.
build_googletest() {
  cmake_windows_install /usr/src/googletest "$2" "$1/build" -DBUILD_SHARED_LIBS=OFF
}

libzip_prefix() {
  enable_source_packages libzip >&2
  cached_build libzip "$(source_version libzip)" 1 build_libzip
}

icu_prefix() {
  enable_source_packages icu >&2
  cached_build icu "$(source_version icu)" 1 build_icu
}

liblzma_prefix() {
  enable_source_packages xz-utils >&2
  cached_build liblzma "$(source_version xz-utils)" 1 build_liblzma
}

# Built against the liblzma of the cache, whose prefix comes with it: a caller links both.
libarchive_prefix() {
  local lzma
  lzma="$(liblzma_prefix)" || return 1
  enable_source_packages libarchive >&2
  cached_build libarchive "$(source_version libarchive)" 1 build_libarchive "$lzma"
}

googletest_prefix() {
  cached_build googletest "$(dpkg-query -W -f='${Version}' googletest)" 1 build_googletest
}

# Qt 6 (Core, Gui, Widgets, Network, Test) as shared libraries. Qt's own toolchain file for
# applications loads ours by its path, so a copy stays with the build, where it outlives the
# repository it came from. With dynamic OpenGL the build fails in qwindowswindow.cpp; the
# other modules left out are not used. Network brings the local sockets through which a later
# start hands its file to the window already open. About 45 minutes on two cores, at a low
# priority.
build_qt() {
  local source niceness=10
  local toolchain_file="$2/toolchain/$(basename "$toolchain_file")"
  source="$(unpack_source qt6-base "$1")" || return 1
  mkdir -p "$2/toolchain"
  cp "$repository/cmake/toolchains/$(basename "$toolchain_file")" "$toolchain_file"
  cmake_windows_install "$source" "$2" "$1/build" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DBUILD_SHARED_LIBS=ON -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
    -DQT_BUILD_BENCHMARKS=OFF \
    -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_opengl=OFF -DFEATURE_dynamicgl=OFF \
    -DFEATURE_network=ON -DFEATURE_printsupport=OFF -DFEATURE_tabletevent=OFF \
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF
}

qt_prefix() {
  enable_source_packages qt6-base >&2
  cached_build qt6-base "$(source_version qt6-base)" 2 build_qt
}
