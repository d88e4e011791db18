// The castle type (ShiroType) and castle (Shiro) sections.
#include "ScenwrightDoc.h"
#include "ScenwrightFields.h"

#include "AfxArchive.h"
#include "CtrlDulMap.h"

#include <cstring>
#include <string>

using namespace Scenwright;

namespace {

// A castle picture may be one of these words instead of a picture ID. The word's position plus
// 0x8000 is stored in castlePicture, so the order must not change: WriteShiroType subtracts the
// same base to find the word again.
const char* const kCastlePictureNames[4] = {"NORMAL", "CHINA", "EUROPE", "GENDAI"};
// The position is the stored value, 0 for NO and 1 for YES.
const char* const kYesNo[2] = {"NO", "YES"};

}  // namespace

// Returns the position in m_shiroType, which is what a castle keeps in shiroType, or -1.
// ReadShiroType uses it to refuse a second type with the same ID and ReadShiro to resolve the type
// column.
int CScenwrightDoc::FindShiroType(const char* id) const
{
    for (int i = 0; i < m_shiroTypeCount; ++i)
        if (std::strcmp(m_shiroType[i].id, id) == 0)
            return i;
    return -1;
}

// Searches the finished table from the front. While castles are being loaded, ReadShiro asks
// m_loadShiroIds instead.
int CScenwrightDoc::FindShiro(const char* id) const
{
    for (int i = 0; i < m_shiroCount; ++i)
        if (std::strcmp(m_shiro[i].id, id) == 0)
            return i;
    return -1;
}

// Turns a picture field into a picture number. NORMAL gives whatever value the caller treats as
// its standard, which is PICTURE_STANDARD for most columns and -1 for the map pictures. On an
// unknown ID the target is left unchanged.
int CScenwrightDoc::ReadPicture(const char* token, short standard, short& picture) const
{
    if (std::strcmp(token, "NORMAL") == 0) {
        picture = standard;
        return 0;
    }
    const int index = PictureIdToIndex(token);
    if (index < 0)
        return LE_PICTURE_ID;
    picture = static_cast<short>(index);
    return 0;
}

// The reverse of ReadPicture and needs the same standard value for the same column. Any negative
// number also comes out as NORMAL, so the castle words, which are negative when held in a short,
// must be dealt with before this is called.
CString CScenwrightDoc::PictureText(short picture, short standard) const
{
    if (picture == standard || picture < 0)
        return "NORMAL";
    return PictureIdText(picture);
}

// The number of columns depends on the scenario version. Up to version 8 a row ends with the sea
// picture, version 9 adds seven map pictures, and from version 10 twenty offsets follow. Missing
// columns are filled in here, so the rest of the program sees one layout. This section must come
// before the castles that refer to its types.
int CScenwrightDoc::ReadShiroType(CArchive& ar)
{
    return ForEachRecord(ar, LINE_CAPACITY, &m_shiroTypeComment, [&](const char* key, const char* line, int pos, bool eof) -> int {
        if (m_shiroTypeCount >= MAX_SHIRO_TYPE)
            return 97;
        if (std::strlen(key) > static_cast<size_t>(ID_LENGTH))
            return 98;
        if (FindShiroType(key) >= 0)
            return 99;
        SHIRO_TYPE_DATA t;
        std::memset(&t, 0, sizeof t);
        std::strcpy(t.id, key);
        const int ver = m_scenarioVer;
        CLineFields f(*this, line, pos);
        if (int e = f.Next(false))
            return e;
        // The words are tried before the picture IDs. NORMAL is in both sets, and here it has to
        // become a castle word and not PICTURE_STANDARD.
        int keyword = -1;
        for (int i = 0; i < 4; ++i)
            if (f.Is(kCastlePictureNames[i]))
                keyword = i;
        // Position 1, CHINA, gives 0x8001, which a short holds as -32767.
        if (keyword >= 0)
            t.castlePicture = static_cast<short>(0x8000 + keyword);
        else if (int e = ReadPicture(f.token, PICTURE_STANDARD, t.castlePicture))
            return e;
        for (short& p : t.fieldPicture) {
            if (int e = f.Next(false))
                return e;
            if (int e = ReadPicture(f.token, PICTURE_STANDARD, p))
                return e;
        }
        // In versions up to 8 this is the last field of the row.
        if (int e = f.Next(ver <= 8))
            return e;
        if (int e = ReadPicture(f.token, PICTURE_STANDARD, t.seaPicture))
            return e;
        for (int i = 0; i < 7; ++i) {
            // Set before the version test, so that rows from older scenarios get the standard map
            // pictures, which are written as NORMAL.
            t.mapPicture[i] = -1;
            if (ver < 9)
                continue;
            // The seventh map picture ends the row in version 9 only; later versions go on with
            // the offsets.
            if (int e = f.Next(ver == 9 && i == 6))
                return e;
            if (int e = ReadPicture(f.token, -1, t.mapPicture[i]))
                return e;
        }
        if (ver >= 10) {
            for (int i = 0; i < 20; ++i) {
                int v;
                if (int e = f.Int(i == 19, v))
                    return e;
                t.offsets[i] = static_cast<short>(v);
            }
        } else {
            // Older scenarios have one set of offsets for the whole document instead of one for
            // each type. Places 0, 1, 3 and 5 take those members as they stand when the row is
            // read, so they must be loaded first, and the other places get fixed values.
            const int older[20] = {m_shiroOffsetX, m_shiroOffsetY, 0, m_shiroNameOffset, 0,
                                   m_daimyouNameOffset, 0, 0, 0, 0, 0, 0, -10, -10, 10, 10, 0, 0,
                                   20, 30};
            for (int i = 0; i < 20; ++i)
                t.offsets[i] = static_cast<short>(older[i]);
        }
        // Reached only when the whole row was accepted, so a bad row adds nothing.
        m_shiroType.push_back(t);
        ++m_shiroTypeCount;
        return 0;
    });
}

