#!/usr/bin/env bash
# Files in the real editor: a GBK file with CR LF and a UTF-8 file with LF,
# edited and saved with Ctrl+S, differ from the originals only by the typed
# text; a new text's first Ctrl+S asks where and writes; a failed save keeps
# the text and the file; the title follows the file.
set -u
binary=$1
. "$(dirname "$0")/lib.sh"
files=$work/files
mkdir -p "$files"

# Starts on FILE, types "x", Enter, "y" at its end, saves with Ctrl+S and
# closes; the file must then be EXPECTED (printf format).
edit_and_save() {
  local file=$1 expected=$2 name
  name=$(basename "$file")
  start_editor "$file" "$name - $title"
  xdotool key ctrl+End
  xdotool type --delay 20 "x"
  xdotool key Return
  xdotool type --delay 20 "y"
  sleep 0.3
  expect_title "*$name - $title" "while changed"
  xdotool key ctrl+s
  sleep 0.5
  expect_title "$name - $title" "after saving"
  close_editor
  cmp -s "$file" <(printf "$expected") || fail "$name holds $(od -c "$file" | head -5)"
}

printf '// \xc4\xe3\xba\xc3\r\nint a;\r\n' >"$files/gbk.cpp"
edit_and_save "$files/gbk.cpp" '// \xc4\xe3\xba\xc3\r\nint a;\r\nx\r\ny'
printf '// 你好\nint a;\n' >"$files/utf8.cpp"
edit_and_save "$files/utf8.cpp" '// 你好\nint a;\nx\ny'

# A new text: the first Ctrl+S asks where; .cpp is added to the name.
rm -rf "$XDG_DATA_HOME"
start_editor
xdotool type --delay 20 "int b;"
xdotool key ctrl+s
sleep 1
xdotool type --delay 10 "$files/prog"
xdotool key Return
sleep 0.5
[ "$(cat "$files/prog.cpp" 2>/dev/null)" = "int b;" ] || fail "the new text was not saved as prog.cpp"
expect_title "prog.cpp - $title" "after the first save"
close_editor

# A failed save: a message box, the old file and the typed text kept.
printf 'int c;\n' >"$files/locked.cpp"
chmod 444 "$files/locked.cpp"
start_editor "$files/locked.cpp" "locked.cpp - $title"
xdotool key ctrl+End
xdotool type --delay 20 "d"
xdotool key ctrl+s
sleep 1
boxes=$(xdotool search --onlyvisible --pid "$pid" --name "locked.cpp" | wc -l)
[ "$boxes" -ge 2 ] || fail "no message box about the failed save"
xdotool key Return
sleep 0.5
[ "$(cat "$files/locked.cpp")" = "int c;" ] || fail "the read-only file changed"
expect_title "*locked.cpp - $title" "after the failed save"
close_editor
kept=no
for f in "$XDG_DATA_HOME"/lanque/recovery*.cpp; do
  cmp -s "$f" <(printf 'int c;\nd') && kept=yes
done
[ $kept = yes ] || fail "the typed text was not kept"
start_editor "" "*locked.cpp - $title"            # and it comes back with its file
close_editor
echo "files kept their encoding and line ends; new text asked where; failed save kept everything"
