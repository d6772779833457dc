#!/bin/sh
# Stand-in for gdb.exe under Wine (a Windows gdb cannot debug a program
# here): what `gdb -nx -batch -ex run -ex bt PROGRAM` prints, recorded, for
# a program stopped by a check's trap, its frame in test.cpp beside the
# program at the line the test gives in LANQUE_FAKE_GDB_LINE.
for program; do :; done
folder=${program%\\*}
printf 'Thread 1 received signal SIGILL, Illegal instruction.\r\n'
printf '#0  0x0000000140001594 in main () at %s\\test.cpp:%s\r\n' "$folder" "$LANQUE_FAKE_GDB_LINE"
