// Fixtures shared by the relief editor's tests.
#pragma once

#include "../../maplib/relief/tests/ReliefTestUtil.h"
#include "ReliefwrightDoc.h"
#ifndef ZO_WINDOWS
#include "MsgBoxRecorder.h"
#endif

#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <string>
#include <vector>

namespace ReliefEditorTest {

// Records the editor's and the relief library's messages while alive
// (natively the framework records them; the Windows build installs a
// recording message box for the test).
class Messages {
public:
    // Starts from an empty log and no queued answers, so nothing carries over from an earlier
    // test.
    Messages()
    {
#ifdef ZO_WINDOWS
        Log().clear();
        Answers().clear();
        AfxSetMessageBoxHandler(&Record);
#else
        ZoMsgBoxRecorder::Reset();
#endif
    }
    ~Messages()
    {
#ifdef ZO_WINDOWS
        AfxSetMessageBoxHandler(nullptr);
#else
        ZoMsgBoxRecorder::Reset();
#endif
    }
    // The answer to the next question box.
    static void PushAnswer(int answer)
    {
#ifdef ZO_WINDOWS
        Answers().push_back(answer);
#else
        ZoMsgBoxRecorder::PushAnswer(answer);
#endif
    }
    std::vector<std::string> Texts() const
    {
#ifdef ZO_WINDOWS
        std::vector<std::string> t = Log();
#else
        std::vector<std::string> t;
        for (const auto& e : ZoMsgBoxRecorder::Entries())
            t.push_back(e.text);
#endif
        // Library messages come after all the editor's own, whatever their real order in time; the
        // prefix tells them apart.
        for (const auto& m : ReliefTest::MessageRecorder::Messages())
            t.push_back("lib:" + m);
        return t;
    }

private:
#ifdef ZO_WINDOWS
    // Record is a plain callback with no object to reach, so the log and the answers are static.
    static std::vector<std::string>& Log()
    {
        static std::vector<std::string> log;
        return log;
    }
    static std::deque<int>& Answers()
    {
        static std::deque<int> answers;
        return answers;
    }
    static int Record(LPCTSTR text, UINT type, UINT)
    {
        Log().push_back(text ? text : "");
        // Queued answers are used up in order; with none left, a yes/no question gets Yes and
        // other boxes get OK.
        if (!Answers().empty()) {
            const int answer = Answers().front();
            Answers().pop_front();
            return answer;
        }
        // The low four bits hold the button set: MB_YESNO with a question icon is 0x24, which
        // masks to 4, MB_YESNO.
        const UINT buttons = type & 0x0F;
        return buttons == MB_YESNO || buttons == MB_YESNOCANCEL ? IDYES : IDOK;
    }
#endif
    ReliefTest::MessageRecorder m_library;
};

// A document with a W x H grid whose sample (x, y) is f(x, y).
template <class F>
void SetDocGrid(CReliefwrightDoc& doc, int w, int h, F f)
{
    ReliefTest::SetGrid(doc.m_ElvMap, w, h, f);
    doc.m_ElvMap.ElevationDataModified();
}

inline std::vector<short> Grid(const CReliefwrightDoc& doc)
{
    std::vector<short> s;
    const auto& m = doc.m_ElvMap;
    // Rows are packed without the stride's padding. With width 3 and stride 4, sample (1, 2) is
    // read from index 9 and lands at 7.
    for (int y = 0; y < m.m_Height; ++y)
        for (int x = 0; x < m.m_Width; ++x)
            s.push_back(m.m_Elevation[static_cast<size_t>(y) * m.m_Stride + x]);
    return s;
}

inline short At(const CReliefwrightDoc& doc, int x, int y)
{
    return ReliefTest::Sample(doc.m_ElvMap, x, y);
}

// A file name of the running test, in the working directory.
inline std::string TestFile(const char* suffix)
{
    // Call this only inside a running test; elsewhere there is no current test info.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("relief_") + info->test_suite_name() + "_" + info->name() + suffix;
    // Parameterised test names contain slashes, which would be taken as directories.
    for (char& c : name)
        if (c == '/')
            c = '_';
    return name;
}

inline bool FileExists(const std::string& path)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f)
        std::fclose(f);
    return f != nullptr;
}

inline std::vector<BYTE> ReadAll(const std::string& path)
{
    std::vector<BYTE> v;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    // A missing file gives an empty vector, the same as an empty file.
    if (!f)
        return v;
    // An int keeps the byte 0xFF distinct from EOF.
    int c;
    while ((c = std::fgetc(f)) != EOF)
        v.push_back(static_cast<BYTE>(c));
    std::fclose(f);
    return v;
}

inline void WriteAll(const std::string& path, const std::vector<BYTE>& bytes)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    // A failed assertion leaves only this function; the calling test runs on, marked as failed.
    ASSERT_NE(f, nullptr);
    if (!bytes.empty())
        std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

}  // namespace ReliefEditorTest
