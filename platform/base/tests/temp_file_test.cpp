/*
 * Checks that temporary files get separate names, vanish when replaced or when their object ends,
 * and that folders are told from files.
 */
#include "TempFile.h"

#include "FileUtil.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

std::string ReadAll(const std::string& path)
{
    FILE* f = std::fopen(path.c_str(), "rb");
    // A marker that differs from the empty string, so a missing file is not taken for an empty
    // one.
    if (!f)
        return "<none>";
    std::string s;
    char buf[64];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0)
        s.append(buf, n);
    fclose(f);
    return s;
}

}  // namespace

TEST(TempFileTest, EachFileHasItsOwnNameAndGoesWithItsObject)
{
    std::string firstPath;
    {
        CTempFile a, b;
        ASSERT_TRUE(a.Write("first", 5));
        ASSERT_TRUE(b.Write("second", 6));
        EXPECT_NE(a.GetPath(), b.GetPath());
        EXPECT_EQ(ReadAll(a.GetPath()), "first");
        EXPECT_EQ(ReadAll(b.GetPath()), "second");
        firstPath = a.GetPath();
        // A second write replaces the first file.
        ASSERT_TRUE(a.Write("", 0));
        EXPECT_EQ(ReadAll(firstPath), "<none>");
        EXPECT_EQ(ReadAll(a.GetPath()), "");
        // Keeps the second file's path, since the object is gone when the check after the block
        // runs.
        firstPath = a.GetPath();
    }
    EXPECT_EQ(ReadAll(firstPath), "<none>");
}

TEST(TempFileTest, FolderExistsTellsFoldersFromFiles)
{
    CTempFile file;
    ASSERT_TRUE(file.Write("x", 1));
    const std::string path = file.GetPath();
    // Cuts at the last separator of either kind, leaving the folder that holds the file.
    const std::string folder = path.substr(0, path.find_last_of("/\\"));
    EXPECT_TRUE(FolderExists(folder.c_str()));
    EXPECT_FALSE(FolderExists(path.c_str()));
    EXPECT_FALSE(FolderExists((path + "_none").c_str()));
    EXPECT_FALSE(FolderExists(""));
    EXPECT_FALSE(FolderExists(nullptr));
}
