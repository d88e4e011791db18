/*
 * Tests saving, moving, removing and comparing files whose paths are CP932 text. The fixture gives
 * each test a folder of its own, and the helpers read and write files with the standard streams,
 * so results are checked without the functions under test. Much of the weight lies on failed
 * saves: the old content must survive and no temporary file may stay behind.
 */
#include "FileUtil.h"

#include "Cp932.h"

#include <gtest/gtest.h>

#include <cstdlib>
#ifdef ZO_WINDOWS
#include <process.h>
#define getpid _getpid
#else
#include <unistd.h>
#endif
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A CP932 path as the file system sees it.
fs::path FsPath(const std::string& path)
{
#ifdef ZO_WINDOWS
    return fs::path(Cp932ToWide(path));
#else
    return fs::path(path);
#endif
}

std::string ReadAll(const std::string& path)
{
    // Binary mode stops Windows from turning CR LF into LF, so contents compare byte for byte.
    std::ifstream in(FsPath(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const std::string& path, const std::string& text)
{
    std::ofstream out(FsPath(path), std::ios::binary | std::ios::trunc);
    out << text;
}

// A fresh folder for each test, removed afterwards.
class FileUtilTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const fs::path base = fs::temp_directory_path();
        // Each test runs in its own process, possibly alongside the others.
        const std::string name = std::string("zo_fileutil_") +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                                 "_" + std::to_string(getpid());
        m_dir = base / name;
        // Clears what an earlier run that ended without TearDown may have left under the same
        // name.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        // The same folder as text, because the functions under test take char paths while the
        // checks use fs::path.
        m_dirText = base.string() + "/" + name;
    }
    void TearDown() override
    {
        // The overload with an error code does not throw for a file system error, so a folder that
        // cannot be removed does not fail the test.
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }
    std::string Path(const std::string& name) const { return m_dirText + "/" + name; }

    fs::path m_dir;
    std::string m_dirText;
};

TEST_F(FileUtilTest, SafeWriteReplacesContentAndLeavesNoTemp)
{
    const std::string target = Path("save.dat");
    // Longer than the new text, so a save that overwrote in place without truncating would leave a
    // visible tail.
    WriteAll(target, "old content that is longer than the new");
    ASSERT_TRUE(WriteFileSafely(target.c_str(), "new", 3));
    EXPECT_EQ(ReadAll(target), "new");
    EXPECT_FALSE(fs::exists(FsPath(SafeWriteTempPath(target.c_str()))));

    // More than one write piece, and an empty content, both complete.
    std::string big(2500000, '\0');
    // i * 7 alone repeats every 256 bytes. The i / 251 term shifts the pattern, so a lost, doubled
    // or swapped piece shows: byte 0 is 0, byte 256 is 1793 cut to 8 bits, which is 1.
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i * 7 + i / 251);
    ASSERT_TRUE(WriteFileSafely(target.c_str(), big.data(), big.size()));
    EXPECT_EQ(ReadAll(target), big);
    // A null pointer is accepted together with length 0 and gives an empty file, not a missing
    // one.
    ASSERT_TRUE(WriteFileSafely(target.c_str(), nullptr, 0));
    EXPECT_TRUE(fs::exists(FsPath(target)));
    EXPECT_EQ(fs::file_size(FsPath(target)), 0u);
}

