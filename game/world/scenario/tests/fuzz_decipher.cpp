// Fuzz target: the decipher utility on arbitrary bytes, with the password
// "pw" (the enciphered seeds were made with it). A plain copy it writes must
// encipher and decipher back to the same bytes, and the game must read the
// plain copy exactly as it reads the enciphered file.
#include "ScenarioFixture.h"
#include "ScenarioReader.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void Fail(const char* what)
{
    std::fprintf(stderr, "decipher: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    InstallTestMap();
    StartRecordingMessages();
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string coded = WriteTempFile(input, "fuzz_coded.snr");
    const std::string plain = WriteTempFile("", "fuzz_plain.snr");
    {
        CScenarioReader reader;
        if (!reader.DecipherScenario(coded.c_str(), plain.c_str(), "pw"))
            return 0;
    }
    const std::string text = ReadAll(plain);
    const std::string again = WriteTempFile("", "fuzz_again.snr");
    {
        CScenarioReader reader;
        if (!reader.EncipherScenario(plain.c_str(), again.c_str(), "pw") ||
            !reader.DecipherScenario(again.c_str(), plain.c_str(), "pw"))
            Fail("a plain copy does not encipher and decipher");
    }
    if (ReadAll(plain) != text)
        Fail("enciphering and deciphering a plain copy changed it");
    if (LoadScenarioText(input) != LoadScenarioText(text))
        Fail("the game reads the plain copy otherwise than the enciphered file");
    return 0;
}
