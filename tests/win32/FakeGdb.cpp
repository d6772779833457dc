/* gdb.exe for the Windows window tests: no Windows gdb runs here, so this
 * stand-in answers GDB/MI commands from a recorded script (the file named by
 * LANQUE_FAKE_GDB_SCRIPT, in the form of tests/debugger/session.script):
 * each command gets the answer of the first unused entry its text starts
 * with, "{T}" replaced by its token, or "{T}^done". It ends after -gdb-exit
 * or at the end of its input. The program is never run. */
#include <stdio.h>
#include <stdlib.h>

#include <cctype>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Entry {
    std::string command;
    std::vector<std::string> answer;
    bool used = false;
};

std::vector<Entry> readScript(const char *path)
{
    std::vector<Entry> entries;
    std::ifstream file(path ? path : "", std::ios::binary);
    for (std::string line; std::getline(file, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.rfind("> ", 0) == 0)
            entries.push_back({line.substr(2), {}, false});
        else if (!entries.empty() && line.rfind("#", 0) != 0)
            entries.back().answer.push_back(line);
    }
    return entries;
}

void say(const std::string &line, const std::string &token)
{
    std::string text = line;
    for (size_t at; (at = text.find("{T}")) != std::string::npos;)
        text.replace(at, 3, token);
    fputs((text + "\n").c_str(), stdout);
}

} // namespace

int main()
{
    std::vector<Entry> entries = readScript(getenv("LANQUE_FAKE_GDB_SCRIPT"));
    say("=thread-group-added,id=\"i1\"", "");
    say("(gdb) ", "");
    fflush(stdout);
    char buffer[65536];
    while (fgets(buffer, sizeof buffer, stdin)) {
        std::string line(buffer);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        size_t digits = 0;
        while (digits < line.size() && std::isdigit(static_cast<unsigned char>(line[digits])))
            ++digits;
        std::string token = line.substr(0, digits), command = line.substr(digits);
        Entry *found = nullptr;
        for (Entry &entry : entries)
            if (!found && !entry.used && command.rfind(entry.command, 0) == 0)
                found = &entry;
        if (found) {
            found->used = true;
            for (const std::string &answer : found->answer)
                say(answer, token);
        } else {
            say(command.rfind("-gdb-exit", 0) == 0 ? "{T}^exit" : "{T}^done", token);
        }
        fflush(stdout);
        if (command.rfind("-gdb-exit", 0) == 0)
            return 0;
    }
    return 0;
}
