#include "ScenwrightFixture.h"

#include "AfxArchive.h"
#include "AfxMemFile.h"
#include "ScenarioFixture.h"
#include "ScenarioReader.h"

CScenwrightTestEnv::CScenwrightTestEnv(int kuniCount)
{
    InstallTestMap(kuniCount);
    // The game's test loader serves the document too.
    const ScenarioMapLoader loader = SetScenarioMapLoader(nullptr);
    SetScenarioMapLoader(loader);
    Scenwright::SetMapLoader(loader);
    SetScenwrightPrompts(&prompts);
}

CScenwrightTestEnv::~CScenwrightTestEnv()
{
    SetScenwrightPrompts(nullptr);
    Scenwright::SetMapLoader(nullptr);
}

std::unique_ptr<CScenwrightDoc> LoadDoc(const std::string& text, bool* ok, const char* name)
{
    auto doc = std::make_unique<CScenwrightDoc>();
    const std::string path = WriteTempFile(text, name);
    const bool loaded = doc->LoadFile(path.c_str());
    if (ok)
        *ok = loaded;
    return doc;
}

std::string SaveBytes(CScenwrightDoc& doc)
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