// Reads one castle per line. Provinces, lords and castle types are stored as positions in their
// tables, so those have to be loaded before this section. Which columns exist depends on the
// scenario version, and a missing column keeps its default. Each castle has a row in m_shiro and
// one in each of the description and name image tables, all at the same position.
int CScenwrightDoc::ReadShiro(CArchive& ar)
{
    // Room for a full table at once: the rows are not moved as it grows
    // (pages that no row reaches are never touched).
    m_shiro.reserve(MAX_SHIRO);
    m_shiroDescription.reserve(MAX_SHIRO);
    m_shiroNameImage.reserve(MAX_SHIRO);
    m_loadShiroIds.Reserve(MAX_SHIRO);
    return ForEachRecord(ar, BLOCK_LINE_CAPACITY, &m_shiroComment, [&](const char* key, const char* line, int pos, bool eof) -> int {
        if (m_shiroCount >= MAX_SHIRO)
            return 9;
        if (std::strlen(key) > static_cast<size_t>(ID_LENGTH))
            return 10;
        // Duplicates are looked up in the ID index kept for loading, which avoids a walk through
        // the whole table for each of the castles.
        if (m_loadShiroIds.Find(key) >= 0)
            return 11;
        SHIRO_DATA s;
        std::memset(&s, 0, sizeof s);
        std::strcpy(s.id, key);
        const int ver = m_scenarioVer;
        CLineFields f(*this, line, pos);
        if (int e = f.Next(false))
            return e;
        if (std::strlen(f.token) > 20)
            return 12;
        std::strcpy(s.name, f.token);
        if (int e = f.Next(false))
            return e;
        const int kuni = LoadedKuni(f.token);
        if (kuni < 0)
            return LE_KUNI_ID;
        s.kuni = static_cast<BYTE>(kuni);
        // Counts the castles of each province as the rows come in; the one that goes over the
        // limit stops the load.
        if (++m_shiroPerKuni[kuni] > MAX_SHIRO_PER_KUNI)
            return 45;
        int v;
        // Before version 6 the file has no maximum level, and the top of the allowed range is
        // used.
        s.maxLevel = 10;
        if (ver >= 6) {
            if (int e = f.IntIn(false, v, 0, 10, 23))
                return e;
            s.maxLevel = static_cast<signed char>(v);
        }
        if (int e = f.IntIn(false, v, 0, 10, 23))
            return e;
        s.level = static_cast<signed char>(v);
        // Brings coordinates of all versions to one unit. Versions up to 4 count in steps of 128,
        // and a map in the old form doubles the result, so a coordinate of 3 becomes 3 * 128 * 2 =
        // 768 when both apply.
        const long long scale = (m_pDulMap && m_pDulMap->m_OldForm ? 2 : 1) * (ver <= 4 ? 128 : 1);
        int xy[2];
        for (int& c : xy) {
            if (int e = f.Int(false, c))
                return e;
            // Multiplied as long long, so the product itself cannot overflow an int.
            c = static_cast<int>(static_cast<long long>(c) * scale);
        }
        s.x = xy[0];
        s.y = xy[1];
        if (int e = f.Int(false, s.maxKokudaka))
            return e;
        if (int e = f.Int(false, s.kokudaka))
            return e;
        // Listed in the order of the columns. Version 1 has only the first two; the other two then
        // stay at the zero set by memset.
        short* capped[4] = {&s.maxKeizai, &s.keizai, &s.maxKouzan, &s.kouzan};
        for (int i = 0; i < (ver >= 2 ? 4 : 2); ++i) {
            if (int e = f.Int(false, v))
                return e;
            *capped[i] = static_cast<short>(v > 32000 ? 32000 : v);
        }
        if (int e = f.Keyword(false, kYesNo, 2, v, 33))
            return e;
        s.port = static_cast<signed char>(v);
        if (int e = f.IntIn(false, v, 0, 100, 34))
            return e;
        s.kouekisen = static_cast<signed char>(v);
        if (int e = f.IntIn(false, v, 0, 200, 35))
            return e;
        s.gunsen = static_cast<short>(v);
        // Without this column, before version 8, the flag stays 0 and is written as NO.
        if (ver >= 8) {
            if (int e = f.Keyword(false, kYesNo, 2, v, 33))
                return e;
            s.seaBase = static_cast<signed char>(v);
        }
        if (int e = f.IntIn(false, v, 0, 100, 41))
            return e;
        s.minshuu = static_cast<short>(v);
        if (ver >= 4) {
            if (int e = f.Next(false))
                return e;
            // With a ShiroType section the name must be one of its IDs. Without one, the five
            // built-in names are accepted and their position is stored as the type number.
            if (m_shiroTypeCount > 0) {
                v = FindShiroType(f.token);
                if (v < 0)
                    return 101;
            } else {
                static const char* const kDefaultTypes[5] = {"NORMAL", "RYUUKYUU", "CHINA", "EUROPE",
                                                             "GENDAI"};
                v = -1;
                for (int i = 0; i < 5; ++i)
                    if (f.Is(kDefaultTypes[i]))
                        v = i;
                if (v < 0)
                    return 62;
            }
            s.shiroType = static_cast<short>(v);
        }
        // The owner ends the row up to version 6; from version 7 a description follows.
        if (int e = f.Next(ver <= 6))
            return e;
        const int owner = LoadedDaimyou(f.token);
        if (owner < 0)
            return 14;
        s.daimyou = static_cast<short>(owner);
        CString description;
        if (ver >= 7) {
            if (int e = f.Next(true, true))
                return e;
            // Line breaks are folded into the text in the file. WriteShiro folds them again with
            // AppendCollapsedNewlines.
            description = ExpandNewlines(f.token);
        }
        // The memset above left 0 here, which is a valid position, so the links need -1 to count
        // as empty.
        for (SHIRO_CONNECT& c : s.connect)
            c.shiro = -1;
        // Taken before the appends below, so it is the position of the new row in all three tables
        // as well as in the ID index.
        const int index = m_shiroCount;
        m_loadShiroIds.Insert(s.id, index);
        s.descriptionIndex = index;
        s.nameImageIndex = index;
        m_shiro.push_back(s);
        m_shiroDescription.push_back(description);
        m_shiroNameImage.emplace_back();
        // The image is drawn from the name, in white, into the slot added just before.
        MakeNameImage(m_shiroNameImage[index], s.name, RGB(255, 255, 255));
        ++m_shiroCount;
        return 0;
    });
}

