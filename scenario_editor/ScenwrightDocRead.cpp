// Reading a scenario file: the dispatch of every line by its first word,
// the header keys, the text blocks, the word section, the province display
// areas.
#include "ScenwrightDoc.h"
#include "ScenwrightFields.h"
#include "ScenwrightKeys.h"

#include "AfxArchive.h"
#include "CtrlDulMap.h"
#include "WordAssign.h"

#include <cstring>
#include <memory>

using namespace Scenwright;

namespace {

// One slash is enough to make a comment line. An empty line is not one: the loop stops at the
// terminator and the test fails.
bool IsCommentLine(const char* line)
{
    while (*line == ' ' || *line == '\t')
        ++line;
    return *line == '/';
}

// One row describes one braced section for DispatchLine, which tests the fields in a fixed order:
// repetition, map, brace, then the reader.
struct SectionRow {
    const char* key;
    bool CScenwrightDoc::*seen;   // nullptr: may come twice
    // The error code returned when the flag behind seen is already set; rows without a flag hold 0
    // and it is not looked at.
    int twice;
    bool needsMap;                // refused (63) before a MapFile line
    int (CScenwrightDoc::*reader)(CArchive&);
    // When false, DispatchLine adds nothing to the section-order text after the reader has run.
    bool marker;
};

}  // namespace

// Builds a line such as "&#Shiro#&", which WriteMarker later recognises by its first and last two
// characters. A repeated marker does no harm to the written file, since WriteMarker writes a key
// at its first marker.
void CScenwrightDoc::AppendMarker(const char* key)
{
    m_sectionOrder += "&#";
    m_sectionOrder += key;
    m_sectionOrder += "#&\n";
}

void CScenwrightDoc::AppendKeptLine(const char* line)
{
    m_sectionOrder += line;
    m_sectionOrder += '\n';
}

