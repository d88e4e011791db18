// The scenario lexer: characters, tokens, numbers and the decipher step.
#include "ScenarioReader.h"

#include "Cp932.h"
#include "ScenarioCipher.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

// A carriage return counts as a blank, so CR before a line feed does not become part of a token.
bool IsBlank(int c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

// True when the text ends in the single-byte characters '&' '+' (a trail
// byte that looks like '&' does not count).
bool EndsWithContinuation(const char* buffer, int length)
{
    if (length < 2 || buffer[length - 1] != '+' || buffer[length - 2] != '&')
        return false;
    // Whether a byte is a trail byte can be told only by walking from the start. For "ab&+" the
    // last two characters start at 2 and 3, which is a continuation; for 0x83 '&' '+' they start
    // at 0 and 2, so the '&' belongs to the lead byte.
    int i = 0;
    int previous = -1;
    int last = -1;
    while (i < length) {
        previous = last;
        last = i;
        if (IsCp932LeadByte(static_cast<unsigned char>(buffer[i])) && i + 1 < length)
            i += 2;
        else
            i += 1;
    }
    return last == length - 1 && previous == length - 2;
}

// Bytes that are part of a token whatever its state: not a line feed,
// blank, separator, quote or CP932 lead byte.
struct PlainTokenBytes {
    // A slash is plain here, since it opens a comment only before a token or after a blank, not
    // inside one.
    bool plain[256];
    PlainTokenBytes()
    {
        for (int c = 0; c < 256; ++c)
            plain[c] = c != '\n' && !IsBlank(c) && c != ':' && c != ',' && c != '"' &&
                       !IsCp932LeadByte(static_cast<unsigned char>(c));
    }
};
const PlainTokenBytes kPlainTokenBytes;

}  // namespace

// Returns true when the file cannot be opened, and then nothing is reset. Otherwise line numbers,
// counts and id indexes start afresh, so nothing of an earlier file is found by a lookup.
bool CScenarioReader::OpenFile(const char* path)
{
    if (!file.Open(path))
        return true;
    line = 1;
    tokenLine = 1;
    pushback = 0;
    daimyouCount = shiroTypeCount = shiroCount = bushouCount = 0;
    partnerCount = kounyuuCount = eventCount = condEventCount = 0;
    doumeiCount = 0;
    labelCount = 0;
    routePointCount = 1;
    kuniIndexed = false;
    daimyouIndex.Clear();
    shiroTypeIndex.Clear();
    shiroIndex.Clear();
    bushouIndex.Clear();
    ResetOpenTables();
    return false;
}

void CScenarioReader::CloseFile()
{
    if (file.IsOpen())
        file.Close();
}

