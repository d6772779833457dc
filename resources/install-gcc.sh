#!/bin/sh
# Installs the GNU C++ compiler (g++) and the debugger (gdb) with the
# system's package manager, so that the editor's compile-and-run and its
# debugger find them; only what is missing is installed. Downloads and runs
# nothing of its own: the package manager does the work, with its own checks.

# Ends after Enter is pressed; with standard input closed it just ends.
finish() {
    printf '%s' "Press Enter to close / 按回车键关闭 "
    read -r _ || true
    echo
    exit "$1"
}

have() { command -v "$1" >/dev/null 2>&1; }

if have g++ && have gdb; then
    echo "g++ is already installed: $(command -v g++) / g++ 已安装"
    echo "gdb is already installed: $(command -v gdb) / gdb 已安装"
    finish 0
fi

# The manager's command, then its package names for g++ and for gdb.
if have apt-get; then
    set -- apt-get install -y; compiler=g++
elif have dnf; then
    set -- dnf install -y; compiler=gcc-c++
elif have zypper; then
    set -- zypper --non-interactive install; compiler=gcc-c++
elif have pacman; then
    set -- pacman -S --needed --noconfirm; compiler=gcc
else
    echo "No supported package manager found (apt-get, dnf, zypper, pacman); install g++ and gdb by hand. / 未找到软件包管理器，请手动安装 g++ 和 gdb"
    finish 1
fi
have g++ || set -- "$@" "$compiler"
have gdb || set -- "$@" gdb

if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
        set -- sudo "$@"
    elif command -v pkexec >/dev/null 2>&1; then
        set -- pkexec "$@"
    else
        echo "Installing needs root, and neither sudo nor pkexec is here. / 需要管理员权限"
        finish 1
    fi
fi

echo "Will run: $* / 将运行: $*"
"$@"
status=$?
if [ "$status" -eq 0 ] && have g++ && have gdb; then
    echo "g++ is installed: $(command -v g++) / g++ 安装成功"
    echo "gdb is installed: $(command -v gdb) / gdb 安装成功"
    finish 0
fi
echo "Installing failed (exit status $status). / 安装失败"
finish 1
