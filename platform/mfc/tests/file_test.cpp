/*
 * Exercises CFile on real files in the working directory: open modes, seeking, mixed reading and
 * writing, an archive on top of a file, and paths holding CP932 bytes. The fixture's tests work on
 * a file named after the running test and deleted before and after it, while the Japanese path
 * test removes its own file. The archive test writes through one CFile, closes the archive and
 * then the file, and reads the data back through a second CFile. The file name test works on path
 * strings and opens nothing.
 */
#include "Afx.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

class CFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_path = std::string("zo_cfile_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".bin";
        // A run that was cut short may have left the file behind, and OpenModes starts by
        // expecting it to be missing.
        std::remove(m_path.c_str());
    }
    void TearDown() override { std::remove(m_path.c_str()); }

    std::string m_path;
};

TEST_F(CFileTest, OpenModes)
{
    CFile f;
    EXPECT_FALSE(f.Open(m_path.c_str(), CFile::modeRead | CFile::typeBinary));  // missing
    EXPECT_FALSE(f.Open("", CFile::modeRead));

    ASSERT_TRUE(f.Open(m_path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive));
    EXPECT_TRUE(f.Write("abcdef", 6));
    EXPECT_EQ(f.GetLength(), 6u);
    EXPECT_EQ(f.GetPosition(), 6u);
    EXPECT_TRUE(f.Close());

    // modeNoTruncate keeps the bytes; writing in the middle overwrites.
    ASSERT_TRUE(f.Open(m_path.c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite));
    EXPECT_EQ(f.GetLength(), 6u);
    EXPECT_EQ(f.Seek(2, CFile::begin), 2);
    // Writing two bytes at 2 leaves the position at 4, so the read that follows gets ef and the
    // content is now abXYef.
    EXPECT_TRUE(f.Write("XY", 2));
    char two[2];
    EXPECT_EQ(f.Read(two, 2), 2u);  // switching from writing to reading
    EXPECT_EQ(std::string(two, 2), "ef");
    EXPECT_EQ(f.SeekToEnd(), 6);
    EXPECT_TRUE(f.Close());

    ASSERT_TRUE(f.Open(m_path.c_str(), CFile::modeRead | CFile::shareDenyWrite));
    char buf[16] = {};
    EXPECT_EQ(f.Read(buf, sizeof buf), 6u);
    EXPECT_EQ(std::string(buf), "abXYef");
    EXPECT_EQ(f.Read(buf, sizeof buf), 0u);
    f.SeekToBegin();
    // Two back from the end of 6 bytes is position 4, the e.
    EXPECT_EQ(f.Seek(-2, CFile::end), 4);
    EXPECT_EQ(f.Read(buf, 1), 1u);
    EXPECT_EQ(buf[0], 'e');
    EXPECT_EQ(f.GetFileName(), m_path.c_str());
    EXPECT_EQ(f.GetFilePath(), m_path.c_str());
    EXPECT_TRUE(f.Close());

    // modeCreate alone truncates.
    ASSERT_TRUE(f.Open(m_path.c_str(), CFile::modeCreate | CFile::modeReadWrite));
    EXPECT_EQ(f.GetLength(), 0u);
}

TEST_F(CFileTest, ArchiveOverADiskFile)
{
    CFile out;
    ASSERT_TRUE(out.Open(m_path.c_str(), CFile::modeCreate | CFile::modeWrite));
    {
        CArchive ar(&out, CArchive::store);
        // An int and a two-byte string per round come to at least 18,000 bytes, so the data spans
        // many small blocks.
        for (int i = 0; i < 3000; ++i)
            ar << i << CString("\x95\x5C");
        // The archive must be closed while out is still open, because what it holds back is
        // written through that file.
        EXPECT_TRUE(ar.Close());
    }
    EXPECT_TRUE(out.Close());

    CFile in;
    ASSERT_TRUE(in.Open(m_path.c_str(), CFile::modeRead));
    CArchive ar(&in, CArchive::load);
    for (int i = 0; i < 3000; ++i) {
        int v;
        CString s;
        ar >> v >> s;
        ASSERT_EQ(v, i);
        // This holds when the compiler encodes narrow literals as CP932, which gives the bytes 95
        // 5C stored above.
        ASSERT_EQ(s, "表");
    }
    int extra;
    EXPECT_THROW(ar >> extra, CArchiveException);
}

TEST(CFileJapanesePathTest, PathIsCp932)
{
    const char* path = "zo_\x95\x5C\x83\x62.bin";  // zo_表ッ.bin
    CFile f;
    ASSERT_TRUE(f.Open(path, CFile::modeCreate | CFile::modeWrite));
    EXPECT_TRUE(f.Write("z", 1));
    EXPECT_TRUE(f.Close());
#ifdef ZO_WINDOWS
    // The file carries the Unicode name, whatever the system code page.
    DWORD attr = GetFileAttributesW(L"zo_\x8868\x30C3.bin");
    EXPECT_NE(attr, INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(DeleteFileW(L"zo_\x8868\x30C3.bin"));
#else
    EXPECT_EQ(std::remove(path), 0);
#endif
}

TEST(CFileNameTest, FileNameIgnoresTrailBytes)
{
    // The file name part of a path whose last character is 表 (95 5C).
    struct Probe : CFile {
        // Setting the stored path directly tests the name splitting without opening a file.
        CString Name(const char* path)
        {
            m_strFileName = path;
            return GetFileName();
        }
    } probe;
    EXPECT_EQ(probe.Name("C:\\dir\\\x95\x5C.snr"), "\x95\x5C.snr");
    // A scan by single bytes would take the trailing 5C for a separator and return an empty name.
    EXPECT_EQ(probe.Name("dir/\x95\x5C"), "\x95\x5C");
    EXPECT_EQ(probe.Name("\x95\x5C"), "\x95\x5C");
}

}  // namespace
