// Reading the recovery file: the input is written as recovery.cpp and the
// store opened. Its text is either the file's bytes or empty with the file
// moved aside unchanged; nothing is lost. What it keeps, it saves and reads
// back the same.

#include "FuzzSupport.h"
#include "RecoveryStore.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace lanque;
using namespace lanque::fuzz;

namespace {

std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void checkOpened(const RecoveryStore &store, std::string_view input, const std::string &folder)
{
    expect(store.ok(), "the store opens");
    if (!store.keptText().empty() || store.movedAside().empty()) {
        expect(store.keptText() == input, "the kept text is the file's bytes");
        expect(isValidUtf8(store.keptText()), "the kept text is valid UTF-8");
        return;
    }
    expect(!std::filesystem::exists(folder + "recovery.cpp"), "a refused file is moved away");
    expect(readFile(store.movedAside()) == input, "a refused file is moved aside unchanged");
}

// What the store keeps survives a save and the next start.
void checkSavedAgain(RecoveryStore &store, const std::string &folder)
{
    std::string kept = store.keptText();
    std::string error;
    expect(store.save(kept, error), "the kept text can be saved");
    store = RecoveryStore();
    RecoveryStore again = RecoveryStore::open(folder);
    expect(again.keptText() == kept && again.movedAside().empty(), "a saved text is read back");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string &folder = scratchFolder();
    clearFolder(folder);
    std::string_view input(reinterpret_cast<const char *>(data), size);
    writeFile(folder + "recovery.cpp", input);
    RecoveryStore store = RecoveryStore::open(folder);
    checkOpened(store, input, folder);
    checkSavedAgain(store, folder);
    return 0;
}
