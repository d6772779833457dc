#!/usr/bin/env bash
# Tests installing on Linux: makes the Debian package from the normal build
# (build/), checks it with lintian (errors fail), checks the desktop entry and
# AppStream metadata of a `cmake --install` tree, then installs the package
# with apt into a fresh Debian 12 root (debootstrap, minbase) in
# build-pkg/root and runs the installed program there: `lanque --styled` on a
# small file, and `lanque --compile` with the g++ that came as a recommended
# package. Needs root (chroot) and the machine's own Debian mirror. Downloaded
# packages, package lists and the bootstrapped root (a tar file, renewed
# weekly) are kept in $LANQUE_PKG_CACHE (default ~/.cache/lanque-pkg) only to
# save time; without them everything is fetched and bootstrapped again. The
# root is removed after a passing run and kept after a failing one.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD
work=$top/build-pkg
root=$work/root
cache=${LANQUE_PKG_CACHE:-$HOME/.cache/lanque-pkg}
suite=bookworm

timed() {   # name, then the command; says how long it took
  local name=$1 start=$SECONDS
  shift
  echo "lanque-pkg: $name"
  "$@"
  echo "lanque-pkg: $name took $((SECONDS - start)) s"
}

# The first mirror the machine's apt has for the release itself.
debian_mirror() {
  local f mirror=""
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    mirror+=$(sed -n "s/^deb \(\[[^]]*\] \)\?\([^ ]*\) $suite .*/\2/p" "$f")$'\n'
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    mirror+=$(awk -v suite="$suite" 'BEGIN { RS = "" }
      /(^|\n)Types:[^\n]*deb( |\n|$)/ && !/(^|\n)Enabled: *[Nn]o/ &&
      match($0, /(^|\n)Suites:[^\n]*/) && (" " substr($0, RSTART, RLENGTH) " ") ~ (" " suite " ") &&
      match($0, /(^|\n)URIs: *[^ \n]+/) { s = substr($0, RSTART, RLENGTH); sub(/.*URIs: */, "", s); print s }' "$f")$'\n'
  done
  mirror=$(grep -m1 . <<<"$mirror" || true)
  echo "${mirror:-http://deb.debian.org/debian}"
}

# The machine's own entries for the release and its updates, for the root.
write_root_sources() {
  local f
  : >"$root/etc/apt/sources.list"
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && grep -E "^deb .* $suite(-[a-z]+)? " "$f" >>"$root/etc/apt/sources.list" || true
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk -v suite="$suite" 'BEGIN { RS = ""; ORS = "\n\n" }
      /(^|\n)Types:[^\n]*deb( |\n|$)/ && !/(^|\n)Enabled: *[Nn]o/ && $0 ~ ("(^|\n)Suites:[^\n]*" suite) {
        gsub(/(^|\n)#[^\n]*/, ""); print }' "$f" \
      >>"$root/etc/apt/sources.list.d/host.sources"
  done
}

# Unmounts whatever is mounted below the root, deepest first.
unmount_root() {
  local m
  for m in $(awk -v r="$root/" 'index($2, r) == 1 { print $2 }' /proc/mounts | sort -r); do
    umount "$m" || umount -l "$m"
  done
}

# Removes an old root; refuses while anything is still mounted in it.
remove_root() {
  unmount_root
  if awk -v r="$root/" 'index($2, r) == 1 { found = 1 } END { exit !found }' /proc/mounts; then
    echo "lanque-pkg: $root still has mounts; not removing it" >&2
    return 1
  fi
  rm -rf --one-file-system "$root"
}

make_package() {
  rm -f "$work"/deb/lanque_*.deb
  cpack --config build/CPackConfig.cmake -B "$work/deb" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; return 1; }
  deb=$(ls "$work"/deb/lanque_*.deb)
  dpkg-deb --info "$deb" | sed -n '/Package:/,$p'
}

# Desktop entry and AppStream metadata as `cmake --install` puts them.
check_install_tree() {
  local tree=$work/tree
  rm -rf "$tree"
  DESTDIR=$tree cmake --install build --prefix /usr >/dev/null
  desktop-file-validate "$tree"/usr/share/applications/*.desktop
  appstreamcli validate --no-net --pedantic "$tree"/usr/share/metainfo/*.metainfo.xml
  appstreamcli validate-tree --no-net "$tree"
  (cd "$tree" && find . -type f | sort)
}

# debootstrap's clean root, kept in the cache as a tar file for a week so
# that later runs start from it in seconds; prints the tar file.
bootstrap_root() {
  local mirror tarball
  mirror=$(debian_mirror)
  tarball=$cache/root-$suite-$(sha1sum <<<"$mirror" | cut -c1-12).tar
  [ -n "$(find "$tarball" -mtime -7 2>/dev/null)" ] && { echo "$tarball"; return; }
  echo "lanque-pkg: debootstrap $suite from $mirror" >&2
  debootstrap --variant=minbase --cache-dir="$cache/debootstrap" "$suite" "$root" "$mirror" \
    >"$work/debootstrap.log" 2>&1 || { tail -20 "$work/debootstrap.log" >&2; return 1; }
  rm -f "$root"/var/cache/apt/archives/*.deb   # they stay in debootstrap's cache
  tar -C "$root" --numeric-owner -cpf "$tarball.part" . && mv "$tarball.part" "$tarball"
  echo "$tarball"
}

make_root() {
  local tarball
  mkdir -p "$cache/debootstrap" "$cache/archives" "$cache/lists"
  remove_root
  tarball=$(bootstrap_root)
  remove_root && mkdir -p "$root"
  tar -C "$root" --numeric-owner -xpf "$tarball"
  du -shx "$root"
  cp -L /etc/resolv.conf "$root/etc/resolv.conf"   # the cached root may be days old
  write_root_sources
  printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"   # start no services
  chmod 755 "$root/usr/sbin/policy-rc.d"
  echo force-unsafe-io >"$root/etc/dpkg/dpkg.cfg.d/unsafe-io"   # a root for one run needs no fsync
  mount -t proc proc "$root/proc"
}

# `apt install ./lanque_*.deb` in the root, as a user would; the cache's
# packages and lists are copied in first and the new ones back afterwards.
install_in_root() {
  cp -a "$cache/lists/." "$root/var/lib/apt/lists/"
  cp -aln "$cache/archives/." "$root/var/cache/apt/archives/" 2>/dev/null ||
    cp -an "$cache/archives/." "$root/var/cache/apt/archives/"
  cp "$deb" "$root/tmp/"
  chroot "$root" apt-get -qq update
  chroot "$root" sh -c 'cd /tmp && DEBIAN_FRONTEND=noninteractive apt-get install -y -q ./lanque_*.deb' \
    >"$work/apt.log" 2>&1 || { tail -30 "$work/apt.log" >&2; return 1; }
  grep -E '^(Need to get|After this operation)' "$work/apt.log" || true
  cp -a "$root/var/lib/apt/lists/." "$cache/lists/"
  rm -f "$root"/var/cache/apt/archives/lanque_*.deb
  cp -n "$root"/var/cache/apt/archives/*.deb "$cache/archives/" 2>/dev/null || true
}

# Fails with a message naming what differed.
expect() {   # description, expected, actual
  if [ "$2" != "$3" ]; then
    printf 'lanque-pkg: %s:\n--- expected\n%s\n--- got\n%s\n' "$1" "$2" "$3" >&2
    return 1
  fi
}

run_in_root() {
  chroot "$root" env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 "$@"
}

check_installed_files() {
  local f
  for f in /usr/bin/lanque /usr/share/applications/io.github.lanque.Lanque.desktop \
           /usr/share/metainfo/io.github.lanque.Lanque.metainfo.xml \
           /usr/share/icons/hicolor/scalable/apps/lanque.svg /usr/share/doc/lanque/copyright \
           /usr/libexec/lanque/lanque-case; do
    [ -f "$root$f" ] || { echo "lanque-pkg: $f is not installed" >&2; return 1; }
  done
}

# `lanque --styled` starts Qt (offscreen) and the real edit box.
check_styled() {
  local styled
  printf '%s\n' '#include <cstdio>' '// sum' 'int main() { printf("%d", 42); }' >"$root/tmp/good.cpp"
  styled=$(run_in_root QT_QPA_PLATFORM=offscreen lanque --styled /tmp/good.cpp 2>"$work/styled.log") || true
  expect "lanque --styled in the root" \
    "$(printf '%s\n' '{6}#include{7} <{6}cstdio{7}>' '{4}// sum' \
        '{6}int{7} {5}main{7}() {6}{{{7} {5}printf{7}({3}"%d"{7}, {8}42{7}){6};{7} {6}}')" \
    "$styled" || { cat "$work/styled.log" >&2; return 1; }
}

# `lanque --compile` with the g++ that came as a recommended package.
check_compile() {
  local status=0 out
  [ -x "$root/usr/bin/g++" ] || { echo "lanque-pkg: g++ was not installed as recommended" >&2; return 1; }
  printf '%s\n' 'int main() { return x; }' >"$root/tmp/bad.cpp"
  out=$(run_in_root lanque --compile /tmp/bad.cpp) || status=$?
  expect "lanque --compile exit status on a wrong program" 1 "$status"
  grep -q "^1:[0-9]*: 错误: 「x」没有声明" <<<"$out" ||
    { echo "lanque-pkg: lanque --compile printed: $out" >&2; return 1; }
  run_in_root lanque --compile /tmp/good.cpp ||
    { echo "lanque-pkg: lanque --compile failed on a right program" >&2; return 1; }
}

check_installed_program() {
  check_installed_files
  check_styled
  check_compile
}

main() {
  local begin=$SECONDS
  if [ "$(id -u)" -ne 0 ]; then
    echo "lanque-pkg: run this as root: it makes and enters a Debian root with chroot" >&2
    exit 1
  fi
  bash scripts/deps.sh package
  bash scripts/build.sh >/dev/null
  mkdir -p "$work"
  trap unmount_root EXIT
  trap 'exit 130' INT TERM   # so that the mounts go on these too
  timed "making the package" make_package
  timed "lintian" lintian --fail-on error --info --tag-display-limit 0 "$deb"
  timed "desktop entry and AppStream metadata" check_install_tree
  timed "a fresh $suite root" make_root
  timed "installing the package in it" install_in_root
  timed "running the installed program" check_installed_program
  remove_root   # kept only when a step failed, to look into
  echo "lanque: package tests took $((SECONDS - begin)) s"
}

main "$@"
