/*
 * Lets tests run the scenario reader on text they make up, with no real map file. InstallTestMap
 * sets a loader that picks its result from the end of the map's path, and WriteTempFile puts the
 * text on disk. LoadScenarioText joins the two and records message boxes, which LastMessage and
 * RecordedMessages then read back.
 */
#include "ScenarioFixture.h"

#include "CtrlDulMap.h"
#include "MsgBox.h"
#include "ScenarioMessage.h"
#include "ScenarioReader.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

namespace {

// Kept between calls: LoadScenarioText installs the loader again with this count, so an earlier
// InstallTestMap(100) still holds there.
int s_kuniCount = 4;

bool EndsWith(const char* s, const char* suffix)
{
    const size_t a = std::strlen(s), b = std::strlen(suffix);
    // The length test comes first; without it a short path would make s + a - b point before the
    // string.
    return a >= b && std::strcmp(s + a - b, suffix) == 0;
}

int TestMapLoader(ZoDulMap::CCtrlDulMap& map, const char* path)
{
    if (EndsWith(path, "missing.map"))
        return 1;
    if (EndsWith(path, "bad.map"))
        return ZoDulMap::DULMAP_BAD_CONTENTS;
    if (EndsWith(path, "huge.map"))
        return ZoDulMap::DULMAP_TOO_MANY_KUNI;
    const int kuni = EndsWith(path, "big.map") ? 250 : s_kuniCount;
    // Clears what an earlier load left before the new arrays are put in place.
    map.DeleteAll();
    map.m_OldForm = EndsWith(path, "old.map");
    map.m_Unit = map.m_OldForm ? 100 : 128;
    map.m_RegionCount = 2;
    // The trailing () zeroes the entries, so fields not set below are 0.
    map.m_pRegion = new ZoDulMap::tagREGION[2]();
    std::strcpy(map.m_pRegion[0].Id, "R1");
    std::strcpy(map.m_pRegion[1].Id, "R2");
    map.m_KuniCount = kuni;
    map.m_pKuni = new ZoDulMap::tagKUNI[kuni]();
    for (int i = 0; i < kuni; ++i) {
        std::snprintf(map.m_pKuni[i].Id, sizeof map.m_pKuni[i].Id, "K%d", i + 1);
        map.m_pKuni[i].Region = static_cast<short>(i < 2 ? 0 : 1);
    }
    map.m_ImageCount = 2;
    map.m_ImageId[0] = "IMG_A";
    map.m_ImageId[1] = "IMG_B";
    return 0;
}

}  // namespace

void InstallTestMap(int kuniCount)
{
    s_kuniCount = kuniCount;
    SetScenarioMapLoader(TestMapLoader);
}

static long CurrentProcessId()
{
#ifdef _WIN32
    return static_cast<long>(_getpid());
#else
    return static_cast<long>(getpid());
#endif
}

std::string WriteTempFile(const std::string& bytes, const char* name)
{
    // One folder per process (the test runner starts many processes at
    // once), removed with everything in it when the process ends.
    static struct Folder {
        std::filesystem::path path;
        ~Folder()
        {
            // The error_code form reports failure without throwing, which matters in a destructor.
            std::error_code ec;
            if (!path.empty())
                std::filesystem::remove_all(path, ec);
        }
    } folder;
    // The first call makes the folder; later calls share it, and a repeated name overwrites the
    // earlier file.
    if (folder.path.empty()) {
        std::error_code ec;
        std::filesystem::path p = std::filesystem::temp_directory_path(ec);
        p /= "zo_scenario_test_" + std::to_string(CurrentProcessId());
        std::filesystem::create_directories(p, ec);
        folder.path = p;
    }
    const std::string path = folder.path.string() + "/" + name;
    // Binary mode keeps CR LF and Ctrl-Z exactly as the test gave them.
    std::FILE* f = std::fopen(path.c_str(), "wb");
    // A failed open is not reported here; the path is returned all the same.
    if (f) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    return path;
}

void StartRecordingMessages()
{
    ZoMsgBoxRecorder::SetRecording(true);
    ZoMsgBoxRecorder::Reset();
}

std::vector<CString> RecordedMessages()
{
    std::vector<CString> texts;
    for (const ZoMsgBoxRecorder::Entry& e : ZoMsgBoxRecorder::Entries())
        texts.emplace_back(e.text.c_str());
    return texts;
}

int LoadScenarioText(const std::string& text)
{
    InstallTestMap(s_kuniCount);
    StartRecordingMessages();
    const std::string path = WriteTempFile(text);
    CScenarioReader reader;
    return reader.LoadScenarioFile(path.c_str());
}

CString LastMessage()
{
    const auto& m = ZoMsgBoxRecorder::Entries();
    return m.empty() ? CString() : CString(m.back().text.c_str());
}
