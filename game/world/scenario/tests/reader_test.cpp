// The reader: header keys, defaults, version gates, error reports and the
// enciphered form.
#include "ControlBmp.h"
#include "CtrlDulMap.h"
#include "MsgBox.h"
#include "ScenarioErrors.h"
#include "ScenarioFixture.h"
#include "ScenarioMessage.h"
#include "ScenarioReader.h"
#include "ScenarioTables.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Checks what the scenario reader makes of small texts: values in global variables, the returned
// code and the message shown. LoadScenarioText runs a load and returns 0 or an error code, and the
// checks must follow it directly because the next load replaces what they read. A setting such as
// the distance limit is back at its default on a new load, so one test can load several texts in a
// row. RecordOpening takes the place of the opening window, and Encipher builds an enciphered file
// from a plain body.
TEST(ScenarioErrors, TableHasEveryCodeAndTheRealLimits)
{
    EXPECT_STREQ(g_scenarioErrors[0], "エラーなし");
    EXPECT_STREQ(g_scenarioErrors[4], "構文エラー");
    EXPECT_STREQ(g_scenarioErrors[45], "１国の城の数は200以内にしてください");
    EXPECT_STREQ(g_scenarioErrors[78], "城規模MAXは0～10を指定してください");
    EXPECT_STREQ(g_scenarioErrors[121], "改名テキストが長すぎます");
    // The reader's own codes follow the table.
    EXPECT_STREQ(ScenarioErrorText(SE_DISTANCE_LIMIT), "DistanceLimitは1以上を指定してください");
    EXPECT_STREQ(ScenarioErrorText(SE_BUSHOU_ID_DUPLICATE), "武将IDが重複しています");
    // One past the last code gives an empty text, so an unknown code is still printable.
    EXPECT_STREQ(ScenarioErrorText(SE_BUSHOU_ID_DUPLICATE + 1), "");
}

TEST(ScenarioReader, DefaultsWithoutKeys)
{
    // A text with nothing but a comment is a good scenario, and what the globals hold afterwards
    // are the defaults.
    ASSERT_EQ(LoadScenarioText("// nothing\n"), 0);
    EXPECT_EQ(g_startYear, 1550);
    EXPECT_EQ(g_startMonth, 4);
    EXPECT_EQ(g_heiUnit, 10);
    EXPECT_EQ(g_distanceLimit, 150);
    EXPECT_EQ(g_roadCost[2], 50);
    EXPECT_EQ(g_pictureIds[0], -1);
    EXPECT_EQ(g_endingText, "は統一を成し遂げました");
    EXPECT_EQ(g_kishuu, 1);
    EXPECT_EQ(g_tekiJouTsuuka, 0);
    EXPECT_EQ(g_shiroTypeCount, 5);       // default castle types
    EXPECT_EQ(g_shiroTypes[1].picture, SHIRO_PICTURE_CHINA);
    EXPECT_EQ(g_shiroTypes[4].picture, SHIRO_PICTURE_GENDAI);
    EXPECT_DOUBLE_EQ(g_teppouCost[0], 300.0);
    EXPECT_EQ(g_teppouKouka[3], 10);
}

