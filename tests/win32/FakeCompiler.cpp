/* g++.exe for the Windows tests: a Windows program that runs the Unix
 * stand-in (fake-g++.sh, the MinGW cross-compiler; fake-gdb.sh for gdb.exe)
 * and waits for it. Wine
 * starts a Unix program given to CreateProcess without a handle to wait on
 * and without the caller's output handles, so a caller could not tell when
 * the stand-in ended or what it said; this one runs it through Wine's own
 * spawn, which waits, with its output in a file it then copies out, and
 * ends with its exit code. */
#include <windows.h>
#include <shellapi.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <initializer_list>
#include <fcntl.h>
#include <io.h>

typedef long(__cdecl *Spawn)(char *const argv[], int wait);

static char *utf8(const wchar_t *wide)
{
    int size = WideCharToMultiByte(CP_UTF8, 0, wide, -1, NULL, 0, NULL, NULL);
    char *text = static_cast<char *>(malloc(size));
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, text, size, NULL, NULL);
    return text;
}

/* A Unix path as Wine's Z: drive shows it. */
static void windowsPath(const char *unixPath, char *path, size_t size)
{
    snprintf(path, size, "Z:%s", unixPath);
    for (char *c = path; *c; ++c)
        if (*c == '/')
            *c = '\\';
}

/* Copies standard input into the Unix file, for a compile that reads its
 * source there ("-"); Wine's spawn would not pass it on. */
static void copyIn(const char *unixPath)
{
    char path[MAX_PATH];
    windowsPath(unixPath, path, sizeof path);
    FILE *file = fopen(path, "wb");
    if (!file)
        return;
    _setmode(_fileno(stdin), _O_BINARY);
    char buffer[4096];
    size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, stdin)) > 0)
        fwrite(buffer, 1, got, file);
    fclose(file);
}

/* Copies the Unix file to standard output, byte for byte, and removes it. */
static void copyOut(const char *unixPath)
{
    char path[MAX_PATH];
    windowsPath(unixPath, path, sizeof path);
    FILE *file = fopen(path, "rb");
    if (!file)
        return;
    char buffer[4096];
    size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, file)) > 0)
        fwrite(buffer, 1, got, stdout);
    fclose(file);
    remove(path);
}

int main(void)
{
    Spawn spawn = reinterpret_cast<Spawn>(reinterpret_cast<void *>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "__wine_unix_spawnvp")));
    if (!spawn) {
        fputs("fake g++: not under Wine\n", stderr);
        return 3;
    }
    int count = 0;
    wchar_t **words = CommandLineToArgvW(GetCommandLineW(), &count);
    char output[64], status[64];
    snprintf(output, sizeof output, "/tmp/fake-gxx-%lu.out", GetCurrentProcessId());
    snprintf(status, sizeof status, "/tmp/fake-gxx-%lu.status", GetCurrentProcessId());
    // The caller's locale variables (the compile sets them) and the line the
    // stand-in gdb is to give, which Wine's spawn would not pass on.
    char locale[256] = "";
    for (const char *name : {"LC_ALL", "LANG", "LANGUAGE", "LANQUE_FAKE_GDB_LINE"})
        if (const char *value = getenv(name))
            snprintf(locale + strlen(locale), sizeof locale - strlen(locale), "%s='%s' ", name, value);
    char input[64] = "/dev/null";
    for (int i = 1; i < count; ++i)
        if (wcscmp(words[i], L"-") == 0) {
            snprintf(input, sizeof input, "/tmp/fake-gxx-%lu.in", GetCurrentProcessId());
            copyIn(input);
        }
    char script[512];
    snprintf(script, sizeof script, "%ssh \"$0\" \"$@\" <%s >%s 2>&1; echo $? >%s", locale, input, output, status);
    char **argv = static_cast<char **>(calloc(count + 4, sizeof *argv));
    argv[0] = const_cast<char *>("/bin/sh");
    argv[1] = const_cast<char *>("-c");
    argv[2] = script;
    argv[3] = const_cast<char *>(FAKE_COMPILER_SCRIPT);
    for (int i = 1; i < count; ++i)
        argv[3 + i] = utf8(words[i]);
    spawn(argv, 1);
    _setmode(_fileno(stdout), _O_BINARY);
    copyOut(output);
    fflush(stdout);
    char windowsStatus[MAX_PATH];
    windowsPath(status, windowsStatus, sizeof windowsStatus);
    FILE *file = fopen(windowsStatus, "r");
    int code = 1;
    if (file) {
        if (fscanf(file, "%d", &code) != 1)
            code = 1;
        fclose(file);
        remove(windowsStatus);
    }
    if (strcmp(input, "/dev/null") != 0) {
        char windowsInput[MAX_PATH];
        windowsPath(input, windowsInput, sizeof windowsInput);
        remove(windowsInput);
    }
    return code;
}
