// Fuzz target: the scenario document reads arbitrary bytes. Every load ends
// cleanly; a file that loads is written and read again by the editor and
// by the game: what the game reads from the input it reads alike from the
// saved file, and the second and third saves are the same bytes (the first
// may differ by rule: an empty word slot is not written, so the default word
// comes back on the next load).
#include "ScenarioFixture.h"
#include "ScenwrightFixture.h"
#include "ScenarioReader.h"
#include "ScenwrightDoc.h"

#include "AfxArchive.h"
#include "AfxMemFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

std::unique_ptr<CScenwrightDoc> Load(const std::string& bytes)
{
    auto doc = std::make_unique<CScenwrightDoc>();
    CMemFile file(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    doc->Serialize(ar);
    return doc;
}

std::string Save(CScenwrightDoc& doc)
{
    CMemFile memory;
    {
        CArchive ar(&memory, CArchive::store);
        doc.Serialize(ar);
        ar.Close();
    }
    return std::string(reinterpret_cast<const char*>(memory.GetBufferPtr()),
                       static_cast<size_t>(memory.GetLength()));
}

// Keeps the input that showed a fault beside the run and stops.
[[noreturn]] void Fail(const std::string& input, const char* why)
{
    std::fprintf(stderr, "fuzz_scenwright: %s; the input is in fuzz_scenwright_failure.snr\n", why);
    if (FILE* f = std::fopen("fuzz_scenwright_failure.snr", "wb")) {
        std::fwrite(input.data(), 1, input.size(), f);
        std::fclose(f);
    }
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool installed = false;
    if (!installed) {
        InstallTestMap();
        const ScenarioMapLoader loader = SetScenarioMapLoader(nullptr);
        SetScenarioMapLoader(loader);
        Scenwright::SetMapLoader(loader);
        StartRecordingMessages();
        installed = true;
    }
    const std::string input(reinterpret_cast<const char*>(data), size);
    auto doc = Load(input);
    if (doc->LoadError() != 0)
        return 0;
    const std::string first = Save(*doc);
    int inputCode = -1, savedCode = -1;
    const std::string inputImage = GameLoadImage(input, inputCode, "fuzz_input.snr");
    const std::string savedImage = GameLoadImage(first, savedCode, "fuzz_saved.snr");
    if (inputCode == 0 && (savedCode != 0 || FirstDifference(inputImage, savedImage) != -1))
        Fail(input, "the game reads the saved file differently");
    auto again = Load(first);
    if (again->LoadError() != 0)
        Fail(input, "the editor refuses its own file");
    const std::string second = Save(*again);
    auto third = Load(second);
    if (third->LoadError() != 0 || Save(*third) != second)
        Fail(input, "the third save differs from the second");
    return 0;
}