TEST(ScenarioReader, HeaderKeys)
{
    // The keys mix the accepted separators on purpose: a colon or just a blank after the key, and
    // commas or blanks between values.
    const std::string text =
        "MapFile : test.map\n"
        "Title \"A title\"\n"
        "StartYear 1560\nStartMonth : 7\nHeiUnit 1\n"
        "RoadCostMountain 45.9\n"
        "ShiroOffset 3, -4\nShiroNameOffset 5\n"
        "KouzanPicture IMG_B\nTeppouPicture NORMAL\n"
        "Kishuu NO\nKeiryaku NO\nTekiJouTsuuka YES\nLanguage CHINESE_GB2312\n"
        "BGM a.mid b.mid\n"
        "Ending \"wins\"\n"
        "MapMinWidth 700\n";
    ASSERT_EQ(LoadScenarioText(text), 0) << LastMessage();
    EXPECT_EQ(g_title, "A title");
    EXPECT_EQ(g_startYear, 1560);
    EXPECT_EQ(g_startMonth, 7);
    EXPECT_EQ(g_heiUnit, 1);
    // The fraction is cut off, not rounded: 45.9 gives 45.
    EXPECT_EQ(g_roadCost[2], 45);
    EXPECT_EQ(g_shiroOffset[0], 3);
    EXPECT_EQ(g_shiroOffset[1], -4);
    EXPECT_EQ(g_shiroNameOffset, 5);
    EXPECT_EQ(g_pictureIds[0], 1);
    // NORMAL gives -1, the same value as a picture key that is absent.
    EXPECT_EQ(g_pictureIds[6], -1);
    EXPECT_EQ(g_kishuu, 0);
    EXPECT_EQ(g_keiryaku, 0);
    EXPECT_EQ(g_tekiJouTsuuka, 1);
    EXPECT_EQ(g_language, 1);
    // The one-line form puts %Player% in front of the text; the block form, tested further down,
    // does not.
    EXPECT_EQ(g_endingText, "%Player%wins");
    EXPECT_EQ(g_mainMapMinimumWidth, 700);
    // Comparing the last five characters leaves open what folder stands before the file name.
    EXPECT_EQ(g_bgmNormal.Right(5), "a.mid");
    EXPECT_EQ(g_bgmBattle.Right(5), "b.mid");
}

TEST(ScenarioReader, DistanceLimitVersionGate)
{
    // From the same 15, version 5 makes 150 (times 10) and version 4 makes 300 (times 20).
    ASSERT_EQ(LoadScenarioText("ScenarioVer 5\nDistanceLimit 15\n"), 0);
    EXPECT_EQ(g_distanceLimit, 150);
    ASSERT_EQ(LoadScenarioText("ScenarioVer 4\nDistanceLimit 15\n"), 0);
    EXPECT_EQ(g_distanceLimit, 300);
    // The default is not scaled: without the key, version 4 also gets 150.
    ASSERT_EQ(LoadScenarioText("ScenarioVer 4\n"), 0);
    EXPECT_EQ(g_distanceLimit, 150);
    EXPECT_EQ(LoadScenarioText("DistanceLimit 0\n"), SE_DISTANCE_LIMIT);
    EXPECT_EQ(LoadScenarioText("DistanceLimit -5\n"), SE_DISTANCE_LIMIT);
}

// The soldier unit divides every troop count: only 1 and 10 are taken.
TEST(ScenarioReader, HeiUnitIsOneOrTen)
{
    ASSERT_EQ(LoadScenarioText("HeiUnit 1\n"), 0);
    EXPECT_EQ(g_heiUnit, 1);
    ASSERT_EQ(LoadScenarioText("HeiUnit 10\n"), 0);
    EXPECT_EQ(g_heiUnit, 10);
    for (const char* text : {"Title t\nHeiUnit 0\n", "Title t\nHeiUnit 5\n", "Title t\nHeiUnit -10\n"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(LoadScenarioText(text), SE_HEI_UNIT);
        EXPECT_EQ(LastMessage(), "兵の最小単位は1または10を指定してください(Line No.2) ");
        // The refused number is not stored; the unit holds its default.
        EXPECT_EQ(g_heiUnit, 10);
    }
}

// Errors reach the user through the library's message box, once per load.
TEST(ScenarioReader, ErrorGoesToOneMessageBox)
{
    EXPECT_EQ(LoadScenarioText("StartYear x\nStartMonth y\n"), SE_INT);
    const auto& boxes = ZoMsgBoxRecorder::Entries();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, ZoMsgBoxRecorder::kOk);
    EXPECT_EQ(boxes[0].text, std::string(g_scenarioErrors[SE_INT]) + "(Line No.1) ");
}

// What the last opening call passed in. A width of -1 stands for no picture, and calls tells one
// showing from none or several.
struct OpeningShown {
    int calls = 0;
    CString text, caption;
    int pictureWidth = -1;
    COLORREF color = 0;
};
// Shared between RecordOpening and the test, which resets it before a load whose calls it wants to
// count.
OpeningShown s_opening;

void RecordOpening(const CString& text, const CString& caption, ZoBmp::CControlBmp* picture,
                   COLORREF color)
{
    ++s_opening.calls;
    s_opening.text = text;
    s_opening.caption = caption;
    // The width is noted instead of the pointer, so nothing here relies on how long the picture
    // lives.
    s_opening.pictureWidth = picture ? picture->GetWidth() : -1;
    s_opening.color = color;
}

