// The document operations behind the terrain-data, texture, extended-image,
// region and province dialogs.
#include "MapFixture.h"
#include "MsgBoxRecorder.h"
#include "ScriptedEditorUi.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

using namespace MapFixture;

namespace {

// Writes the bytes as the whole content of path. The return type must be void because ASSERT_NE
// leaves the function with a plain return; a failure ends this helper and not the calling test. An
// empty vector gives an empty file, with no fwrite call on a data pointer that may be null.
void WriteBytes(const char* path, const std::vector<BYTE>& bytes)
{
    FILE* f = std::fopen(path, "wb");
    ASSERT_NE(f, nullptr);
    if (!bytes.empty())
        std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// Base of the dialog-operation tests. The recorder starts empty for each test; loops over several
// cases reset it again themselves, since they count messages per case.
class DocListsTest : public ::testing::Test {
protected:
    void SetUp() override { ZoMsgBoxRecorder::Reset(); }
    ScriptedEditorUi ui;
};

// Loads relief files into a document that already has a relief. The saved source is 20 x 10 and
// the target 8 x 6, so the width alone tells whose relief the document holds after each attempt.
TEST_F(DocListsTest, ReliefFilesLoadOrChangeNothing)
{
    std::unique_ptr<CMapwrightDoc> source = NewDoc(20, 10, 4);
    const char* good = "mapwright_lists_relief.3dm";
    ASSERT_TRUE(source->SaveReliefFile(good));
    const std::vector<BYTE> bytes = ReadFile(good);
    ASSERT_GT(bytes.size(), 6u);
    std::vector<BYTE> badType = bytes;
    // Byte 0 holds the file's type, and 9 must be refused. The other bytes stay as saved, so
    // nothing else can be the reason.
    badType[0] = 9;
    const char* bad = "mapwright_lists_bad.3dm";
    // One relief file that must be refused. An empty byte list stands for a file that does not
    // exist, not for a file of length zero.
    struct Case {
        const char* name;
        std::vector<BYTE> bytes;
        const char* message;
    } cases[] = {
        {"bad type", badType, "標高データファイル(.elv)の内容が異常です"},
        {"cut short", std::vector<BYTE>(bytes.begin(), bytes.end() - 3), "標高データファイル(.elv)の内容が異常です"},
        {"missing", {}, "ファイルを開けません"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZoMsgBoxRecorder::Reset();
        // The earlier cases wrote a file under this name, so it has to be removed before the
        // missing-file case can work.
        if (c.bytes.empty())
            std::remove(bad);
        else
            WriteBytes(bad, c.bytes);
        std::unique_ptr<CMapwrightDoc> d = NewDoc(8, 6);
        // A marker name: together with the width and the modified flag it shows that a failed load
        // leaves the relief, its name and the document's state alone.
        d->m_terrainFileName = "before.3dm";
        EXPECT_FALSE(d->LoadReliefFile(bad));
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_EQ(Messages()[0], c.message);
        EXPECT_EQ(d->m_elvMap.m_Width, 8);
        EXPECT_EQ(d->m_terrainFileName, "before.3dm");
        EXPECT_FALSE(d->IsModified());
    }
    std::unique_ptr<CMapwrightDoc> d = NewDoc(8, 6);
    // The good file now changes everything the refused ones had to leave: relief, file name,
    // modified flag and view size. At 1:1 a cell is a pixel, so 20 cells give a view width of 20.
    ASSERT_TRUE(d->LoadReliefFile(good));
    EXPECT_EQ(d->m_elvMap.m_Width, 20);
    EXPECT_EQ(d->m_elvMap.m_Elevation[5], source->m_elvMap.m_Elevation[5]);
    EXPECT_EQ(d->m_terrainFileName, good);
    EXPECT_TRUE(d->IsModified());
    EXPECT_EQ(d->GetViewSize().cx, 20);
    std::remove(good);
    std::remove(bad);
}

TEST_F(DocListsTest, ChoosingTheDefaultTextureSetMarksModified)
{
    std::unique_ptr<CMapwrightDoc> d = NewDoc(8, 6);
    tagTEXTURE_SET set;
    set.Name = "T1";
    d->InsertTextureSet(1, set);
    // Cleared after the insertion, so a set flag below can come from SetDefaultTextureSet alone.
    d->SetModifiedFlag(FALSE);
    d->SetDefaultTextureSet(1);
    EXPECT_EQ(d->m_selectedTextureSet, 1);
    EXPECT_TRUE(d->IsModified());
    set.Name = "T2";
    set.Flags = 1;
    // Replacing keeps the position: set 1 takes the new name and flags, and no set is added.
    d->ReplaceTextureSet(1, set);
    EXPECT_STREQ(d->m_textureSets[1].Name, "T2");
    EXPECT_EQ(d->m_textureSets[1].Flags, 1u);
}

// Follows the image list through a bulk add, a move, the duplicate report and a full table. The
// steps build on each other, so the order of the list at each point matters for the checks after
// it.
TEST_F(DocListsTest, BulkAddOrderFullTableAndDuplicates)
{
    std::unique_ptr<CMapwrightDoc> d = NewDoc(8, 6);
    std::vector<CString> paths;
    for (const char* name : {"A", "B", "junk", "C"}) {
        CString path;
        path.Format("mapwright_lists_%s.bmp", name);
        // Three bytes cannot be a bitmap, so the bulk add meets one unreadable file between good
        // ones.
        if (std::strcmp(name, "junk") == 0) {
            WriteBytes(path, {1, 2, 3});
        } else {
            ZoBmp::CControlBmp bmp;
            ASSERT_TRUE(bmp.CreateBitmap(4, 3, 24, 0, nullptr));
            ASSERT_TRUE(bmp.SaveBmpFile(path));
        }
        paths.push_back(path);
    }
    ZoBmp::CControlBmp one;
    // The images added by hand are 2 pixels wide and the files 4, so a width tells where an
    // entry's picture came from.
    one.CreateBitmap(2, 2, 24, 0, nullptr);
    ASSERT_TRUE(d->AddExtImage(0, "x", one));
    ASSERT_TRUE(d->AddExtImage(1, "y", one));
    // Four paths are given and 3 are added: the junk file is left out without a message and does
    // not stop the files after it. The new entries go between x and y as B, C, A, so the first
    // path ends up behind the others. The ids are the file names without folder or extension.
    EXPECT_EQ(d->AddExtImageFiles(1, paths), 3);
    const char* order[] = {"x", "mapwright_lists_B", "mapwright_lists_C", "mapwright_lists_A", "y"};
    ASSERT_EQ(d->m_extImageCount, 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(d->m_extImageIds[i], order[i]) << i;
    EXPECT_EQ(d->m_extImages[1].GetWidth(), 4);
    EXPECT_TRUE(Messages().empty());

    // The entry is taken out and put back at place 3: x B C A y becomes B C A x y.
    d->MoveExtImage(0, 3);
    EXPECT_EQ(d->m_extImageIds[3], "x");
    EXPECT_EQ(d->m_extImageIds[0], "mapwright_lists_B");
    EXPECT_EQ(d->DuplicateIdText(), "重複はありません");
    // With these two changes the list reads x, C, y, x, y. The report numbers entries from 1 and
    // gives one group per repeated id, closed by an empty line: 1 and 4 for x, 3 and 5 for y.
    d->m_extImageIds[0] = "x";
    d->m_extImageIds[2] = "y";
    EXPECT_EQ(d->DuplicateIdText(), "1:x\r\n4:x\r\n\r\n3:y\r\n5:y\r\n\r\n");

    // The table is made to look full by raising the count, which avoids filling it. The true count
    // has to come back afterwards, since the entries above it were not added.
    const int held = d->m_extImageCount;
    d->m_extImageCount = MAP_MAX_EXT_IMAGES;
    EXPECT_FALSE(d->AddExtImage(0, "z", one));
    // The bulk add gives up with one message for the whole batch, not one per path, so the two
    // calls together leave two messages.
    EXPECT_EQ(d->AddExtImageFiles(0, paths), 0);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"拡張画像数MAX", "拡張画像数MAX"}));
    EXPECT_EQ(d->m_extImageIds[0], "x");
    d->m_extImageCount = held;
    for (const CString& p : paths)
        std::remove(p);
}

// The limit is 30 bytes, not 30 characters: fifteen double-byte characters make 30 and still pass,
// and 31 single-byte ones fail. A null result means the texts are fine. The id is checked before
// the name, so when both are too long the id's message is returned.
TEST_F(DocListsTest, TextLengthRules)
{
    const CString thirty(std::string(30, 'a').c_str());
    const CString thirtyOne(std::string(31, 'a').c_str());
    const CString kanji15("地域地域地域地域地域地域地域地");   // 15 double-byte characters
    EXPECT_EQ(CMapwrightDoc::CheckRegionTexts(thirty, thirty), nullptr);
    EXPECT_EQ(CMapwrightDoc::CheckRegionTexts(kanji15, ""), nullptr);
    EXPECT_STREQ(CMapwrightDoc::CheckRegionTexts(thirtyOne, ""), "地域IDが長すぎます");
    EXPECT_STREQ(CMapwrightDoc::CheckRegionTexts("", thirtyOne), "地域名称が長すぎます");
    EXPECT_STREQ(CMapwrightDoc::CheckKuniTexts(thirtyOne, thirtyOne), "国IDが長すぎます");
    EXPECT_STREQ(CMapwrightDoc::CheckKuniTexts(thirty, thirtyOne), "国名称が長すぎます");
}

}  // namespace
