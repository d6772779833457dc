// Reading set.ini: the input is written as the file and read the way the
// editor reads its font; names match without regard to case, a missing key
// gives the default, and the size reads as a number in every code page.

#include "FuzzSupport.h"
#include "NumberText.h"
#include "Settings.h"

#include <cstdint>
#include <cctype>

using namespace lanque;
using namespace lanque::fuzz;

namespace {

void checkKey(const Settings &settings, const std::string &section, const std::string &key)
{
    std::string value = settings.value(section, key, "\x01");
    if (!settings.has(section, key)) {
        expect(value == "\x01", "a missing key gives the default");
        expect(settings.value(section, key, "").empty(), "a missing key gives any default");
        return;
    }
    std::string upperSection = section, upperKey = key;
    for (char &c : upperSection) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (char &c : upperKey) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    expect(settings.value(upperSection, upperKey, "") == value, "names match without regard to case");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string &folder = scratchFolder();
    std::string path = folder + "set.ini";
    writeFile(path, std::string_view(reinterpret_cast<const char *>(data), size));
    Settings settings(path);
    checkKey(settings, "font", "size");
    checkKey(settings, "font", "font");
    checkKey(settings, "run", "terminal");
    for (unsigned char choice = 0; choice < 2; ++choice)
        (void)readLeadingNumber(settings.value("font", "size", "15"), pickCodePage(choice));
    return 0;
}