// Returns TOKEN_MORE when a separator or blank ended the token, TOKEN_EOL when its line ended.
// Quotes are dropped and keep blanks in the token: Title : "A B" gives Title with TOKEN_MORE, then
// A B with TOKEN_EOL. Two separators in a row give an empty token. The buffer is terminated at
// every return, and a token too long for it is cut without an error.
int CScenarioReader::ReadToken(char* buffer, int capacity, CString* captureText,
                               bool keepDelimitersInQuotes)
{
    capture = captureText;
    int length = 0;
    buffer[0] = '\0';
    bool inQuotes = false;
    bool cut = false;   // once a character is dropped, the rest of the token is too
    int c = 0;

    // Once a token has begun, the end of the file ends it like the end of
    // its line; only a file that ends before any token gives TOKEN_EOF.
    for (;;) {
    skip:
        for (;;) {
            // Taken again for each skipped character, so it ends up as the line on which the token
            // begins.
            tokenLine = line;
            if (pushback) {
                c = pushback;
                pushback = 0;
            } else {
                c = ReadChar();
            }
            if (file.AtEnd())
                return TOKEN_EOF;
            if (IsBlank(c))
                continue;
            if (c == '\n') {
                ++line;
                continue;
            }
            if (c == '/') {
                do {
                    c = ReadChar();
                    if (file.AtEnd())
                        return TOKEN_EOF;
                } while (c != '\n');
                ++line;
                continue;
            }
            break;
        }

        for (;;) {
            if (c == '\n') {
                ++line;
                // The mark is removed and the next line joined on: "ab&+" followed by "cd" gives
                // "abcd". If the mark was all there was, the search for a token starts again,
                // skipping blanks and comments.
                if (EndsWithContinuation(buffer, length)) {
                    length -= 2;
                    buffer[length] = '\0';
                    if (length == 0)
                        goto skip;
                    c = ReadChar();
                    if (file.AtEnd())
                        return TOKEN_EOL;
                    continue;
                }
                return TOKEN_EOL;
            }
            if (!keepDelimitersInQuotes && (c == ':' || c == ','))
                return TOKEN_MORE;
            if (!inQuotes) {
                if (c == ':' || c == ',')
                    return TOKEN_MORE;
                // A blank ends the token, but what follows decides the result. A separator after
                // it is consumed, so "A : B" reads like "A:B"; a comment or line feed ends the
                // line; any other character belongs to the next token and is kept in pushback.
                if (IsBlank(c)) {
                    for (;;) {
                        c = ReadChar();
                        if (file.AtEnd())
                            return TOKEN_EOL;
                        if (IsBlank(c))
                            continue;
                        if (c == ':' || c == ',')
                            return TOKEN_MORE;
                        if (c == '\n') {
                            ++line;
                            return TOKEN_EOL;
                        }
                        if (c == '/') {
                            do {
                                c = ReadChar();
                                if (file.AtEnd())
                                    return TOKEN_EOL;
                            } while (c != '\n');
                            ++line;
                            return TOKEN_EOL;
                        }
                        pushback = c;
                        return TOKEN_MORE;
                    }
                }
            }
            if (c == '"') {
                inQuotes = !inQuotes;
            } else if (IsCp932LeadByte(static_cast<unsigned char>(c))) {
                // A lead byte is always read with its trail byte, whatever
                // the trail looks like; only a line feed cannot be one.
                const int trail = ReadChar();
                if (file.AtEnd())
                    return TOKEN_EOL;
                if (trail == '\n') {
                    if (!cut && length < capacity - 1)
                        buffer[length++] = static_cast<char>(c);
                    buffer[length] = '\0';
                    c = trail;
                    continue;
                }
                // The pair is stored whole or dropped whole, so the buffer does not end in half a
                // character.
                if (!cut && length + 2 <= capacity - 1) {
                    buffer[length++] = static_cast<char>(c);
                    buffer[length++] = static_cast<char>(trail);
                    buffer[length] = '\0';
                } else {
                    cut = true;
                }
            } else if (!cut && length < capacity - 1) {
                buffer[length++] = static_cast<char>(c);
                buffer[length] = '\0';
            } else {
                cut = true;
            }
            // The plain bytes that follow, at once, where ReadChar would
            // only hand them over one by one.
            if (!pushback && !enciphered && !capture) {
                const char* run;
                const int n = static_cast<int>(file.TakeRun(kPlainTokenBytes.plain, run));
                // With capacity 8 and length 5 there is room for 2 more bytes before the
                // terminator; a run of 4 keeps 2 and sets cut.
                const int kept = cut ? 0 : std::min(n, capacity - 1 - length);
                if (kept > 0) {
                    std::memcpy(buffer + length, run, static_cast<size_t>(kept));
                    length += kept;
                    buffer[length] = '\0';
                }
                if (kept < n)
                    cut = true;
            }
            c = ReadChar();
            if (file.AtEnd())
                return TOKEN_EOL;
        }
    }
}