// The opening text is shown after a good load only, with the title, the
// picture from the scenario folder when there is one, and white text.
TEST(ScenarioReader, OpeningTextIsShownAfterAGoodLoad)
{
    ZoBmp::CControlBmp picture;
    ASSERT_TRUE(picture.CreateBitmap(12, 5, 24, 0, nullptr));
    // Writing an empty file yields a path in the scenario folder; SaveBmpFile then fills that file
    // with the real picture.
    const std::string picturePath = WriteTempFile("", "open.bmp");
    ASSERT_TRUE(picture.SaveBmpFile(picturePath.c_str()));
    // The previous presenter is kept and put back at the end, so later tests do not report to
    // RecordOpening.
    ScenarioOpeningPresenter old = SetScenarioOpeningPresenter(RecordOpening);

    s_opening = OpeningShown();
    ASSERT_EQ(LoadScenarioText("Title T\nOpeningImg open.bmp\nOpening {\nhello\n}\n"), 0);
    EXPECT_EQ(s_opening.calls, 1);
    EXPECT_EQ(s_opening.text, "hello\n");
    EXPECT_EQ(s_opening.caption, "T");
    EXPECT_EQ(s_opening.pictureWidth, 12);
    EXPECT_EQ(s_opening.color, RGB(255, 255, 255));

    s_opening = OpeningShown();
    // A missing picture is no error: the load returns 0 and the text is shown without one.
    ASSERT_EQ(LoadScenarioText("OpeningImg none.bmp\nOpening {\nhello\n}\n"), 0);
    EXPECT_EQ(s_opening.calls, 1);
    EXPECT_EQ(s_opening.pictureWidth, -1);

    s_opening = OpeningShown();
    ASSERT_EQ(LoadScenarioText("Title T\n"), 0);             // no text: nothing shown
    // The opening block itself is fine and is read before the bad key, so this shows that the text
    // waits for the whole load to succeed.
    EXPECT_EQ(LoadScenarioText("Opening {\nhello\n}\nBad\n"), SE_SYNTAX);
    EXPECT_EQ(s_opening.calls, 0);
    SetScenarioOpeningPresenter(old);
}

TEST(ScenarioReader, OpeningAndEndingBlocks)
{
    ASSERT_EQ(LoadScenarioText("Opening {\n\"line one\"\ntwo\n}\nEnding {\nend\n}\n"), 0);
    EXPECT_EQ(g_endingText, "end\n");
    // The opening text is a member of the reader, so the test needs its own reader and has to
    // install the test map itself.
    CScenarioReader reader;
    InstallTestMap();
    const std::string path = WriteTempFile("Opening {\n\"a, b\"\n}\n");
    ASSERT_EQ(reader.LoadScenarioFile(path.c_str()), 0);
    // Quotes keep the comma and blank inside one line of text, and a line feed is added per line.
    EXPECT_EQ(reader.openingText, "a, b\n");
}

// Every header error with its code and the line of the failing token.
TEST(ScenarioReader, HeaderErrorsReportCodeAndLine)
{
    const struct {
        const char* text;
        int code;
        int line;
    } cases[] = {
        {"Title x\n\nUnknownKey 1\n", 4, 3},
        {"Kishuu yes\n", 4, 1},
        {"ShiroOffset 3\n", 4, 1},
        {"StartYear 15x0\n", 22, 1},
        {"RoadCostSea abc\n", 57, 1},
        {"MapFile test.map\nGunsenPicture NOPE\n", 100, 2},
        {"Language ENGLISH\n", 4, 1},
        {"Opening x\n", 4, 1},
        {"MapFile missing.map\n", 47, 1},
        {"MapFile bad.map\n", 48, 1},
        {"MapFile big.map\n", 49, 1},
        {"MapFile huge.map\n", 49, 1},   // more provinces than the map tables hold
        {"Daimyou [\n", 4, 1},
        {"Title", 4, 1},                 // a key whose value never comes
        {"TeppouKouka 1,2,101,4\n", 59, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LoadScenarioText(c.text), c.code);
        CString expected;
        // The last part of the message is empty here, which leaves the blank after the bracket at
        // the end.
        expected.Format("%s(Line No.%d) %s", g_scenarioErrors[c.code], c.line, "");
        EXPECT_EQ(LastMessage(), expected);
    }
}

