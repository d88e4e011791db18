// Writing a scenario file: the walk of the section-order text, the line
// writer with its column alignment and wrapping, and the writers of the
// header keys, text blocks, words and province display areas.
#include "ScenwrightDoc.h"
#include "ScenwrightKeys.h"

#include "AfxArchive.h"
#include "AfxMemFile.h"
#include "Cp932.h"
#include "CtrlDulMap.h"
#include "WordAssign.h"

#include <algorithm>
#include <charconv>
#include <cstdarg>
#include <cstring>
#include <string>

using namespace Scenwright;

namespace {

// The last three are sections with branches of their own in WriteMarker; the first three fall
// through to its final branch and go to WriteTeppouKey.
const char* const kTeppouMarkers[] = {"TeppouSoubiRitsu", "TeppouKouka", "TeppouCost",
                                      "TeppouSeisan", "TeppouKounyuu", "TeppouKounyuuMonth"};

bool IsIn(const char* key, const char* const* list, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        if (std::strcmp(list[i], key) == 0)
            return true;
    return false;
}

// Keys and sections that the game reads against the province map: written
// before MapFile they would be read against no map, or against a
// "default.map" lying beside the file.
bool NeedsMap(const char* key)
{
    // A new key whose reader looks up ids in the map needs an entry here, or WriteMarker may put
    // it before MapFile when its marker comes first.
    static const char* const kMapKeys[] = {
        "KouzanPicture", "KouekisenPicture", "KouekisenReturnPicture", "GunsenPicture",
        "GunsenCompletePicture", "GunsenLargePicture", "TeppouPicture", "GunsenUnitPictureR",
        "GunsenUnitPictureL", "KuniArea", "TeppouSeisan", "TeppouKounyuu", "TeppouKounyuuMonth",
        "Daimyou", "Doumei", "ShiroType", "Shiro", "ShiroConnect", "Bushou", "Event", "EventDetail",
        "ConditionalEvent", "TradingKuni", "TradingPort", "ColorPallet", "Label"};
    return IsIn(key, kMapKeys, std::size(kMapKeys));
}

}  // namespace

// Returns true once the text is used up, though line may still hold a last piece without a line
// feed. "a\nb" gives "a" with false, then "b" with true; "a\n" gives "a" with false, then an empty
// line with true. Callers therefore stop on true with an empty line, and otherwise use the line
// before stopping.
bool CScenwrightDoc::GetNextTextLine(const CString& text, int& pos, CString& line)
{
    line.Empty();
    const int length = text.GetLength();
    const char* p = text;
    if (pos >= length)
        return true;
    std::string out;
    while (pos < length) {
        const char c = p[pos++];
        if (c == '\n') {
            // A blank line in the middle comes back empty with false, which tells it from the end
            // of the text.
            line = out.c_str();
            return false;
        }
        if (c != '\r')
            out += c;
    }
    line = out.c_str();
    return true;
}

// With m_verifyStore set, the file is first built in memory and read back. The target archive
// receives nothing until the comparison has found no difference.
void CScenwrightDoc::Store(CArchive& ar)
{
    if (!m_verifyStore) {
        StoreTo(ar);
        return;
    }
    const std::string bytes = StoreToBytes();
    const CString difference = ReadBackDifference(bytes);
    if (!difference.IsEmpty()) {
        ScenwrightPrompts().MessageOk("保存したファイルを読み直すと内容が一致しないため、保存を中止しました\n" +
                                      difference);
        // Leaves the save by exception, before a byte has gone to ar.
        AfxThrowUserException();
    }
    ar.Write(bytes.data(), static_cast<UINT>(bytes.size()));
}

std::string CScenwrightDoc::StoreToBytes()
{
    CMemFile memory;
    {
        // The archive holds bytes back in its own buffer, so it is closed before the memory file's
        // contents are taken.
        CArchive ar(&memory, CArchive::store);
        StoreTo(ar);
        ar.Close();
    }
    // The buffer belongs to the memory file, so its bytes are copied out before that goes away.
    return std::string(reinterpret_cast<const char*>(memory.GetBufferPtr()),
                       static_cast<size_t>(memory.GetLength()));
}

