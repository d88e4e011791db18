// Enciphered and plain copies of a scenario: every byte through the cipher,
// both tools on CP932 text, refusals that leave the output alone, the game
// reading an enciphered copy without the password.
#include "ScenarioFixture.h"
#include "ScenarioReader.h"
#include "ScenarioTables.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Binary mode, so line breaks are compared byte for byte. A file that cannot be opened gives an
// empty string.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs coded text through the reader's own decoder until it returns a negative value. Both
// counters start at 0, as they did when the text was enciphered; sum, if given, receives the final
// checksum.
std::string Decipher(const std::string& coded, std::uint32_t* sum = nullptr)
{
    CScenarioStream stream;
    stream.OpenBytes(coded.data(), coded.size());
    std::uint32_t c = 0, s = 0;
    std::string back;
    // b is an int so that bytes from 0x80 up stay apart from the negative end value.
    for (int b; (b = CScenarioReader::DecipherChar(stream, c, s, 0)) >= 0;)
        back += static_cast<char>(b);
    if (sum)
        *sum = s;
    return back;
}

TEST(ScenarioCipher, EveryByteThroughEncipherBytes)
{
    std::string plain;
    for (int b = 0; b < 256; ++b)
        plain += static_cast<char>(b);
    // 512 bytes in all, with the second 0 at index 256: code that stopped at a 0 byte would lose
    // the second half. Each value is also enciphered at two different positions.
    plain += plain;   // 0 in the middle as well
    std::uint32_t count = 0, sum = 0;
    // Room for two coded bytes per plain byte; the returned length then trims the string.
    std::string coded(plain.size() * 2, '\0');
    coded.resize(CScenarioReader::EncipherBytes(&coded[0], plain.data(), plain.size(), count, sum));
    std::uint32_t back = 0;
    EXPECT_EQ(Decipher(coded, &back), plain);
    // Both directions must reach the same sum, because the check field of an enciphered file rests
    // on it.
    EXPECT_EQ(back, sum);

    std::string wrapped;
    for (size_t i = 0; i < coded.size(); ++i) {
        wrapped += coded[i];
        // Breaks the coded text after bytes 3, 10, 17 and so on, with CR LF at odd positions and a
        // bare line feed at even ones. The decoder has to pass over both.
        if (i % 7 == 3)
            wrapped += i % 2 ? "\r\n" : "\n";
    }
    EXPECT_EQ(Decipher(wrapped), plain);
}

TEST(ScenarioCipher, CtrlZEndsTheText)
{
    CScenarioStream stream;
    // The second Ctrl-Z and the junk after it show that the text is cut at the first one.
    const std::string bytes = "Title \"A\"\r\nStartYear 1570\r\n\x1A\x1A junk";
    stream.OpenBytes(bytes.data(), bytes.size());
    EXPECT_EQ(stream.Text(), "Title \"A\"\nStartYear 1570\n");
    EXPECT_EQ(LoadScenarioText("Title \"Z\"\r\n\x1A"), 0) << LastMessage();
    EXPECT_EQ(g_title, "Z");
}

struct CipherFiles {
    std::string source, coded, plain;
};

// WriteTempFile is used here to get the paths. The coded and plain files are removed again, so a
// test that finds them knows the tool made them; the source stays as an empty file.
CipherFiles Paths(const char* tag)
{
    CipherFiles f;
    f.source = WriteTempFile("", (std::string(tag) + "_src.snr").c_str());
    f.coded = WriteTempFile("", (std::string(tag) + "_enc.snr").c_str());
    f.plain = WriteTempFile("", (std::string(tag) + "_dec.snr").c_str());
    std::remove(f.coded.c_str());
    std::remove(f.plain.c_str());
    return f;
}

// 表 and ソ have the trail byte 0x5C; the last line has no line break.
const std::string kSource =
    "Title \"表ソ\"\r\n// コメント ソ表\r\nStartYear 1570\r\nEnding \"終り\\\\\"\r\nStartMonth 4";

TEST(ScenarioCipher, BothToolsGiveTheSourceBack)
{
    const CipherFiles f = Paths("both");
    // The same name as in Paths, so this fills f.source.
    WriteTempFile(kSource, "both_src.snr");
    StartRecordingMessages();
    {
        CScenarioReader reader;
        ASSERT_TRUE(reader.EncipherScenario(f.source.c_str(), f.coded.c_str(), "pass word"));
    }
    const std::string coded = ReadAll(f.coded);
    // rfind with position 0 can only match at the start, so this tests for a prefix: the key line
    // itself stays readable.
    EXPECT_EQ(coded.rfind("Cipher : LEVEL1\t// これ以降のデータは暗号化されています\r\n", 0), 0u);
    EXPECT_EQ(coded.find("pass"), std::string::npos);
    {
        CScenarioReader reader;
        ASSERT_TRUE(reader.DecipherScenario(f.coded.c_str(), f.plain.c_str(), "pass word"))
            << LastMessage();
    }
    // Byte for byte, so the CR LF pairs must come back and the last line must still have no line
    // break.
    EXPECT_EQ(ReadAll(f.plain), kSource);
    EXPECT_TRUE(RecordedMessages().empty());

    // The game reads the enciphered copy without any password.
    ASSERT_EQ(LoadScenarioText(coded), 0) << LastMessage();
    EXPECT_EQ(g_title, "表ソ");
    EXPECT_EQ(g_startMonth, 4);
}