// Writes the full set of columns whatever version was loaded, with the map pictures and offsets
// that ReadShiroType filled in for older scenarios.
void CScenwrightDoc::WriteShiroType(CArchive& ar)
{
    WriteSectionStart(ar, "ShiroType", m_shiroTypeComment);
    CString text;
    for (int i = 0; i < m_shiroTypeCount; ++i) {
        const SHIRO_TYPE_DATA& t = m_shiroType[i];
        WriteText(ar, "\t", 1);
        WriteText(ar, t.id, 16);
        WriteText(ar, ":", 4);
        // Undoes the 0x8000 added on reading. Going through unsigned short turns -32767 back into
        // 0x8001 and gives 1, CHINA. An ordinary picture number comes out negative, and -1 comes
        // out as 32767, so both go to PictureText.
        const int standard = static_cast<unsigned short>(t.castlePicture) - 0x8000;
        if (standard >= 0 && standard < 4)
            text.Format("%s,", kCastlePictureNames[standard]);
        else
            text.Format("%s,", static_cast<const char*>(PictureText(t.castlePicture, PICTURE_STANDARD)));
        WriteText(ar, text, 16);
        for (short p : t.fieldPicture) {
            text.Format("%s,", static_cast<const char*>(PictureText(p, PICTURE_STANDARD)));
            WriteText(ar, text, 16);
        }
        text.Format("%s,", static_cast<const char*>(PictureText(t.seaPicture, PICTURE_STANDARD)));
        WriteText(ar, text, 16);
        for (short p : t.mapPicture) {
            // The map pictures use -1 as their standard, unlike the other columns.
            text.Format("%s,", static_cast<const char*>(PictureText(p, -1)));
            WriteText(ar, text, 16);
        }
        for (int k = 0; k < 20; ++k)
            WriteNumber(ar, t.offsets[k], k < 19 ? "," : "", k < 19 ? 4 : 0);
        WriteText(ar, "\r\n", 2);
    }
    WriteLine(ar, "}\r\n");
}