// Writes the document by walking m_sectionOrder: a known marker is replaced by the current data of
// its key, and other lines go out as kept text. What has no marker there is not written, apart
// from ScenarioVer and MapFile, which WriteMarker puts in when they are needed.
void CScenwrightDoc::StoreTo(CArchive& ar)
{
    m_writeColumn = 0;
    m_writeLexer.Reset();
    m_lexArchive = &ar;
    // From here to the archive's write position lie the bytes that the lexer has not seen yet.
    m_lexFrom = ar.m_lpBufCur;
    // Clears both pointers on every way out, an exception from the archive included, so they do
    // not outlive the archive they point into.
    struct LexerRelease {
        CScenwrightDoc& doc;
        ~LexerRelease()
        {
            doc.m_lexArchive = nullptr;
            doc.m_lexFrom = nullptr;
        }
    } release{*this};
    // Without this a second save would take its keys for written and leave them out.
    m_writtenMarkers.clear();
    int pos = 0;
    CString line;
    for (;;) {
        const bool end = GetNextTextLine(m_sectionOrder, pos, line);
        if (end && line.IsEmpty())
            break;
        if (!WriteMarker(ar, line))
            WriteKeptLine(ar, line);
        if (end)
            break;
    }
}

// Sends bytes out by one of two ways. The quick one copies them into the archive's buffer and
// leaves the lexer behind, to be brought up by CatchUpLexer when a line has to be wrapped.
void CScenwrightDoc::Emit(CArchive& ar, const char* bytes, int count)
{
    // Straight into the archive's buffer while it has room (most texts are
    // a few bytes), lexed later.
    if (m_lexArchive == &ar && ar.m_lpBufMax - ar.m_lpBufCur >= count) {
        std::memcpy(ar.m_lpBufCur, bytes, static_cast<size_t>(count));
        ar.m_lpBufCur += count;
        return;
    }
    // The order matters: ar.Write may empty the buffer, so the waiting bytes are lexed first. The
    // new bytes are then lexed directly, and the anchor is moved behind them so that they are not
    // lexed twice.
    CatchUpLexer(ar);
    ar.Write(bytes, static_cast<UINT>(count));
    m_writeLexer.Pass(bytes, count);
    AnchorLexer(ar);
}

// Lexes the bytes waiting in the buffer. For an archive other than the one StoreTo set there are
// none, because Emit then lexes its bytes at once.
void CScenwrightDoc::CatchUpLexer(CArchive& ar)
{
    if (m_lexArchive != &ar)
        return;
    m_writeLexer.Pass(reinterpret_cast<const char*>(m_lexFrom), static_cast<int>(ar.m_lpBufCur - m_lexFrom));
    m_lexFrom = ar.m_lpBufCur;
}

// Marks what is in the buffer so far as lexed. It belongs after a direct ar.Write, which may have
// moved the write position back to the buffer's start.
void CScenwrightDoc::AnchorLexer(CArchive& ar)
{
    if (m_lexArchive == &ar)
        m_lexFrom = ar.m_lpBufCur;
}

void CScenwrightDoc::WriteKeptText(CArchive& ar, const char* text)
{
    // Kept text is written as it was read, never wrapped again: a 0x01
    // stands where the file continued a line with "&+" on the next one.
    std::string out;
    // "a", 0x01, "b" becomes "a&+", a line end and "b", so the break stands where it stood.
    for (const char* p = text; *p; ++p) {
        if (*p == '\x01')
            out += "&+\r\n";
        else
            out += *p;
    }
    Emit(ar, out.data(), static_cast<int>(out.size()));
    // The text either consists of whole lines or has its line end written next by WriteKeptLine,
    // so what follows starts at column 0.
    m_writeColumn = 0;
}

void CScenwrightDoc::WriteKeptLine(CArchive& ar, const CString& line)
{
    WriteKeptText(ar, line);
    ar.Write("\r\n", 2);
    // The line end was written past the lexer, so the reset does what a line feed would do. Moving
    // the anchor then skips the kept bytes still waiting in the buffer.
    m_writeLexer.Reset();
    AnchorLexer(ar);
}

void CScenwrightDoc::WriteLine(CArchive& ar, const char* format, ...)
{
    CString text;
    va_list args;
    va_start(args, format);
    text.FormatV(format, args);
    va_end(args);
    // With the length as the width the tab count is 3 / 4, that is 0, so a formatted line gets no
    // padding.
    WriteText(ar, text, text.GetLength());
}

void CScenwrightDoc::WriteNumber(CArchive& ar, int value, const char* suffix, int width)
{
    char text[32];
    // The conversion adds no terminator, so one is set after the suffix. An int takes at most 11
    // characters, which leaves 20 for the suffix in the 32 bytes.
    const auto result = std::to_chars(text, text + 16, value);
    char* end = result.ptr;
    while (*suffix)
        *end++ = *suffix++;
    *end = '\0';
    WriteTextBytes(ar, text, static_cast<int>(end - text), width);
}