// Handles one line that stands outside a section and returns 0 or an LE_ code. A section's reader
// takes the lines up to its closing brace from the same archive, so the caller's next line is the
// one after the section.
int CScenwrightDoc::DispatchLine(CArchive& ar, const char* line, bool eof)
{
    char key[TOKEN_CAPACITY];
    char value[TOKEN_CAPACITY];
    int pos = 0;
    // GetToken answers 1 when the token was the last thing on the line. A key that needs a value
    // is therefore refused with LE_SYNTAX when ended is true.
    const bool ended = GetToken(line, pos, key, TOKEN_CAPACITY, false) == 1;
    // The game takes MainMapMinimumWidth as a second name of MapMinWidth:
    // read as that key, so that the file is written with the value the game
    // read (kept as an unknown line, it was followed by the default's line).
    if (std::strcmp(key, "MainMapMinimumWidth") == 0)
        std::strcpy(key, "MapMinWidth");

    // Both flags are set although neither key was read, so a later MapFile or ScenarioVer line
    // would count as a second one.
    if (std::strcmp(key, "Cipher") == 0) {
        m_seenMapFile = m_seenVersion = true;
        return LE_ENCIPHERED;
    }
    if (std::strcmp(key, "MapFile") == 0) {
        if (m_seenMapFile)
            return LE_MAPFILE_TWICE;
        // Set before the value is looked at, so even a malformed MapFile line counts as the one
        // allowed.
        m_seenMapFile = true;
        if (ended)
            return LE_SYNTAX;
        GetToken(line, pos, value, TOKEN_CAPACITY, false);
        int code;
        // The length is tested before the name is stored: a name over the limit leaves
        // m_mapFileName as it was and loads no map.
        if (std::strlen(value) > static_cast<size_t>(MAP_FILE_NAME_MAX)) {
            code = LE_MAP_NAME_TOO_LONG;
        } else {
            m_mapFileName = value;
            // Folder and name are joined with nothing between them, so m_scenarioFolder has to
            // bring its own separator.
            code = LoadMapFile((m_scenarioFolder + value).c_str());
        }
        // The marker goes in whether or not the map loaded, and the load's code is passed on.
        AppendMarker(key);
        return code;
    }
    if (std::strcmp(key, "ScenarioVer") == 0) {
        if (m_seenVersion)
            return LE_VERSION_TWICE;
        // Distance limits, the main map area and the province areas are scaled by the version
        // known when their line is read. A ScenarioVer line that follows them does not scale them
        // again.
        m_seenVersion = true;
        if (ended)
            return LE_SYNTAX;
        GetToken(line, pos, value, TOKEN_CAPACITY, false);
        if (ParseStrictInt(value, m_scenarioVer))
            return LE_NUMBER;
        AppendMarker(key);
        return 0;
    }
    if (std::strcmp(key, "TeppouSoubiRitsu") == 0 || std::strcmp(key, "TeppouKouka") == 0 ||
        std::strcmp(key, "TeppouCost") == 0) {
        if (ended)
            return LE_SYNTAX;
        // A line that fails leaves no marker, unlike the header keys below, which get theirs
        // together with the error code.
        if (int e = ReadTeppouKey(key, line, pos))
            return e;
        AppendMarker(key);
        return 0;
    }
    if (IsHeaderKey(key)) {
        if (ended)
            return LE_SYNTAX;
        // A second BGM line replaces the names but keeps the first marker's place, so it adds no
        // further marker.
        const bool bgmKept = std::strcmp(key, "BGM") == 0 && m_sectionOrder.Find("&#BGM#&") >= 0;
        const int code = ReadHeaderKey(key, line, pos, ended);
        if (!bgmKept)
            AppendMarker(key);
        return code;
    }
    if (std::strcmp(key, "Ending") == 0) {
        if (ended)
            return LE_SYNTAX;
        // The one token decides the form: a lone "{" opens a block, and other text is itself the
        // ending.
        const bool braceEnded = GetToken(line, pos, value, TOKEN_CAPACITY, false) == 1;
        int code = 0;
        if (std::strcmp(value, "{") == 0) {
            // The game reads what follows the "{" on its line as the block's
            // first line: refused rather than read otherwise.
            if (!braceEnded)
                return LE_SYNTAX;
            code = ReadEnding(ar);
        } else {
            // The one-line form, as the game reads it.
            m_endingText = "%Player%";
            // The value "won" gives "%Player%won" and a line end, the shape the block form leaves,
            // so WriteTextBlock can write both forms as a block.
            m_endingText += value;
            m_endingText += "\r\n";
        }
        AppendMarker(key);
        return code;
    }

    // Names are compared whole, so "Shiro" does not catch "ShiroType" and the order of the rows
    // has no effect. A section whose text is to be saved also needs a place in WriteMarker.
    static const SectionRow kSections[] = {
        {"Opening", nullptr, 0, false, &CScenwrightDoc::ReadOpening, true},
        {"KuniArea", &CScenwrightDoc::m_seenKuniArea, LE_KUNIAREA_TWICE, true,
         &CScenwrightDoc::ReadKuniArea, true},
        {"Event", nullptr, 0, false, &CScenwrightDoc::ReadEvent, true},
        {"EventDetail", nullptr, 0, false, &CScenwrightDoc::ReadEventDetail, true},
        {"ConditionalEvent", nullptr, 0, false, &CScenwrightDoc::ReadConditionalEvent, true},
        {"Daimyou", &CScenwrightDoc::m_seenDaimyou, LE_DAIMYOU_TWICE, true,
         &CScenwrightDoc::ReadDaimyou, true},
        {"ShiroType", &CScenwrightDoc::m_seenShiroType, LE_SHIRO_TYPE_TWICE, false,
         &CScenwrightDoc::ReadShiroType, true},
        {"Shiro", &CScenwrightDoc::m_seenShiro, LE_SHIRO_TWICE, false, &CScenwrightDoc::ReadShiro, true},
        {"ShiroConnect", &CScenwrightDoc::m_seenConnect, LE_CONNECT_TWICE, false,
         &CScenwrightDoc::ReadShiroConnect, true},
        {"Bushou", &CScenwrightDoc::m_seenBushou, LE_BUSHOU_TWICE, false, &CScenwrightDoc::ReadBushou,
         true},
        {"Doumei", &CScenwrightDoc::m_seenDoumei, LE_DOUMEI_TWICE, false,
         &CScenwrightDoc::ReadDoumei, true},
        {"SnowKakuritsu", nullptr, 0, false, &CScenwrightDoc::ReadSnowKakuritsu, false},
        {"RainKakuritsu", nullptr, 0, false, &CScenwrightDoc::ReadRainKakuritsu, false},
        {"ColorPallet", nullptr, 0, false, &CScenwrightDoc::ReadColorPallet, true},
        {"Label", nullptr, 0, false, &CScenwrightDoc::ReadLabel, true},
        {"WordAssign", nullptr, 0, false, &CScenwrightDoc::ReadWordAssign, true},
        {"TeppouSeisan", nullptr, 0, false, &CScenwrightDoc::ReadTeppouSeisan, true},
        {"TeppouKounyuu", nullptr, 0, false, &CScenwrightDoc::ReadTeppouKounyuu, true},
        {"TeppouKounyuuMonth", nullptr, 0, false, &CScenwrightDoc::ReadTeppouKounyuuMonth, true},
        {"Trading", nullptr, 0, false, &CScenwrightDoc::ReadTrading, false},
        {"TradingMonth", nullptr, 0, false, &CScenwrightDoc::ReadTradingMonth, false},
        {"TradingPartner", nullptr, 0, false, &CScenwrightDoc::ReadTradingPartner, true},
        {"TradingKuni", nullptr, 0, false, &CScenwrightDoc::ReadTradingKuni, true},
        {"TradingPort", nullptr, 0, false, &CScenwrightDoc::ReadTradingPort, true},
    };
    for (const SectionRow& row : kSections) {
        if (std::strcmp(key, row.key) != 0)
            continue;
        if (row.seen) {
            // Repetition is answered before the missing map, so a second Daimyou section gives its
            // own code even with no MapFile line read.
            if (this->*row.seen)
                return row.twice;
            // Set before the section is read, so a section that fails still blocks a second one.
            this->*row.seen = true;
        }
        // The flag says that a MapFile line was met, not that its map loaded; readers that use
        // m_pDulMap still have to test it.
        if (row.needsMap && !m_seenMapFile)
            return LE_NO_MAP_BEFORE;
        if (ended)
            return LE_SYNTAX;
        // Text after the "{" is read by the game as the section's first
        // line, and would be lost here: refused.
        if (GetToken(line, pos, value, TOKEN_CAPACITY, false) != 1 || std::strcmp(value, "{") != 0)
            return LE_SYNTAX;
        // The reader starts on the line after the brace. Its code is returned after the marker is
        // added, so a section that failed keeps its place too.
        const int code = (this->*row.reader)(ar);
        if (row.marker)
            AppendMarker(key);
        return code;
    }
    (void)eof;
    // A line whose key matched nothing is no error: it is kept whole, at its place among the
    // markers, and StoreTo writes it back there.
    AppendKeptLine(line);
    return 0;
}

