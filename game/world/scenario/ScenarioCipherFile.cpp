// Writing enciphered and plain copies of a scenario. The enciphered form only
// keeps a scenario from casual editing: the game reads it without a password.
#include "ScenarioReader.h"

#include "FileUtil.h"
#include "Pbkdf2.h"
#include "ScenarioMessage.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// The line is built to suit ReadToken: "Cipher" is the key, "LEVEL1" its value, and the slashes
// after the tab make it skip the rest up to the line feed, so the enciphered fields start right
// after this line.
const char kCipherHeader[] = "Cipher : LEVEL1\t// これ以降のデータは暗号化されています\n";

// Text as a file written in text mode holds it: every line feed becomes CR LF.
std::string ToTextMode(const std::string& text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

std::string Encipher(const void* data, size_t size, std::uint32_t& count, std::uint32_t& sum)
{
    // EncipherBytes writes at most two characters per byte, so twice the size is enough room; the
    // string is then cut to the length written.
    std::string out(size * 2, '\0');
    out.resize(CScenarioReader::EncipherBytes(&out[0], data, size, count, sum));
    return out;
}

std::string CheckDigits(std::uint32_t value)
{
    // Zero padding gives the fixed width of eight that ReadCipherFields reads: 0x1a2b becomes
    // "00001a2b".
    char digits[16];
    std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(value));
    return digits;
}

bool WriteOutput(const char* path, const std::string& text)
{
    if (!WriteFileSafely(path, text.data(), text.size())) {
        ScenarioMessage("出力ファイルが開けません");
        return false;
    }
    return true;
}

}  // namespace

// The check value goes in with the password, so one password gives different verifiers for texts
// with different sums. A null password counts as an empty one.
std::string CScenarioReader::PasswordVerifier(const char* password, std::uint32_t check)
{
    return Pbkdf2HmacSha256Hex(password ? password : "", CheckDigits(check), PASSWORD_ITERATIONS);
}

bool CScenarioReader::EncipherScenario(const char* sourcePath, const char* outputPath,
                                       const char* password)
{
    if (OpenFile(sourcePath)) {
        ScenarioMessage("シナリオファイルが開けません");
        return false;
    }
    // The body: the whole text (line ends as single line feeds), the text
    // after the last line break included.
    std::uint32_t count = 0;
    std::uint32_t sum = 0;
    const std::string& text = file.Text();
    const std::string body = Encipher(text.data(), text.size(), count, sum);
    // The sum after the last body byte is the check value. It is kept here because count and sum
    // go back to 0 for the fields below, just as the reading side starts each field from 0.
    const std::uint32_t check = sum;
    CloseFile();

    // The space ends the password field, whose length the file does not state; ReadCipherFields
    // reads up to it.
    const std::string verifier = PasswordVerifier(password, check) + " ";
    count = sum = 0;
    const std::string passwordField = Encipher(verifier.data(), verifier.size(), count, sum);
    const std::string digits = CheckDigits(check);
    count = sum = 0;
    const std::string checkField = Encipher(digits.data(), digits.size(), count, sum);

    return WriteOutput(outputPath,
                       ToTextMode(kCipherHeader) + passwordField + checkField + body);
}

bool CScenarioReader::DecipherScenario(const char* sourcePath, const char* outputPath,
                                       const char* password)
{
    if (OpenFile(sourcePath)) {
        ScenarioMessage("シナリオファイルが開けません");
        return false;
    }
    std::string out;
    bool passwordOk = false;
    std::vector<char> token(CIPHER_CAP);
    for (;;) {
        CString captured;
        const int r = ReadToken(token.data(), CIPHER_CAP, &captured, false);
        // captured is destroyed at the end of this pass, and the member must not go on pointing at
        // it.
        capture = nullptr;
        const std::string text(static_cast<const char*>(captured), captured.GetLength());
        if (r == TOKEN_EOF) {
            out += text;
            break;
        }
        if (std::strcmp(token.data(), "Cipher") != 0) {
            out += text;
            continue;
        }
        // The text before the key's line stays; the key's line goes.
        const size_t lastBreak = text.rfind('\n');
        if (lastBreak != std::string::npos)
            out += text.substr(0, lastBreak + 1);
        ReadToken(token.data(), CIPHER_CAP, nullptr, false);
        std::string passwordField;
        ReadCipherFields(&passwordField);
        // checkValue is part of the verifier, so ReadCipherFields has to run first.
        passwordOk = passwordField == PasswordVerifier(password, checkValue);
        if (!passwordOk)
            break;
        std::uint32_t count = 0;
        std::uint32_t sum = 0;
        for (int c; (c = DecipherChar(file, count, sum, 0)) >= 0;)
            out += static_cast<char>(c);
        cipherSum = sum;
        break;
    }
    CloseFile();

    // A wrong password leaves the body undeciphered and cipherSum without a value from it, so the
    // password is tested before the sum.
    if (!passwordOk) {
        ScenarioMessage("パスワードが違います");
        return false;
    }
    if (!checkValueValid || checkValue != cipherSum) {
        ScenarioMessage("データが異常です");
        return false;
    }
    return WriteOutput(outputPath, ToTextMode(out));
}