// Returns true on failure and leaves value unchanged then.
bool CScenarioReader::ParseInt(const char* text, int& value)
{
    if (!text[0])
        return true;
    if (!(text[0] == '+' || text[0] == '-' || (text[0] >= '0' && text[0] <= '9')))
        return true;
    for (int i = 1; text[i]; ++i)
        if (text[i] < '0' || text[i] > '9')
            return true;
    // The decimal value; a lone sign gives 0, anything beyond 32 bits fails.
    const bool negative = text[0] == '-';
    long long v = 0;
    for (const char* p = text[0] == '+' || text[0] == '-' ? text + 1 : text; *p; ++p) {
        v = v * 10 + (*p - '0');
        // 2147483648 is let through here so that "-2147483648" can pass; without a minus sign the
        // test against INT_MAX below refuses it. Stopping at the first larger value also keeps v
        // far from overflowing.
        if (v > -static_cast<long long>(INT_MIN))
            return true;
    }
    if (negative)
        v = -v;
    if (v > INT_MAX)
        return true;
    value = static_cast<int>(v);
    return false;
}

bool CScenarioReader::ParseReal(const char* text, double& value)
{
    if (!text[0])
        return true;
    int points = 0;
    for (int i = 0; text[i]; ++i) {
        const char c = text[i];
        if (c == '.') {
            if (++points > 1)
                return true;
        } else if (c == '+' || c == '-') {
            if (i != 0)
                return true;
        } else if (c < '0' || c > '9') {
            return true;
        }
    }
    // Text without a digit, such as "-" or ".", is accepted as 0.
    bool digits = false;
    for (int i = 0; text[i]; ++i)
        if (text[i] >= '0' && text[i] <= '9')
            digits = true;
    value = digits ? std::strtod(text, nullptr) : 0.0;
    return false;
}

// Returns the next plain byte, or -1 at the end of the file. count and sum carry the key's state
// from one character to the next, so a field must be read in order from its beginning. first is a
// byte already taken from the stream, 0 for none.
int CScenarioReader::DecipherChar(CScenarioStream& stream, std::uint32_t& count,
                                  std::uint32_t& sum, int first)
{
    int c = first ? first : stream.GetByte();
    while (!stream.AtEnd()) {
        // Enciphering yields nothing outside 32 to 123, so other bytes, such as line breaks, are
        // passed over without touching the key.
        if (c < 32 || c > 123) {
            c = stream.GetByte();
            continue;
        }
        const int k = ScenarioCipher::Key(count, sum);
        int plain;
        // The pair form: the first character holds the top two bits, the second the low six plus
        // the key. If the key were 5, a line feed (10) would be 120 and 47, and 47 - 5 - 32 gives
        // 10 again.
        if (c >= 120) {
            int second;
            do {
                second = stream.GetByte();
                if (stream.AtEnd())
                    return -1;
            } while (second < 32 || second > 123);
            int v = second - k - 32;
            while (v < 0)
                v += 88;
            plain = ((c - 120) * 64 + v) & 0xFF;
        } else {
            // If the key were 5, 'w' (119) would be stored as (87 + 5) % 88 + 32 = 36. Here 36 - 5
            // - 32 is -1, plus 88 is 87, plus 32 is 119.
            int v = c - k - 32;
            while (v < 0)
                v += 88;
            plain = v + 32;
        }
        ScenarioCipher::Advance(count, sum, plain);
        return plain;
    }
    return -1;
}

void CScenarioReader::EncipherLine(char* output, const char* text, std::uint32_t& count,
                                   std::uint32_t& sum)
{
    const size_t n = EncipherBytes(output, text, std::strlen(text), count, sum);
    output[n] = '\0';
}

// output needs room for 2 * size characters and gets no terminator; the length is returned. The
// key advances by the plain byte, as in DecipherChar, and both sides must keep doing so to stay in
// step.
size_t CScenarioReader::EncipherBytes(char* output, const void* data, size_t size,
                                      std::uint32_t& count, std::uint32_t& sum)
{
    char* out = output;
    const unsigned char* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        const int a = p[i];
        const int k = ScenarioCipher::Key(count, sum);
        if (a >= 32 && a < 120) {
            *out++ = static_cast<char>((a - 32 + k) % 88 + 32);
        } else {
            *out++ = static_cast<char>(120 + a / 64);
            *out++ = static_cast<char>((a % 64 + k) % 88 + 32);
        }
        ScenarioCipher::Advance(count, sum, a);
    }
    return static_cast<size_t>(out - output);
}