void CScenwrightDoc::WriteText(CArchive& ar, const char* text, int width)
{
    WriteTextBytes(ar, text, static_cast<int>(std::strlen(text)), width);
}

void CScenwrightDoc::WriteText(CArchive& ar, const std::string& text, int width)
{
    WriteTextBytes(ar, text.c_str(), static_cast<int>(text.size()), width);
}

// The writers of text and numbers end here. It pads the text with tabs to width, counts the
// column, and wraps a text that would pass the longest line. A line end is noticed only as the
// last two bytes, so a call should carry no more than one line.
void CScenwrightDoc::WriteTextBytes(CArchive& ar, const char* text, int length, int width)
{
    const int maxLength = ScenwrightApp().GetMaxLineLength();
    const bool crlf = length >= 2 && text[length - 2] == '\r' && text[length - 1] == '\n';
    const int body = crlf ? length - 2 : length;
    const char* p = text;
    // Stops at the first byte that is no blank without looking at length, so the text must be
    // terminated.
    while (*p == ' ' || *p == '\t')
        ++p;
    const bool comment = p[0] == '/' && p[1] == '/';
    // Tabs needed to fill width at four columns each, rounded up: a text of 5 bytes and width 20
    // gets (20 - 5 + 3) / 4 = 4. A text as long as its width or longer gets none.
    int tabs = (width - length + 3) / 4;
    const bool aligned = tabs >= 1;

    static const char kTabs[] = "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t";
    constexpr int kMaxTabs = static_cast<int>(sizeof kTabs - 1);
    // A comment goes out whole however long it is, as a continuation inside it would not be joined
    // again.
    if (m_writeColumn + body <= maxLength || comment) {
        char joined[64];
        if (tabs > 0 && tabs <= kMaxTabs && length + tabs <= static_cast<int>(sizeof joined)) {
            // A short text and its tabs go out as one piece.
            std::memcpy(joined, text, static_cast<size_t>(length));
            std::memcpy(joined + length, kTabs, static_cast<size_t>(tabs));
            Emit(ar, joined, length + tabs);
            // The tabs are already out with the text; the loop at the end must not add them again.
            tabs = 0;
        } else {
            Emit(ar, text, length);
        }
        // A padded text counts as its full width, so the column stands for screen columns and not
        // for bytes.
        m_writeColumn += aligned ? width : body;
        if (crlf)
            m_writeColumn = 0;
    } else {
        // MayBreak is about to be asked, so the lexer must first have seen everything written
        // before this text.
        CatchUpLexer(ar);
        // A text that had to be wrapped is not padded.
        tabs = 0;
        // Holds bytes that the lexer has already seen but the archive has not, which is why
        // AnchorLexer follows each write of it.
        std::string piece;
        long long limit = maxLength;
        for (int i = 0; i < body; ++i) {
            // A break waits for a place where the readers join the two
            // lines back into the same tokens.
            if (m_writeColumn + static_cast<long long>(piece.size()) > limit && m_writeLexer.MayBreak()) {
                // The mark and its line end are not given to the lexer: the reader joins the
                // lines, so the token goes on across the break and the state must not be reset.
                piece += "&+\r\n";
                ar.Write(piece.data(), static_cast<UINT>(piece.size()));
                AnchorLexer(ar);
                piece.clear();
                m_writeColumn = 0;
            }
            // The plain limit holds for the first byte alone; after that a line may run 20
            // further. With a maximum of 80, a column of 81 breaks before the text, while a text
            // starting at 70 is not broken until the line has passed 100.
            limit = static_cast<long long>(maxLength) + 20;
            const unsigned char c = static_cast<unsigned char>(text[i]);
            // The place of an earlier continuation is dropped, as the breaks are chosen anew here.
            if (c == 0x01)
                continue;
            const size_t start = piece.size();
            piece += static_cast<char>(c);
            // The second byte of a two-byte character is taken along at once, so a break cannot
            // fall between the two.
            if (IsCp932LeadByte(c) && i + 1 < body)
                piece += text[++i];
            // Lexed character by character, so that the next round's MayBreak knows the state at
            // exactly this place.
            m_writeLexer.Pass(piece.data() + start, static_cast<int>(piece.size() - start));
        }
        if (!piece.empty()) {
            ar.Write(piece.data(), static_cast<UINT>(piece.size()));
            AnchorLexer(ar);
            m_writeColumn += static_cast<int>(piece.size());
        }
        if (crlf) {
            Emit(ar, "\r\n", 2);
            m_writeColumn = 0;
        }
    }
    // Reached with tabs left when text and tabs did not fit the joined buffer; more than 16 go out
    // in several pieces.
    while (tabs > 0) {
        const int n = std::min(tabs, kMaxTabs);
        Emit(ar, kTabs, n);
        tabs -= n;
    }
}

