#!/usr/bin/env bash
# lanque.exe --compile FILE and --check FILE under Wine, with the stand-in
# g++.exe on the search path: the rows printed for a wrong program, a right
# one and a program that indexes out of range, and the exit codes (0 fine,
# 1 a problem, 2 cannot read or build). Output is in GBK.
set -u
exe=$1 fakeGcc=$2 runtime=$3
here=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export WINEPATH="Z:${fakeGcc//\//\\}"
status=0

# Runs lanque.exe with the words after the name; fills code, out, err (UTF-8).
run() {
  local name=$1; shift
  "$here/cmake/wine-run.sh" "$exe" "$@" >"$work/$name.out" 2>"$work/$name.err" </dev/null
  code=$?
  out=$(iconv -f GBK -t UTF-8 "$work/$name.out" | tr -d '\r')
  err=$(iconv -f GBK -t UTF-8 "$work/$name.err" | tr -d '\r')
}

# expect NAME CODE TEXT-IN-OUTPUT [STREAM]
expect() {
  local text=${4:-$out}
  if [ "$code" != "$2" ] || [[ "$text" != *"$3"* ]]; then
    echo "FAIL: $1: exit $code (want $2), want '$3' in: $text"
    echo "  stdout: $out"; echo "  stderr: $err"
    status=1
  fi
}

printf 'int main() {\n    return x;\n}\n' >"$work/wrong.cpp"
printf '#include <cstdio>\nint main() { std::printf("42\\n"); }\n' >"$work/right.cpp"
printf 'int main() {\n    int n = 1;\n    if (n = 0)\n        return 1;\n}\n' >"$work/warned.cpp"
cp "$runtime/vector_index.cpp" "$work/"

run wrong --compile "Z:$work/wrong.cpp"
expect "compile, wrong" 1 "2:12: 错误: 「x」没有声明"
run right --compile "Z:$work/right.cpp"
expect "compile, right" 0 ""
[ -z "$out" ] || { echo "FAIL: compile, right: rows printed: $out"; status=1; }
# The beginner warnings are on, and a program with only warnings builds.
run warned --compile "Z:$work/warned.cpp"
expect "compile, warnings only" 0 "3:11: 警告: 条件里用了赋值 =，建议加括号"
expect "compile, warning hint" 0 "提示: 条件里的 = 是赋值"
run missing --compile "Z:$work/missing.cpp"
expect "compile, missing file" 2 "lanque: 无法读取" "$err"

run check_right --check "Z:$work/right.cpp"
expect "check, right" 0 "42"
expect "check, right (end line)" 0 "程序已结束，用时 " "$err"
# Left out here: a program that divides by zero traps, and Wine then starts
# its debugger, which holds the program until the test's time runs out.
run check_index --check "Z:$work/vector_index.cpp"
expect "check, index out of range" 1 "下标越界"
# 3 is abort's status and a plain return's: the report tells them apart.
cp "$runtime/returns_three.cpp" "$runtime/failed_assert.cpp" "$work/"
run check_three --check "Z:$work/returns_three.cpp"
expect "check, return 3" 1 "程序已结束，用时 " "$err"
[[ "$out$err" == *中止* ]] && { echo "FAIL: check, return 3: read as an abort: $out $err"; status=1; }
run check_assert --check "Z:$work/failed_assert.cpp"
expect "check, failed assert" 1 "assert 失败：条件 x > 0 不成立"
run check_wrong --check "Z:$work/wrong.cpp"
expect "check, not built" 2 "编译没有成功" "$err"

[ "$status" = 0 ] && echo "--compile and --check give the rows and exit codes"
exit "$status"