// ---------------------------------------------------------------------------
// Header keys

int CScenwrightDoc::PictureIdToIndex(const char* id) const
{
    // With no map loaded no id can be found, so a picture key then accepts nothing but NORMAL.
    if (!m_pDulMap)
        return -1;
    // Bounded by the map's count and by the array's size, so a count above DULMAP_MAX_IMAGES
    // cannot run past m_ImageId. The first match wins.
    for (int i = 0; i < m_pDulMap->m_ImageCount && i < ZoDulMap::DULMAP_MAX_IMAGES; ++i)
        if (std::strcmp(m_pDulMap->m_ImageId[i], id) == 0)
            return i;
    return -1;
}

// Compares against the map's present ids on every call, while LoadedKuni answers from an index
// built once.
int CScenwrightDoc::FindKuni(const char* id) const
{
    for (int i = 0; m_pDulMap && i < m_kuniCount; ++i)
        if (std::strcmp(m_pDulMap->m_pKuni[i].Id, id) == 0)
            return i;
    return -1;
}

// The first call builds an index from id to province number, and later calls use it as long as
// m_loadKuniIndexed is true. Code that changes the ids or m_kuniCount has to clear that flag, or
// old numbers are returned.
int CScenwrightDoc::LoadedKuni(const char* id)
{
    if (!m_pDulMap)
        return -1;
    if (!m_loadKuniIndexed) {
        // Emptied before filling, so ids of an earlier map do not stay in the index.
        m_loadKuniIds.Clear();
        for (int i = 0; i < m_kuniCount; ++i)
            m_loadKuniIds.Insert(m_pDulMap->m_pKuni[i].Id, i);
        m_loadKuniIndexed = true;
    }
    return m_loadKuniIds.Find(id);
}