// Writes all the columns in the order ReadShiro takes them, including those that older versions
// lack. Positions are turned back into IDs.
void CScenwrightDoc::WriteShiro(CArchive& ar)
{
    WriteSectionStart(ar, "Shiro", m_shiroComment);
    // Coordinates are scaled up on loading and divided again here, so both sides must agree on the
    // unit.
    const int divisor = CoordinateDivisor();
    std::string text;
    auto number = [&](int value, int width) { WriteNumber(ar, value, ",", width); };
    auto field = [&](const char* value, int width) {
        text.assign(value).append(",");
        WriteText(ar, text, width);
    };
    for (int i = 0; i < m_shiroCount; ++i) {
        const SHIRO_DATA& s = m_shiro[i];
        WriteText(ar, "\t", 1);
        WriteText(ar, s.id, 24);
        WriteText(ar, ":", 4);
        text.assign("\"").append(s.name).append("\",");
        WriteText(ar, text, 16);
        // A position outside the table gives an empty field. The comma is still written, so the
        // columns after it keep their places.
        field(m_pDulMap && s.kuni < m_kuniCount ? m_pDulMap->m_pKuni[s.kuni].Id : "", 16);
        number(s.maxLevel, 8);
        number(s.level, 8);
        number(s.x / divisor, 8);
        number(s.y / divisor, 8);
        number(s.maxKokudaka, 8);
        number(s.kokudaka, 8);
        number(s.maxKeizai, 8);
        number(s.keizai, 8);
        number(s.maxKouzan, 8);
        number(s.kouzan, 8);
        WriteText(ar, s.port ? "YES," : "NO,", 8);
        number(s.kouekisen, 8);
        number(s.gunsen, 8);
        WriteText(ar, s.seaBase ? "YES," : "NO,", 8);
        number(s.minshuu, 8);
        field(s.shiroType >= 0 && s.shiroType < m_shiroTypeCount ? m_shiroType[s.shiroType].id : "", 12);
        field(s.daimyou >= 0 && s.daimyou < m_daimyouCount ? m_daimyou[s.daimyou].id : "", 24);
        const int di = s.descriptionIndex;
        // The quotes are written even when there is no description, so the row keeps its last
        // field.
        text.assign("\"");
        if (di >= 0 && di < static_cast<int>(m_shiroDescription.size()))
            AppendCollapsedNewlines(text, m_shiroDescription[di]);
        text.append("\"");
        WriteText(ar, text, 0);
        WriteText(ar, "\r\n", 2);
    }
    WriteLine(ar, "}\r\n");
}
