#!/bin/sh
# Installs the GNU C++ compiler (g++) with the system's package manager, so
# that the editor's compile-and-run finds it. Downloads and runs nothing of
# its own: the package manager does the work, with its own checks.

# Ends after Enter is pressed; with standard input closed it just ends.
finish() {
    printf '%s' "Press Enter to close / 按回车键关闭 "
    read -r _ || true
    echo
    exit "$1"
}

if command -v g++ >/dev/null 2>&1; then
    echo "g++ is already installed: $(command -v g++) / g++ 已安装"
    finish 0
fi

if command -v apt-get >/dev/null 2>&1; then
    set -- apt-get install -y g++
elif command -v dnf >/dev/null 2>&1; then
    set -- dnf install -y gcc-c++
elif command -v zypper >/dev/null 2>&1; then
    set -- zypper --non-interactive install gcc-c++
elif command -v pacman >/dev/null 2>&1; then
    set -- pacman -S --needed --noconfirm gcc
else
    echo "No supported package manager found (apt-get, dnf, zypper, pacman); install g++ by hand. / 未找到软件包管理器，请手动安装 g++"
    finish 1
fi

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
if [ "$status" -eq 0 ] && command -v g++ >/dev/null 2>&1; then
    echo "g++ is installed: $(command -v g++) / g++ 安装成功"
    finish 0
fi
echo "Installing g++ failed (exit status $status). / g++ 安装失败"
finish 1