namespace Scenwright {

namespace {

// Bytes that end or change a token's run in WriteLexer::Pass: every other
// byte of a token only adds to its length, quoted or not.
struct LexerBytes {
    // A line feed is missing from the set because Pass starts behind the last one, and "/" because
    // it matters only where a token would begin.
    bool special[256] = {};
    LexerBytes()
    {
        for (const char c : {'"', ':', ',', ' ', '\t', '\r'})
            special[static_cast<unsigned char>(c)] = true;
    }
};
const LexerBytes kLexerBytes;

}  // namespace

// The state is carried from call to call, so a line may arrive in pieces cut at any place.
void WriteLexer::Pass(const char* bytes, int count)
{
    // A line feed starts the lexer afresh: only what follows the last one
    // counts.
    int start = count;
    // Searches backwards: for "ab\r\ncd" the lexer is reset and reads "cd" alone.
    while (start > 0 && bytes[start - 1] != '\n')
        --start;
    if (start > 0)
        Reset();
    for (int i = start; i < count; ++i) {
        if (state == TOKEN) {
            const int run = i;
            // The cast matters for bytes from 0x80 up, which would give a negative index where
            // char is signed.
            while (i < count && !kLexerBytes.special[static_cast<unsigned char>(bytes[i])])
                ++i;
            stored += i - run;
            if (i == count)
                break;
        } else if (state == COMMENT) {
            return;   // a comment runs to the line's end
        }
        const char c = bytes[i];
        const bool blank = c == ' ' || c == '\t' || c == '\r';
        switch (state) {
        case COMMENT:
            break;
        case AFTER_BLANK:
            // After a token and blanks: ":" and "," end the field, "/"
            // starts a comment, anything else starts the next token.
            if (blank)
                break;
            if (c == ':' || c == ',') {
                state = BETWEEN;
                break;
            }
            [[fallthrough]];
        case BETWEEN:
            if (blank)
                break;
            if (c == '/') {
                state = COMMENT;
                break;
            }
            // The byte that starts the token falls through and is judged as part of it, so an
            // opening quote switches quoting on at once.
            state = TOKEN;
            quoted = false;
            stored = 0;
            [[fallthrough]];
        case TOKEN:
            // Quotes are not counted in stored, and between them separators and blanks are
            // ordinary bytes: "ab:c" in quotes stays one token with 4 stored.
            if (c == '"')
                quoted = !quoted;
            else if (!quoted && (c == ':' || c == ','))
                state = BETWEEN;
            else if (!quoted && blank)
                state = AFTER_BLANK;
            else
                ++stored;
            break;
        }
    }
}

// Tells whether "&+" may be put at the place reached. Inside a token this holds from 1 to 97
// stored bytes and again from 100 to 9998; at 98 and 99 the pair would cross the shorter limit, so
// the break waits.
bool WriteLexer::MayBreak() const
{
    switch (state) {
    case BETWEEN:
        return true;
    case TOKEN:
        // The pair "&+" must reach the reader's token buffer: 99 bytes for
        // keys and short values, 10000 for text lines (a token longer than
        // 99 bytes is one of those).
        return stored >= 1 && (stored + 2 <= 99 || (stored >= 100 && stored + 2 <= 10000));
    default:
        // After blanks that follow a token the game's reader takes "&+" for
        // the start of a new token; a comment ends at its line feed.
        return false;
    }
}

}  // namespace Scenwright