TEST_F(FileUtilTest, FailedSafeWriteLeavesTheOldFile)
{
    const std::string target = Path("keep.dat");
    const std::string temp = SafeWriteTempPath(target.c_str());
    const struct {
        const char* what;
        void (*prepare)(const fs::path& target, const fs::path& temp);
        bool writerSucceeds;
    } cases[] = {
        {"writer fails", [](const fs::path&, const fs::path&) {}, false},
        // A folder where the temporary file should go: it cannot be created.
        {"temp blocked", [](const fs::path&, const fs::path& t) { fs::create_directory(t); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteAll(target, "precious");
        c.prepare(FsPath(target), FsPath(temp));
        bool called = false;
        EXPECT_FALSE(WriteFileSafely(target.c_str(), [&](int fd) {
            called = true;
            // The bytes are written before failure is reported, so the temporary file already has
            // content that must be cleaned up.
            return WriteToFile(fd, "partial", 7) && c.writerSucceeds;
        }));
        EXPECT_EQ(ReadAll(target), "precious");
        // The writer runs in the first case only. With the temporary path blocked there is no file
        // to hand it.
        EXPECT_EQ(called, c.writerSucceeds == false);
        // In the blocked case the folder made by prepare still stands at the temporary path, so
        // its absence is not checked.
        if (!c.writerSucceeds) {
            EXPECT_FALSE(fs::exists(FsPath(temp)));
        }
        // Frees the temporary path again; the throwing writer below needs it to get as far as
        // being called.
        fs::remove_all(FsPath(temp));
    }

    // A writer that throws half way: the exception passes on, the old file
    // stays and the partial temporary file goes.
    EXPECT_THROW(WriteFileSafely(target.c_str(), [&](int fd) -> bool {
                     WriteToFile(fd, "partial", 7);
                     throw std::runtime_error("writer gave up");
                 }),
                 std::runtime_error);
    EXPECT_EQ(ReadAll(target), "precious");
    EXPECT_FALSE(fs::exists(FsPath(temp)));

    // The target's folder does not exist: nothing is created anywhere.
    const std::string missing = Path("no-such-folder/out.dat");
    EXPECT_FALSE(WriteFileSafely(missing.c_str(), "x", 1));
    EXPECT_FALSE(fs::exists(FsPath(Path("no-such-folder"))));

    // The target is a folder: the rename fails and the temporary file goes.
    const std::string folder = Path("a-folder");
    fs::create_directory(FsPath(folder));
    EXPECT_FALSE(WriteFileSafely(folder.c_str(), "x", 1));
    EXPECT_TRUE(fs::is_directory(FsPath(folder)));
    EXPECT_FALSE(fs::exists(FsPath(SafeWriteTempPath(folder.c_str()))));

    EXPECT_FALSE(WriteFileSafely(nullptr, "x", 1));
    EXPECT_FALSE(WriteFileSafely("", "x", 1));
}

TEST_F(FileUtilTest, Cp932PathsReachTheFileSystem)
{
    // "表" is 95 5C in CP932: its trail byte is not a folder separator.
    const std::string name = "表示.dat";
    // Makes sure the literal really is CP932 in this build, or the test would not cover the 5C
    // trail byte.
    ASSERT_EQ(name.substr(0, 2), std::string("\x95\x5C"));
    const std::string target = Path(name);
    ASSERT_TRUE(WriteFileSafely(target.c_str(), "abc", 3));
#ifdef ZO_WINDOWS
    // Looks the file up by its Unicode name. Elsewhere FsPath passes the CP932 bytes through
    // unchanged, so there is no such second name to check.
    EXPECT_TRUE(fs::exists(m_dir / L"\u8868\u793A.dat"));
#endif
    EXPECT_EQ(ReadAll(target), "abc");

    const int fd = OpenFileForRead(target.c_str());
    ASSERT_GE(fd, 0);
    // Closed before the move below, because Windows can refuse to rename an open file.
    EXPECT_TRUE(CloseFile(fd));

    const std::string moved = Path("移動.dat");
    // The destination comes first and the file to be moved second; afterwards the source name is
    // gone.
    ASSERT_TRUE(ReplaceFileWith(moved.c_str(), target.c_str()));
    EXPECT_EQ(ReadAll(moved), "abc");
    EXPECT_FALSE(fs::exists(FsPath(target)));
    EXPECT_TRUE(RemoveFile(moved.c_str()));
    EXPECT_FALSE(fs::exists(FsPath(moved)));
    // Removing a file that is no longer there reports failure.
    EXPECT_FALSE(RemoveFile(moved.c_str()));
    EXPECT_LT(OpenFileForRead(moved.c_str()), 0);
}

}  // namespace

namespace {

TEST(FileUtil, SameFilePathResolvesSpellings)
{
    // The test creates neither a_dir nor the files, so the answer may not depend on their being
    // there.
    EXPECT_TRUE(SameFilePath("a_dir/../same.snr", "same.snr"));
    EXPECT_TRUE(SameFilePath("./same.snr", "same.snr"));
    EXPECT_FALSE(SameFilePath("same.snr", "other.snr"));
#ifdef ZO_WINDOWS
    // Ignoring case and taking the backslash as a separator are expected on Windows only.
    EXPECT_TRUE(SameFilePath("SAME.SNR", "same.snr"));
    EXPECT_TRUE(SameFilePath("a_dir\\..\\same.snr", "same.snr"));
#endif
}

}  // namespace
