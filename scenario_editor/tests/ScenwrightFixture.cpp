/*
 * Prepares the surroundings a scenario document needs in a test and moves scenarios in and out of
 * it as bytes. A CScenwrightTestEnv has to exist before LoadDoc is called, since it installs the
 * map, the map loader and the prompt recorder. LoadDoc and SaveBytes use the document's own open
 * and Serialize, and ExpectGameReadsAlike compares two texts through the game's reader.
 */
#include "ScenwrightFixture.h"

#include "AfxArchive.h"
#include "AfxMemFile.h"
#include "AfxMsgBox.h"
#include "MsgBoxRecorder.h"
#include "ScenarioFixture.h"
#include "ScenarioReader.h"

#ifdef ZO_WINDOWS
namespace {
// The framework's message boxes are recorded, not shown.
int RecordMessageBox(LPCTSTR text, UINT type, UINT)
{
    return ZoMsgBoxRecorder::RecordTyped(text, type);
}
}  // namespace
#endif

CScenwrightTestEnv::CScenwrightTestEnv(int kuniCount)
{
    InstallTestMap(kuniCount);
    // The game's reader and the framework report through recorded boxes.
    StartRecordingMessages();
#ifdef ZO_WINDOWS
    AfxSetMessageBoxHandler(&RecordMessageBox);
#endif
    // The game's test loader serves the document too.
    const ScenarioMapLoader loader = SetScenarioMapLoader(nullptr);
    // Setting a loader returns the previous one, so it was taken out just to learn it and goes
    // straight back.
    SetScenarioMapLoader(loader);
    Scenwright::SetMapLoader(loader);
    SetScenwrightPrompts(&prompts);
}

CScenwrightTestEnv::~CScenwrightTestEnv()
{
#ifdef ZO_WINDOWS
    AfxSetMessageBoxHandler(nullptr);
#endif
    SetScenwrightPrompts(nullptr);
    Scenwright::SetMapLoader(nullptr);
}

std::unique_ptr<CScenwrightDoc> LoadDoc(const std::string& text, bool* ok, const char* name)
{
    auto doc = std::make_unique<CScenwrightDoc>();
    const std::string path = WriteTempFile(text, name);
    const bool opened = doc->OnOpenDocument(path.c_str()) != FALSE;
    // An open can succeed and still leave a load error, so both are checked. The document is
    // returned either way.
    if (ok)
        *ok = opened && doc->LoadError() == 0;
    return doc;
}

std::string SaveBytes(CScenwrightDoc& doc)
{
    CMemFile memory;
    {
        CArchive ar(&memory, CArchive::store);
        doc.Serialize(ar);
        // The archive buffers its output; closing it flushes the rest into the memory file before
        // the length is read.
        ar.Close();
    }
    return std::string(reinterpret_cast<const char*>(memory.GetBufferPtr()),
                       static_cast<size_t>(memory.GetLength()));
}

#include <gtest/gtest.h>

void ExpectGameReadsAlike(const std::string& original, const std::string& edited, const char* what)
{
    int before = -1, after = -1;
    const std::string first = GameLoadImage(original, before, "original.snr");
    const std::string second = GameLoadImage(edited, after, "edited.snr");
    EXPECT_EQ(before, 0) << what;
    EXPECT_EQ(after, 0) << what;
    EXPECT_EQ(FirstDifference(first, second), -1) << what;
}
