/*
 * Checks that LoadEndingPicture turns an embedded BMP or JPEG into a bitmap and leaves no file
 * behind, and that a failed load returns false with the bitmap as it was. Embed writes a small
 * picture to disk, loads it into a CEmbeddedFile and deletes the source. SetTempFolder redirects
 * the process's temporary folder, so each test that changes it goes back to the default at its
 * end.
 */
#include "ZoBase.h"

#include "EndingPicture.h"

#include "EmbeddedFile.h"
#include "shell_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

using ZoBmp::CControlBmp;

namespace {

std::string Folder()
{
    const std::string folder = TestFolder() + "ending/";
    std::filesystem::create_directories(folder);
    return folder;
}

// The embedded form of a 5 x 3 picture saved as BMP or JPEG.
void Embed(CEmbeddedFile& file, bool jpeg)
{
    CControlBmp picture;
    // A failed ASSERT leaves only this helper; the calling test runs on with a file that was never
    // loaded.
    ASSERT_TRUE(picture.CreateBitmap(5, 3, 24, 0, nullptr));
    const std::string path = Folder() + (jpeg ? "end.jpg" : "end.bmp");
    if (jpeg) {
        std::vector<BYTE> buffer(1 << 16);
        int size = 0;
        ASSERT_TRUE(picture.CompressSaveJpeg(buffer.data(), static_cast<int>(buffer.size()), &size, 90));
        WriteBytes(path, std::string(reinterpret_cast<const char*>(buffer.data()), static_cast<size_t>(size)));
    } else {
        ASSERT_TRUE(picture.SaveBmpFile(path.c_str()));
    }
    ASSERT_TRUE(file.LoadFile(path.c_str()));
    std::filesystem::remove(path);
}

// Points the user's temporary folder at the given one (null: back to the default).
void SetTempFolder(const char* folder)
{
#ifdef ZO_WINDOWS
    ::SetEnvironmentVariableA("TMP", folder);
#else
    // SetEnvironmentVariableA removes the variable when given null; setenv has no such form, so
    // null has to go to unsetenv.
    if (folder)
        setenv("TMPDIR", folder, 1);
    else
        unsetenv("TMPDIR");
#endif
}

size_t FilesIn(const std::string& folder)
{
    size_t n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        (void)entry;
        ++n;
    }
    return n;
}

}  // namespace

TEST(EndingPictureTest, PicturesLoadThroughAFileThatIsGoneAfterwards)
{
    // The temporary folder is the test's own, so leftovers can be counted.
    const std::string temp = Folder() + "tmp";
    std::filesystem::create_directories(temp);
    SetTempFolder(temp.c_str());
    for (bool jpeg : {false, true}) {
        CEmbeddedFile file;
        Embed(file, jpeg);
        CControlBmp bmp;
        ASSERT_TRUE(LoadEndingPicture(file, bmp)) << jpeg;
        EXPECT_EQ(bmp.GetWidth(), 5);
        EXPECT_EQ(bmp.GetHeight(), 3);
    }
    EXPECT_EQ(FilesIn(temp), 0u);
    SetTempFolder(nullptr);
}

TEST(EndingPictureTest, NoPictureOrADamagedOneShowsTheEndingWithout)
{
    CControlBmp bmp;
    ASSERT_TRUE(bmp.CreateBitmap(2, 2, 24, 0, nullptr));
    CEmbeddedFile none;
    EXPECT_FALSE(LoadEndingPicture(none, bmp));

    const std::string path = Folder() + "damaged.jpg";
    // FF D8 is the JPEG start marker, so the first two bytes look right while the rest holds no
    // image.
    WriteBytes(path, "\xFF\xD8 not really a picture");
    CEmbeddedFile damaged;
    ASSERT_TRUE(damaged.LoadFile(path.c_str()));
    EXPECT_FALSE(LoadEndingPicture(damaged, bmp));
    EXPECT_EQ(bmp.GetWidth(), 2);

    // No temporary folder to write to: no picture, no failure.
    CEmbeddedFile good;
    Embed(good, false);
    // The embedded picture is a valid BMP, so the missing folder is the only thing left that can
    // make the load fail.
    SetTempFolder((Folder() + "no such folder").c_str());
    EXPECT_FALSE(LoadEndingPicture(good, bmp));
    EXPECT_EQ(bmp.GetWidth(), 2);
    SetTempFolder(nullptr);
}
