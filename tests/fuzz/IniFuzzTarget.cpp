// Fuzz target of the INI files and the language files: the bytes are an INI file; every key of
// every section is read as text, integer and flag, a key is written and the file saved and read
// again, and the file is loaded as the language file, as a language is chosen.

#include "FuzzFiles.h"

#include "app/window/LanguageLoader.h"
#include "platform/system/IniFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::filesystem::path path = WriteFuzzFile("english.lng", data, size);
    platform::IniFile file(path);
    size_t keys = 0;
    for (const std::string& section : file.sections()) {
        for (const std::string& key : file.keys(section)) {
            volatile size_t length = file.readString(section, key, "!").size();
            (void)length;
            file.readInteger(section, key, -1);
            file.readBool(section, key, false);
            ++keys;
        }
    }
    file.writeString("Fuzz", "Key", "value");
    if (!file.save())
        std::abort();
    const platform::IniFile saved(path);
    if (saved.readString("Fuzz", "Key", "") != "value")
        std::abort();
    LoadLanguage(path);
    (void)keys;
    return 0;
}