// count and sum carry on from the caller's values, so a caller sets both to 0 before it starts a
// separate field.
std::string EncipherText(const std::string& text, std::uint32_t& count, std::uint32_t& sum)
{
    std::string coded(text.size() * 2, '\0');
    coded.resize(CScenarioReader::EncipherBytes(&coded[0], text.data(), text.size(), count, sum));
    return coded;
}

TEST(ScenarioCipher, TextBeforeTheKeyAndUpperCaseCheckDigits)
{
    // Written by hand: plain text before the key, the check field in
    // upper-case digits.
    const std::string body = "StartYear 1570\nTitle \"x\"\n";
    // The body is enciphered first although it stands last in the file, because the check value is
    // its sum.
    std::uint32_t count = 0, sum = 0;
    const std::string codedBody = EncipherText(body, count, sum);
    // Copied, since enciphering the two fields below overwrites sum.
    const std::uint32_t check = sum;
    char digits[9];
    // Eight digits and the terminator fill the nine chars exactly.
    std::snprintf(digits, sizeof digits, "%08X", static_cast<unsigned>(check));
    count = sum = 0;
    const std::string checkField = EncipherText(digits, count, sum);
    count = sum = 0;
    // The password field depends on the check value as well as the password. The blank that ends
    // it is enciphered with it and separates it from the check digits.
    const std::string passwordField =
        EncipherText(CScenarioReader::PasswordVerifier("pw", check) + " ", count, sum);
    const std::string file = "// 前書き\r\nCipher : LEVEL1\t// これ以降のデータは暗号化されています\r\n" +
                             passwordField + checkField + "\r\n" + codedBody;
    const CipherFiles f = Paths("upper");
    const std::string in = WriteTempFile(file, "upper_src.snr");
    StartRecordingMessages();
    CScenarioReader reader;
    ASSERT_TRUE(reader.DecipherScenario(in.c_str(), f.plain.c_str(), "pw")) << LastMessage();
    // The text before the key is kept, the key line and both fields are gone, and the body's bare
    // line feeds come out as CR LF.
    EXPECT_EQ(ReadAll(f.plain), "// 前書き\r\nStartYear 1570\r\nTitle \"x\"\r\n");
    EXPECT_EQ(LoadScenarioText(file), 0) << LastMessage();
}

TEST(ScenarioCipher, RefusalsLeaveTheOutputAlone)
{
    const CipherFiles f = Paths("refuse");
    WriteTempFile(kSource, "refuse_src.snr");
    {
        CScenarioReader reader;
        ASSERT_TRUE(reader.EncipherScenario(f.source.c_str(), f.coded.c_str(), "right"));
    }
    // Puts known contents at the output path, so that a tool that opened the output before
    // checking its input would show up.
    const std::string existing = "an existing file\r\n";
    WriteTempFile(existing, "refuse_dec.snr");

    struct Case {
        const char* name;
        std::string input;
        const char* password;
        const char* message;
    };
    std::string damaged = ReadAll(f.coded);
    // Swaps one byte near the end for a letter it surely differs from: 'A' becomes 'B', and
    // anything else becomes 'A'.
    damaged[damaged.size() - 3] = damaged[damaged.size() - 3] == 'A' ? 'B' : 'A';
    // The first three give the same message, a file with no key included. Only the damaged body,
    // whose password is right, gets as far as the data error. "right " checks that a trailing
    // blank counts as part of the password.
    const Case cases[] = {
        {"wrong password", ReadAll(f.coded), "wrong", "パスワードが違います"},
        {"blank in the password", ReadAll(f.coded), "right ", "パスワードが違います"},
        {"plain file", kSource, "right", "パスワードが違います"},
        {"damaged body", damaged, "right", "データが異常です"},
    };
    for (const Case& c : cases) {
        const std::string in = WriteTempFile(c.input, "refuse_in.snr");
        StartRecordingMessages();
        CScenarioReader reader;
        EXPECT_FALSE(reader.DecipherScenario(in.c_str(), f.plain.c_str(), c.password)) << c.name;
        EXPECT_EQ(LastMessage(), c.message) << c.name;
        // Checked after each case, so a failure names the refusal that touched the file.
        EXPECT_EQ(ReadAll(f.plain), existing) << c.name;
    }

    StartRecordingMessages();
    CScenarioReader reader;
    // The source does not exist, and the output path is the existing file, which the last check
    // finds unchanged.
    EXPECT_FALSE(reader.EncipherScenario((f.source + ".none").c_str(), f.plain.c_str(), "x"));
    EXPECT_EQ(LastMessage(), "シナリオファイルが開けません");
    // This time the source is good, but the output lies in a folder that does not exist.
    EXPECT_FALSE(reader.EncipherScenario(f.source.c_str(), (f.source + ".d/none/out.snr").c_str(), "x"));
    EXPECT_EQ(LastMessage(), "出力ファイルが開けません");
    EXPECT_EQ(ReadAll(f.plain), existing);
}

}  // namespace