// The key must be one that IsHeaderKey accepts, because the row found for it is used without a
// null test. On entry pos stands behind the key, and DispatchLine has made sure that something
// follows.
int CScenwrightDoc::ReadHeaderKey(const char* key, const char* line, int& pos, bool ended)
{
    char value[TOKEN_CAPACITY];
    // Each call overwrites value, so it has to be used or copied before the next one. The result
    // is true when the token ended the line.
    auto next = [&]() { return GetToken(line, pos, value, TOKEN_CAPACITY, false) == 1; };
    // count integers; all but the last must not end the line, the last must.
    auto readInts = [&](int* out, int count) -> int {
        for (int i = 0; i < count; ++i) {
            const bool last = next();
            // Refuses both too few and too many values. With count 4, "1,2,3" fails at the third
            // value, which ends the line too early, and "1,2,3,4,5" fails at the fourth, which
            // does not end it.
            if (last != (i == count - 1))
                return LE_SYNTAX;
            if (ParseStrictInt(value, out[i]))
                return LE_NUMBER;
        }
        return 0;
    };

    const HeaderKeyRow* row = FindHeaderKey(key);
    switch (row->kind) {
    case KEY_INT: {
        next();
        int v;
        if (ParseStrictInt(value, v))
            return LE_NUMBER;
        // The number is parsed into a local first, so a refused one leaves the member as it was.
        this->*row->intMember = v;
        return 0;
    }
    case KEY_HEI_UNIT: {
        next();
        int v;
        if (ParseStrictInt(value, v))
            return LE_NUMBER;
        if (v != 1 && v != 10)
            return LE_HEI_UNIT;
        m_heiUnit = v;
        return 0;
    }
    case KEY_DISTANCE: {
        next();
        int v;
        if (ParseStrictInt(value, v))
            return LE_NUMBER;
        // Wider than int because the doubling can overflow: 2,000,000,000 becomes 4,000,000,000
        // and is then refused. The range holds after doubling, so a version 4 file may give at
        // most 50,000,000.
        long long limit = v;
        if (m_scenarioVer <= 4)
            limit *= 2;
        // The game refuses a limit below 1 or above 100,000,000.
        if (limit < 1 || limit > 100000000)
            return LE_DISTANCE_LIMIT;
        m_distanceLimit = static_cast<int>(limit);
        return 0;
    }
    case KEY_SWITCH:
    case KEY_DROPPED_SWITCH: {
        next();
        bool v;
        if (std::strcmp(value, "YES") == 0)
            v = true;
        else if (std::strcmp(value, "NO") == 0)
            v = false;
        else
            return LE_SYNTAX;
        // A dropped switch must still say YES or NO, but its value is stored nowhere.
        if (row->kind == KEY_SWITCH)
            this->*row->boolMember = v;
        return 0;
    }
    case KEY_TEXT:
        next();
        this->*row->textMember = value;
        return 0;
    case KEY_ROAD_COST: {
        next();
        double v;
        // As the game reads it: the real cut toward zero.
        if (ParseStrictReal(value, v) || !(v > -2147483649.0 && v < 2147483648.0))
            return LE_NUMBER;
        // The test above leaves numbers whose whole part fits an int, so the cast is defined: 2.9
        // gives 2 and -2.9 gives -2. Being a negated range, it refuses a NaN as well.
        m_roadCost[row->index] = static_cast<int>(v);
        return 0;
    }
    case KEY_PICTURE: {
        next();
        // -1 stands for NORMAL, and PictureIdText turns it back into that word. An unknown id
        // returns before anything is stored.
        int index = -1;
        if (std::strcmp(value, "NORMAL") != 0) {
            index = PictureIdToIndex(value);
            if (index < 0)
                return LE_PICTURE_ID;
        }
        m_specialPicture[row->index] = index;
        return 0;
    }
    case KEY_MAIN_MAP: {
        int v[4];
        if (int e = readInts(v, 4))
            return e;
        // Coordinates of files below version 5 on an old-form map are doubled: 10, 20, 300, 200
        // becomes 20, 40, 600, 400. The map and the version must have been read by now, or the
        // factor is 1 for want of a map.
        const int f = m_pDulMap && m_pDulMap->m_OldForm && m_scenarioVer < 5 ? 2 : 1;
        m_mainMapArea = RECT{v[0] * f, v[1] * f, v[2] * f, v[3] * f};
        return 0;
    }
    // WriteHeaderKey has no case for this kind or for KEY_NAME_OFFSET, so neither is written back
    // under its own key.
    case KEY_SHIRO_OFFSET: {
        int v[2];
        if (int e = readInts(v, 2))
            return e;
        m_shiroOffsetX = v[0];
        m_shiroOffsetY = v[1];
        return 0;
    }
    case KEY_NAME_OFFSET: {
        int v;
        if (int e = readInts(&v, 1))
            return e;
        this->*row->intMember = v;
        return 0;
    }
    case KEY_BGM:
        // Both are emptied first, so a line with one name does not keep the second name of an
        // earlier BGM line.
        m_bgm[0].Empty();
        m_bgm[1].Empty();
        ended = next();
        m_bgm[0] = value;
        if (!ended) {
            next();
            m_bgm[1] = value;
        }
        return 0;
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Text blocks and words

// The block replaces the text an earlier block of the same name gave, as
// the game reads a file naming it twice.
int CScenwrightDoc::ReadTextBlock(CArchive& ar, CString& text)
{
    // Lines gathered before an error stay in the text, as it is filled in place.
    text.Empty();
    std::unique_ptr<char[]> line(new char[BLOCK_LINE_CAPACITY]);
    std::unique_ptr<char[]> token(new char[BLOCK_TOKEN_CAPACITY]);
    for (;;) {
        // The end of the file is reported together with the last line, so that line is handled
        // before eof is acted on. A "}" with no line feed after it still closes the block.
        const bool eof = ReadLogicalLine(ar, line.get(), BLOCK_LINE_CAPACITY);
        if (IsCommentLine(line.get())) {
            // A comment on the file's last line ends the block without a brace, whereas a text
            // line there is refused below. Comments inside text blocks are not kept.
            if (eof)
                return 0;
            continue;
        }
        int pos = 0;
        const bool ended = GetToken(line.get(), pos, token.get(), BLOCK_TOKEN_CAPACITY, true) == 1;
        if (std::strcmp(token.get(), "}") == 0)
            return 0;
        // One line of text is one token, so anything left behind it on the line is refused.
        if (!ended)
            return LE_SYNTAX;
        // The line end added here is what GetNextTextLine splits at when the block is written.
        text += token.get();
        text += "\r\n";
        if (eof)
            return LE_SYNTAX;
    }
}

int CScenwrightDoc::ReadOpening(CArchive& ar)
{
    return ReadTextBlock(ar, m_openingText);
}

int CScenwrightDoc::ReadEnding(CArchive& ar)
{
    return ReadTextBlock(ar, m_endingText);
}

// Moves to the next line that matters and answers LINE_DATA, LINE_SECTION_END or an error code. On
// LINE_DATA, key holds the first token, pos stands behind it, and ended and eof describe that
// line. The key buffer must hold TOKEN_CAPACITY bytes.
int Scenwright::NextSectionLine(CScenwrightDoc& doc, CArchive& ar, char* line, int capacity,
                           CString* comments, char* key, int& pos, bool& ended, bool& eof, bool inBlock)
{
    for (;;) {
        eof = doc.ReadLogicalLine(ar, line, capacity);
        if (IsCommentLine(line)) {
            // With a null pointer the comments are dropped. Otherwise they are appended, so a
            // section that comes twice gathers the comments of both.
            if (comments) {
                *comments += line;
                *comments += "\r\n";
            }
            if (eof)
                return inBlock ? static_cast<int>(LE_SYNTAX) : static_cast<int>(LINE_SECTION_END);
            continue;
        }
        pos = 0;
        ended = doc.GetToken(line, pos, key, TOKEN_CAPACITY, false) == 1;
        // A blank line is skipped, but an empty key with more text behind it goes on as data.
        if (key[0] == '\0' && ended) {
            if (eof)
                return LE_SYNTAX;
            continue;
        }
        if (std::strcmp(key, "}") == 0)
            return LINE_SECTION_END;
        return LINE_DATA;
    }
}

// Calls record for each data line until the closing brace. The callback gets a copy of pos and
// moves it as it reads. A nonzero result stops the section at once, and what earlier records
// stored stays.
int CScenwrightDoc::ForEachRecord(
    CArchive& ar, int capacity, CString* comments,
    const std::function<int(const char* key, const char* line, int pos, bool eof)>& record)
{
    std::unique_ptr<char[]> line(new char[static_cast<size_t>(capacity)]);
    char key[TOKEN_CAPACITY];
    for (;;) {
        int pos;
        bool ended, eof;
        const int r = NextSectionLine(*this, ar, line.get(), capacity, comments, key, pos, ended, eof);
        if (r == LINE_SECTION_END)
            return 0;
        if (r != LINE_DATA)
            return r;
        if (ended)
            return LE_SYNTAX;
        if (int e = record(key, line.get(), pos, eof))
            return e;
        // A data line that is also the file's last means the brace never came. The record has been
        // stored by then.
        if (eof)
            return LE_SYNTAX;
    }
}

int CScenwrightDoc::ReadWordAssign(CArchive& ar)
{
    char word[TOKEN_CAPACITY];
    return ForEachRecord(ar, LINE_CAPACITY, &m_wordAssignComment, [&](const char* key, const char* line, int pos, bool eof) -> int {
        // The slot is shared by g_defaultWordAssign and m_words. Words the section does not name
        // keep their present value.
        int slot = -1;
        for (int i = 0; i < WORD_COUNT; ++i)
            if (std::strcmp(key, g_defaultWordAssign[i].key) == 0)
                slot = i;
        if (slot < 0)
            return LE_WORD_KEY;
        if (GetToken(line, pos, word, TOKEN_CAPACITY, false) != 1)
            return LE_SYNTAX;
        m_words[slot] = word;
        return 0;
    });
}

// ---------------------------------------------------------------------------
// Province display areas

int CScenwrightDoc::ReadKuniArea(CArchive& ar)
{
    char value[TOKEN_CAPACITY];
    return ForEachRecord(ar, LINE_CAPACITY, &m_kuniAreaComment, [&](const char* key, const char* line, int pos, bool eof) -> int {
        // The result is also below 0 when there is no map, so the code further down can use
        // m_pDulMap without testing it.
        const int kuni = LoadedKuni(key);
        if (kuni < 0)
            return LE_KUNI_ID;
        if (GetToken(line, pos, value, TOKEN_CAPACITY, false) == 1)
            return LE_SYNTAX;
        if (ParseStrictInt(value, m_kuniAreaZoom[kuni]))
            return LE_NUMBER;
        const int f = m_pDulMap->m_OldForm && m_scenarioVer < 5 ? 2 : 1;
        LONG* coords[4] = {&m_kuniArea[kuni].left, &m_kuniArea[kuni].top,
                           &m_kuniArea[kuni].right, &m_kuniArea[kuni].bottom};
        // The zoom is kept as given and only the coordinates are scaled. With a factor of 2, the
        // values 3, 10, 20, 30, 40 give zoom 3 and the area 20, 40, 60, 80.
        for (int i = 0; i < 4; ++i) {
            const bool last = GetToken(line, pos, value, TOKEN_CAPACITY, false) == 1;
            if (last != (i == 3))
                return LE_SYNTAX;
            int v;
            if (ParseStrictInt(value, v))
                return LE_NUMBER;
            *coords[i] = v * f;
        }
        return 0;
    });
}