// Returns false when the line is no known marker, and StoreTo then writes it as kept text. True
// means handled, even if nothing was written because the key had been written before.
bool CScenwrightDoc::WriteMarker(CArchive& ar, const CString& line)
{
    const int length = line.GetLength();
    const char* text = line;
    // Four bytes of marks and at least one of key. "&#Shiro#&" has 9 bytes, so the key is the 5
    // from the third on.
    if (length < 5 || std::strncmp(text, "&#", 2) != 0 || std::strcmp(text + length - 2, "#&") != 0)
        return false;
    const std::string key(text + 2, static_cast<size_t>(length - 4));
    const char* k = key.c_str();
    // This list and the branches below have to agree: a name accepted here without a branch would
    // be noted as written, yet leave nothing in the file.
    const bool known = key == "ScenarioVer" || key == "MapFile" || IsHeaderKey(k) ||
                       key == "Opening" || key == "Ending" || key == "WordAssign" ||
                       key == "KuniArea" || key == "Daimyou" || key == "Doumei" ||
                       key == "ShiroType" || key == "Shiro" || key == "Bushou" || key == "ShiroConnect" ||
                       key == "Event" || key == "EventDetail" || key == "ConditionalEvent" ||
                       key == "TradingPartner" || key == "TradingKuni" || key == "TradingPort" ||
                       key == "ColorPallet" || key == "Label" ||
                       IsIn(k, kTeppouMarkers, std::size(kTeppouMarkers));
    if (!known)
        return false;
    const auto written = [this](const char* name) {
        return std::find(m_writtenMarkers.begin(), m_writtenMarkers.end(), name) != m_writtenMarkers.end();
    };
    // A key or section is written once, at its first marker.
    if (written(k))
        return true;
    // The version comes before every other key, and the map before every
    // key that is read against it, whatever order the section-order text has.
    if (key != "ScenarioVer" && !written("ScenarioVer"))
        WriteMarker(ar, "&#ScenarioVer#&");
    // The calls go no deeper than this, as ScenarioVer needs nothing before it and MapFile is not
    // in the map list. A first marker for Shiro thus writes ScenarioVer, MapFile and then Shiro.
    if (NeedsMap(k) && !written("MapFile"))
        WriteMarker(ar, "&#MapFile#&");
    // Noted after the keys it depends on. The later marker of a key that was pulled forward then
    // writes nothing.
    m_writtenMarkers.push_back(key);

    // The version written is SCENARIO_VERSION, not the m_scenarioVer that was read.
    if (key == "ScenarioVer")
        WriteLine(ar, "ScenarioVer : %d\t// シナリオVersion\r\n", SCENARIO_VERSION);
    else if (key == "MapFile")
        WriteLine(ar, "MapFile : \"%s\"\r\n", static_cast<const char*>(m_mapFileName));
    else if (IsHeaderKey(k))
        WriteHeaderKey(ar, k);
    else if (key == "Opening")
        WriteTextBlock(ar, "Opening", m_openingText);
    else if (key == "Ending")
        WriteTextBlock(ar, "Ending", m_endingText);
    else if (key == "WordAssign")
        WriteWordAssign(ar);
    else if (key == "KuniArea")
        WriteKuniArea(ar);
    else if (key == "Daimyou")
        WriteDaimyou(ar);
    else if (key == "Doumei")
        WriteDoumei(ar);
    else if (key == "ShiroType")
        WriteShiroType(ar);
    else if (key == "Shiro")
        WriteShiro(ar);
    else if (key == "Bushou")
        WriteBushou(ar);
    else if (key == "ShiroConnect")
        WriteShiroConnect(ar);
    else if (key == "Event")
        WriteEvent(ar);
    else if (key == "ConditionalEvent")
        WriteConditionalEvent(ar);
    else if (key == "EventDetail")
        WriteEventDetail(ar);
    else if (key == "TradingPartner")
        WriteTradingPartner(ar);
    else if (key == "TradingKuni")
        WriteTradingKuni(ar);
    else if (key == "TradingPort")
        WriteTradingPort(ar);
    else if (key == "ColorPallet")
        WriteColorPallet(ar);
    else if (key == "Label")
        WriteLabel(ar);
    else if (key == "TeppouSeisan")
        WriteTeppouSeisan(ar);
    else if (key == "TeppouKounyuu")
        WriteTeppouKounyuu(ar);
    else if (key == "TeppouKounyuuMonth")
        WriteTeppouKounyuuMonth(ar);
    else if (IsIn(k, kTeppouMarkers, std::size(kTeppouMarkers)))
        WriteTeppouKey(ar, k);
    return true;
}

// The reverse of PictureIdToIndex: -1, a missing map or an index beyond the array gives NORMAL.
CString CScenwrightDoc::PictureIdText(int index) const
{
    if (index < 0 || !m_pDulMap || index >= ZoDulMap::DULMAP_MAX_IMAGES)
        return "NORMAL";
    return m_pDulMap->m_ImageId[index];
}