TEST(ScenarioReader, DefaultMapAndMainMapRectangle)
{
    ASSERT_EQ(LoadScenarioText("MainMapKakudai 0,0,559,439\n"), 0);
    EXPECT_EQ(g_mainMapRect.set, 1);
    // The given corner is inclusive and the stored one exclusive, so 559 becomes 560.
    EXPECT_EQ(g_mainMapRect.right, 560);
    EXPECT_EQ(g_mainMapRect.bottom, 440);
    ASSERT_EQ(LoadScenarioText("MapFile old.map\nScenarioVer 5\nMainMapKakudai 0,0,559,439\n"), 0);
    // With this map and version the rectangle is halved as well: (559 + 1) / 2 = 280 and (439 + 1)
    // / 2 = 220.
    EXPECT_EQ(g_mainMapRect.right, 280);
    EXPECT_EQ(g_mainMapRect.bottom, 220);
    // A second-group section without MapFile loads the default map first.
    ASSERT_EQ(LoadScenarioText("Daimyou {\n}\n"), 0);
    EXPECT_EQ(g_kuniCount, 4);
}

// Returns a plain header line followed by the coded password, the coded check sum and the coded
// body. With damage set, one body character is changed after the sum was taken.
std::string Encipher(const std::string& body, bool damage)
{
    std::vector<char> buffer(body.size() * 2 + 16);
    std::uint32_t c = 0, s = 0;
    // The body is coded first, though it comes last in the file, because the check field needs its
    // sum.
    CScenarioReader::EncipherLine(buffer.data(), body.c_str(), c, s);
    std::string codedBody(buffer.data());
    char check[16];
    // The sum is written as eight lowercase hex digits, so a sum of 0x1a2b becomes 00001a2b.
    std::snprintf(check, sizeof check, "%08x", s);
    // The password, the check field and the body are each coded from a fresh count and sum.
    std::uint32_t c1 = 0, s1 = 0;
    CScenarioReader::EncipherLine(buffer.data(), "secret ", c1, s1);
    std::string password(buffer.data());
    std::uint32_t c2 = 0, s2 = 0;
    CScenarioReader::EncipherLine(buffer.data(), check, c2, s2);
    std::string checkField(buffer.data());
    // The middle character becomes 5, or 6 if it was 5 already, so it is sure to differ.
    if (damage)
        codedBody[codedBody.size() / 2] = codedBody[codedBody.size() / 2] == '5' ? '6' : '5';
    return std::string("Cipher : LEVEL1\t// これ以降のデータは暗号化されています\r\n") + password +
           checkField + codedBody;
}

TEST(ScenarioReader, EncipheredScenario)
{
    // In CP932 the last character of the title is 95 5C, so its second byte looks like a backslash
    // and has to survive the deciphering.
    const std::string body = "Title \"Enciphered 表\"\nStartYear 1570\n";
    ASSERT_EQ(LoadScenarioText(Encipher(body, false)), 0) << LastMessage();
    EXPECT_EQ(g_title, "Enciphered 表");
    EXPECT_EQ(g_startYear, 1570);
    const int code = LoadScenarioText(Encipher("Title \"abcdefghijklmnopqrstuvwxyz\"\n", true));
    // The changed character may upset the parser before the sum is compared, so the exact code is
    // left open. If it is the cipher error, its message carries no line number.
    EXPECT_NE(code, 0);
    if (code == SE_CIPHER) {
        EXPECT_EQ(LastMessage(), g_scenarioErrors[SE_CIPHER]);
    }
}

TEST(ScenarioReader, UnopenableFileShowsNothing)
{
    StartRecordingMessages();
    CScenarioReader reader;
    // The folder does not exist, so opening fails; the caller learns it from the code 2 alone.
    EXPECT_EQ(reader.LoadScenarioFile("/nonexistent/dir/x.snr"), 2);
    EXPECT_TRUE(RecordedMessages().empty());
}

}  // namespace
