// Fuzz target: the scenario document reads arbitrary bytes. Every load ends
// cleanly; a file that loads is written, read again and written again to the
// same bytes.
#include "ScenarioFixture.h"
#include "ScenarioReader.h"
#include "ScenwrightDoc.h"

#include "AfxArchive.h"
#include "AfxMemFile.h"

#include <cstdint>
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
    auto doc = Load(std::string(reinterpret_cast<const char*>(data), size));
    if (doc->LoadError() != 0)
        return 0;
    const std::string first = Save(*doc);
    auto again = Load(first);
    if (again->LoadError() != 0 || Save(*again) != first)
        std::abort();
    return 0;
}
