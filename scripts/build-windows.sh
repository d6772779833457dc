#!/usr/bin/env bash
# Cross-builds the Windows editor (build-win/lanque.exe), the Qt-free core
# and its tests into build-win/, and packs build-win/lanque-windows.zip.
# Installs what is missing, gets the sources of Scintilla (from Debian's
# `scite`), PCRE2 and the Artistic Style library (Debian's `astyle`, or the
# copy bundled in Debian's `kdevelop` when the first cannot be fetched) with
# apt's own client but a private source list and state, builds them and
# GoogleTest once into a cache keyed by version
# ($LANQUE_WIN_CACHE, default ~/.cache/lanque-win), and makes the private
# Wine prefix and zh_CN.UTF-8 locale the tests run with.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$root/build-win
cache=${LANQUE_WIN_CACHE:-$HOME/.cache/lanque-win}
toolchain=$root/cmake/mingw-w64.cmake
host=x86_64-w64-mingw32
jobs=2

# The machine's own Debian bookworm entries, turned into deb-src entries.
write_private_sources() {
  local apt=$1 f
  : >"$apt/sources.list"
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb \(.*bookworm.*\)$/deb-src \1/p' /etc/apt/sources.list >"$apt/sources.list"
  fi
  : >"$apt/parts/debian-src.sources"
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk 'BEGIN { RS = ""; ORS = "\n\n" }
         /(^|\n)Types:[^\n]*deb/ && /(^|\n)Suites:[^\n]*bookworm/ && !/(^|\n)Enabled: *[Nn]o/ {
           sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f" >>"$apt/parts/debian-src.sources"
  done
}

# Downloads and unpacks a Debian source package; prints its folder.
fetch_source() {
  local package=$1 apt=$cache/apt
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/parts" "$apt/src"
  local opts=(-o Dir::Etc::SourceList="$apt/sources.list" -o Dir::Etc::SourceParts="$apt/parts"
              -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache" -o APT::Sandbox::User="$(id -un)")
  if [ ! -f "$apt/updated" ]; then
    write_private_sources "$apt"
    apt-get "${opts[@]}" -qq update >&2
    touch "$apt/updated"
  fi
  if ! ls "$apt/src/${package}"_*.dsc >/dev/null 2>&1; then
    # The newest version, else the release's own when an update's sources
    # cannot be fetched.
    (cd "$apt/src" && { apt-get "${opts[@]}" -qq source --download-only "$package" 2>/dev/null ||
                        apt-get "${opts[@]}" -qq -t bookworm source --download-only "$package" >&2; })
  fi
  local dsc
  dsc=$(ls "$apt/src/${package}"_*.dsc | sort -V | tail -1)
  local dir=$apt/src/$(basename "$dsc" .dsc)
  [ -d "$dir" ] || dpkg-source --no-check -x "$dsc" "$dir" >/dev/null
  echo "$dir"
}

# Scintilla's own makefile, static library only; Lexilla is not needed.
build_scintilla() {
  local src version prefix
  src=$(fetch_source scite)
  version=$(basename "$src" | sed 's/^scite_//')
  src=$src/scintilla
  prefix=$cache/scintilla-$version
  if [ ! -f "$prefix/lib/libscintilla.a" ]; then
    make -C "$src/win32" -j"$jobs" CXX=$host-g++-posix AR=$host-ar RANLIB=$host-ranlib \
         WINDRES=$host-windres ../bin/libscintilla.a >"$cache/scintilla-build.log" 2>&1 ||
      { tail -20 "$cache/scintilla-build.log" >&2; return 1; }
    mkdir -p "$prefix/lib" "$prefix/include"
    cp "$src/bin/libscintilla.a" "$prefix/lib/"
    cp "$src/include/"*.h "$prefix/include/"
  fi
  echo "$prefix"
}

# PCRE2 with JIT, static, through its own CMake.
build_pcre2() {
  local src version prefix
  src=$(fetch_source pcre2)
  version=$(basename "$src" | sed 's/^pcre2_//')
  prefix=$cache/pcre2-$version
  if [ ! -f "$prefix/include/pcre2.h" ]; then
    cmake -S "$src" -B "$cache/work/pcre2-$version" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
          -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF \
          -DBUILD_STATIC_LIBS=ON -DPCRE2_SUPPORT_JIT=ON -DPCRE2_BUILD_PCRE2GREP=OFF \
          -DPCRE2_BUILD_TESTS=OFF >/dev/null
    cmake --build "$cache/work/pcre2-$version" -j"$jobs" >/dev/null
    cmake --install "$cache/work/pcre2-$version" >/dev/null
  fi
  echo "$prefix"
}

# The Artistic Style library's sources: Debian's `astyle` package first;
# when the mirror cannot serve it (it has answered 404 for its orig tarball),
# the copy of the same version (3.1, as in Debian's libastyle3) that Debian's
# `kdevelop` package bundles in plugins/astyle/3rdparty/libastyle. That copy
# lacks astyle_main.cpp, so both are used the same way: only the library's
# classes, driven by format/LibraryCallClasses.cpp. Prints the folder with
# astyle.h and the classes, and a cache name, or nothing.
astyle_sources() {
  local src
  if src=$(fetch_source astyle 2>/dev/null) && [ -f "$src/src/ASFormatter.cpp" ]; then
    echo "$src/src astyle-$(basename "$src" | sed 's/^astyle_//')"
  elif src=$(fetch_source kdevelop 2>/dev/null) && [ -f "$src/plugins/astyle/3rdparty/libastyle/ASFormatter.cpp" ]; then
    echo "$src/plugins/astyle/3rdparty/libastyle astyle-from-$(basename "$src")"
  fi
}

# The Artistic Style library's classes, static, with astyle.h (no console
# program, no C entry point, nothing exported from lanque.exe). Prints
# nothing, with a warning, when no sources can be fetched: the editor is
# then built without 整理代码, which says so when asked.
build_astyle() {
  local src name prefix work f
  read -r src name < <(astyle_sources) ||
    { echo "lanque: the sources of astyle cannot be fetched; building without 整理代码" >&2; return 0; }
  prefix=$cache/$name
  work=$cache/work/$name
  if [ ! -f "$prefix/lib/libastyle.a" ]; then
    mkdir -p "$work" "$prefix/lib" "$prefix/include"
    for f in ASBeautifier ASEnhancer ASFormatter ASResource; do
      $host-g++-posix -std=c++17 -O2 -DASTYLE_LIB -c "$src/$f.cpp" -o "$work/$f.o" \
        >>"$cache/astyle-build.log" 2>&1 || { tail -20 "$cache/astyle-build.log" >&2; return 1; }
    done
    cp "$src/astyle.h" "$prefix/include/"
    $host-ar rcs "$prefix/lib/libastyle.a" "$work"/*.o
  fi
  echo "$prefix"
}

# GoogleTest from Debian's /usr/src/googletest, built with the same compiler.
build_googletest() {
  local version prefix
  version=$(dpkg-query -W -f='${Version}' googletest)
  prefix=$cache/googletest-$version
  if [ ! -f "$prefix/include/gtest/gtest.h" ]; then
    cmake -S /usr/src/googletest -B "$cache/work/googletest-$version" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
          -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_GMOCK=OFF >/dev/null
    cmake --build "$cache/work/googletest-$version" -j"$jobs" >/dev/null
    cmake --install "$cache/work/googletest-$version" >/dev/null
  fi
  echo "$prefix"
}

# zh_CN.UTF-8 for Wine's code page 936, without touching the system's locales.
make_locale() {
  [ -d "$build/locale/zh_CN.UTF-8" ] && return
  mkdir -p "$build/locale"
  localedef -i zh_CN -f UTF-8 "$build/locale/zh_CN.UTF-8" 2>/dev/null ||
    [ -d "$build/locale/zh_CN.UTF-8" ]
}

# Until the Wine server has written the registry and ended; one still
# running after two minutes is ended (it writes the registry then too).
wait_for_wine() {
  timeout 120 env WINEPREFIX="$build/wine" wineserver -w || WINEPREFIX="$build/wine" wineserver -k 2>/dev/null || true
}

# The private Wine prefix, created once; waits until Wine has settled.
make_wine_prefix() {
  [ -f "$build/wine/system.reg" ] && return
  LANQUE_WINE_SETUP=1 LANQUE_WIN_BUILD=$build "$root/cmake/wine-run.sh" wineboot -i >/dev/null 2>&1 || true
  wait_for_wine
  [ -f "$build/wine/system.reg" ]
}

# The zip handed to a student: lanque.exe without debug information, a
# sample set.ini (UTF-16 with a byte-order mark, which Windows' own INI
# reader and Notepad both take), a short README.txt and the user guide as
# user-guide.txt (UTF-8 with a byte-order mark), all with CR LF line ends.
make_package() {
  local stage=$build/package/lanque
  rm -rf "$build/package" "$build/lanque-windows.zip"
  mkdir -p "$stage"
  $host-strip -o "$stage/lanque.exe" "$build/lanque.exe"
  { printf '\xff\xfe'; sed 's/$/\r/' resources/windows/set.ini | iconv -f UTF-8 -t UTF-16LE; } >"$stage/set.ini"
  { printf '\xef\xbb\xbf'; sed 's/$/\r/' resources/windows/README.txt; } >"$stage/README.txt"
  { printf '\xef\xbb\xbf'; sed 's/$/\r/' docs/user-guide.md; } >"$stage/user-guide.txt"
  (cd "$build/package" && zip -qr "$build/lanque-windows.zip" lanque)
}

# The prefix's settings for the tests: Chinese in Wine's console windows
# needs a CJK console font; and with no window manager on the test display,
# Wine's windows are left unmanaged, or each window closed waits two
# seconds for a window manager that never answers.
set_wine_settings() {
  [ -f "$build/wine/.lanque-settings-2" ] && return
  local run=("$root/cmake/wine-run.sh")
  LANQUE_WINE_SETUP=1 LANQUE_WIN_BUILD=$build "${run[@]}" reg add 'HKCU\Console' /v FaceName /t REG_SZ \
    /d 'WenQuanYi Zen Hei Mono' /f >/dev/null 2>&1 || return 0
  wait_for_wine
  LANQUE_WINE_SETUP=1 LANQUE_WIN_BUILD=$build "${run[@]}" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed \
    /t REG_SZ /d N /f >/dev/null 2>&1 || return 0
  wait_for_wine
  touch "$build/wine/.lanque-settings-2"
}

main() {
  bash scripts/deps.sh windows
  mkdir -p "$cache" "$build"
  local scintilla pcre2 astyle googletest
  scintilla=$(build_scintilla)
  pcre2=$(build_pcre2)
  astyle=$(build_astyle)
  googletest=$(build_googletest)
  make_locale
  make_wine_prefix
  set_wine_settings
  cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_PREFIX_PATH="$scintilla;$pcre2;$astyle;$googletest" >/dev/null
  cmake --build "$build" -j"$jobs"
  make_package
}

main "$@"