void CScenwrightDoc::WriteHeaderKey(CArchive& ar, const char* key)
{
    const HeaderKeyRow* row = FindHeaderKey(key);
    // A row without a format belongs to a key that is read but not written.
    if (!row->format)
        return;
    switch (row->kind) {
    // The three kinds share intMember, although the reader stores the last two through m_heiUnit
    // and m_distanceLimit. Their rows must name those members, or another value is written.
    case KEY_INT:
    case KEY_HEI_UNIT:
    case KEY_DISTANCE:
        WriteLine(ar, row->format, this->*row->intMember);
        break;
    case KEY_SWITCH:
        WriteLine(ar, row->format, this->*row->boolMember ? "YES" : "NO");
        break;
    case KEY_TEXT:
        WriteLine(ar, row->format, static_cast<const char*>(this->*row->textMember));
        break;
    case KEY_ROAD_COST:
        WriteLine(ar, row->format, m_roadCost[row->index]);
        break;
    case KEY_PICTURE:
        WriteLine(ar, row->format,
                  static_cast<const char*>(PictureIdText(m_specialPicture[row->index])));
        break;
    case KEY_MAIN_MAP:
        WriteLine(ar, row->format, static_cast<int>(m_mainMapArea.left),
                  static_cast<int>(m_mainMapArea.top), static_cast<int>(m_mainMapArea.right),
                  static_cast<int>(m_mainMapArea.bottom));
        break;
    case KEY_BGM:
        WriteLine(ar, row->format, static_cast<const char*>(m_bgm[0]),
                  static_cast<const char*>(m_bgm[1]));
        break;
    default:
        break;
    }
}

// The text goes out line by line in quotes, so that blanks, colons and commas inside stay in the
// one token per line that ReadTextBlock accepts. A blank line becomes an empty pair of quotes.
void CScenwrightDoc::WriteTextBlock(CArchive& ar, const char* keyword, const CString& text)
{
    WriteLine(ar, "%s {\r\n", keyword);
    int pos = 0;
    CString line;
    for (;;) {
        const bool end = GetNextTextLine(text, pos, line);
        if (end && line.IsEmpty())
            break;
        WriteLine(ar, "\t\"%s\"\r\n", static_cast<const char*>(line));
        if (end)
            break;
    }
    WriteLine(ar, "}\r\n");
}

void CScenwrightDoc::WriteWordAssign(CArchive& ar)
{
    WriteLine(ar, "WordAssign {\r\n");
    // The comments gathered from the section go to its top, wherever they stood between the words.
    WriteKeptText(ar, m_wordAssignComment);
    for (int i = 0; i < WORD_COUNT; ++i) {
        // An empty word gets no line, so reading the section leaves that word untouched.
        if (m_words[i].IsEmpty())
            continue;
        WriteText(ar, "\t", 1);
        // Keys of up to 20 bytes are filled to the same column: one of 7 bytes gets (20 - 7 + 3) /
        // 4 = 4 tabs.
        WriteText(ar, g_defaultWordAssign[i].key, 20);
        WriteText(ar, ":", 4);
        CString word;
        word.Format("\"%s\"", static_cast<const char*>(m_words[i]));
        WriteText(ar, word, 0);
        WriteText(ar, "\r\n", 2);
    }
    WriteLine(ar, "}\r\n");
}

void CScenwrightDoc::WriteKuniArea(CArchive& ar)
{
    WriteLine(ar, "KuniArea {\r\n");
    WriteKeptText(ar, m_kuniAreaComment);
    // Without a map no province has an id to write, and the section holds just its comments.
    for (int k = 0; m_pDulMap && k < m_kuniCount; ++k) {
        const RECT& r = m_kuniArea[k];
        // Four zeros mean that no area is set. The province gets no line, and its zoom is not
        // written either.
        if (r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0)
            continue;
        CString text;
        WriteText(ar, "\t", 1);
        WriteText(ar, m_pDulMap->m_pKuni[k].Id, 20);
        WriteText(ar, ":", 4);
        text.Format("%d,", m_kuniAreaZoom[k]);
        WriteText(ar, text, 12);
        const LONG values[3] = {r.left, r.top, r.right};
        for (LONG v : values) {
            text.Format("%d,", static_cast<int>(v));
            WriteText(ar, text, 8);
        }
        // The last value has no comma, because ReadKuniArea expects the line to end with the
        // fourth coordinate.
        text.Format("%d", static_cast<int>(r.bottom));
        WriteText(ar, text, 0);
        WriteText(ar, "\r\n", 2);
    }
    WriteLine(ar, "}\r\n");
}
