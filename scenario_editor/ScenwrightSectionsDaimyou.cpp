// The clan (Daimyou) and initial diplomacy (Doumei) sections.
#include "ScenwrightDoc.h"
#include "ScenwrightFields.h"

#include "AfxArchive.h"
#include "Cp932.h"

#include <cstring>
#include <string>

namespace Scenwright {

// Loads and saves the clans and the initial relations between them, and converts line breaks
// between the text in memory and the \n notation in the file. ReadDaimyou registers each finished
// clan in m_loadDaimyouIds, and ReadDoumei turns ids into clan indices through it, so the clans
// must be read first. FindDaimyou scans the clan table itself instead. The writers go back from
// index to id, and put out the comments that reading kept for the section. The name tables serve
// both directions: a position in them is the stored value.
const char* const g_daimyouKindNames[3] = {"NORMAL", "AINU", "RYUUKYUU"};
const char* const g_daimyouBehaviourNames[3] = {"NORMAL", "STATIC", "NOATTACK"};
const char* const g_doumeiNames[5] = {"FUSEN", "JUUZOKU", "SHINJUU", "SHUKUTEKI", "NOTHING"};

CString ExpandNewlines(const char* text)
{
    // Without a backslash the text stays as it is.
    if (!std::strchr(text, '\\'))
        return text;
    std::string out;
    for (const char* p = text; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        // The second byte of a CP932 character can be 0x5C, the code of a backslash. Copying the
        // pair whole keeps such a character followed by n from turning into a line break. The p[1]
        // test stops a lead byte at the very end from stepping over the terminator.
        if (IsCp932LeadByte(c) && p[1]) {
            out += *p++;
            out += *p;
        } else if (c == '\\' && p[1] == 'n') {
            out += "\r\n";
            ++p;
        } else {
            out += *p;
        }
    }
    return out.c_str();
}

void AppendCollapsedNewlines(std::string& out, const char* text)
{
    // No lead byte test is needed, since a CP932 second byte is never CR or LF. A CR LF pair and a
    // bare LF both become \n, while a CR on its own is copied, so a bare LF comes back from
    // ExpandNewlines as CR LF.
    for (const char* p = text; *p;) {
        const size_t run = std::strcspn(p, "\r\n");
        out.append(p, run);
        p += run;
        if (p[0] == '\r' && p[1] == '\n') {
            out += "\\n";
            p += 2;
        } else if (*p == '\n') {
            out += "\\n";
            ++p;
        } else if (*p) {
            out += *p++;
        }
    }
}

CString CollapseNewlines(const char* text)
{
    std::string out;
    AppendCollapsedNewlines(out, text);
    return out.c_str();
}

}  // namespace Scenwright

using namespace Scenwright;

int CScenwrightDoc::FindDaimyou(const char* id) const
{
    for (int i = 0; i < m_daimyouCount; ++i)
        if (std::strcmp(m_daimyou[i].id, id) == 0)
            return i;
    return -1;
}

int CScenwrightDoc::LoadedDaimyou(const char* id) const
{
    return m_loadDaimyouIds.Find(id);
}

int CScenwrightDoc::ReadDaimyou(CArchive& ar)
{
    return ForEachRecord(ar, BLOCK_LINE_CAPACITY, &m_daimyouComment, [&](const char* key, const char* line, int pos, bool eof) -> int {
        if (m_daimyouCount >= MAX_DAIMYOU)
            return 3;
        if (std::strlen(key) > static_cast<size_t>(ID_LENGTH))
            return 7;
        if (LoadedDaimyou(key) >= 0)
            return 8;
        DAIMYOU_DATA d;
        std::memset(&d, 0, sizeof d);
        // strcpy has no bound of its own and relies on the length check above, as the copy of the
        // name does on its limit of 20 bytes, not characters.
        std::strcpy(d.id, key);
        CLineFields f(*this, line, pos);
        const int ver = m_scenarioVer;
        if (int e = f.Next(false))
            return e;
        if (std::strlen(f.token) > 20)
            return 5;
        std::strcpy(d.name, f.token);
        int v;
        if (int e = f.Keyword(false, g_daimyouKindNames, 3, v, 6))
            return e;
        d.kind = static_cast<signed char>(v);
        if (int e = f.Int(false, v))
            return e;
        d.navigation = static_cast<short>(v);
        if (ver >= 2) {
            if (int e = f.IntIn(false, v, 0, 500, 46))
                return e;
            d.mining = static_cast<short>(v);
        }
        // The first argument is true when this is the last field of the line in that version. In
        // version 4 the funds are followed by gunCollection, which ends the line; from version 5
        // on shipBuilding comes after it.
        if (int e = f.Int(ver < 3, d.funds))
            return e;
        // This value stays for versions whose lines lack the field, as does the 3 for shipBuilding
        // below.
        d.gunCollection = 10;
        if (ver >= 3) {
            if (int e = f.IntIn(ver < 5, v, 0, 100, 58))
                return e;
            d.gunCollection = static_cast<signed char>(v);
        }
        d.shipBuilding = 3;
        if (ver >= 5) {
            if (int e = f.IntIn(ver < 7, v, 0, 10, 77))
                return e;
            d.shipBuilding = static_cast<signed char>(v);
        }
        if (ver >= 10) {
            // The flag is stored inverted: YES is index 0 and leaves notPlayable at 0, NO sets it
            // to 1.
            static const char* const yesNo[2] = {"YES", "NO"};
            if (int e = f.Keyword(false, yesNo, 2, v, LE_SYNTAX))
                return e;
            d.notPlayable = static_cast<signed char>(v);
            if (int e = f.Keyword(false, g_daimyouBehaviourNames, 3, v, LE_SYNTAX))
                return e;
            d.behaviour = static_cast<signed char>(v);
        }
        CString description;
        if (ver >= 7) {
            if (int e = f.Next(true, true))
                return e;
            description = ExpandNewlines(f.token);
        }
        // The record is registered only after every field has parsed, so a refused line adds
        // nothing. The clan, its description and its name image share this index, so the three
        // vectors must grow together, and the image element must exist before MakeNameImage gets
        // it.
        const int index = m_daimyouCount;
        d.descriptionIndex = index;
        d.nameImageIndex = index;
        m_loadDaimyouIds.Insert(d.id, index);
        m_daimyou.push_back(d);
        m_daimyouDescription.push_back(description);
        m_daimyouNameImage.emplace_back();
        MakeNameImage(m_daimyouNameImage[index], d.name, RGB(180, 220, 200));
        ++m_daimyouCount;
        return 0;
    });
}

int CScenwrightDoc::ReadDoumei(CArchive& ar)
{
    return ForEachRecord(ar, LINE_CAPACITY, &m_doumeiComment, [&](const char* key, const char* line, int pos, bool eof) -> int {
        if (m_doumeiCount >= MAX_DOUMEI)
            return 19;
        DOUMEI_DATA d;
        const int first = LoadedDaimyou(key);
        if (first < 0)
            return 14;
        d.daimyou1 = static_cast<short>(first);
        CLineFields f(*this, line, pos);
        int v;
        if (int e = f.Keyword(false, g_doumeiNames, 5, v, 20))
            return e;
        d.relation = static_cast<short>(v);
        if (int e = f.Next(true))
            return e;
        // D_ALL names no single clan and is stored as -1, which WriteDoumei turns back into D_ALL.
        // A repeated pair is not looked for; each line adds its own entry.
        if (f.Is("D_ALL")) {
            d.daimyou2 = -1;
        } else {
            const int second = LoadedDaimyou(f.token);
            if (second < 0)
                return 14;
            d.daimyou2 = static_cast<short>(second);
        }
        m_doumei.push_back(d);
        ++m_doumeiCount;
        return 0;
    });
}

void CScenwrightDoc::WriteSectionStart(CArchive& ar, const char* keyword, const CString& comments)
{
    // Opens the section only. The caller writes the records and then the closing brace.
    WriteLine(ar, "%s {\r\n", keyword);
    WriteKeptText(ar, comments);
}

void CScenwrightDoc::WriteDaimyou(CArchive& ar)
{
    WriteSectionStart(ar, "Daimyou", m_daimyouComment);
    CString text;
    for (int i = 0; i < m_daimyouCount; ++i) {
        const DAIMYOU_DATA& d = m_daimyou[i];
        WriteText(ar, "\t", 1);
        WriteText(ar, d.id, 20);
        WriteText(ar, ":", 4);
        text.Format("\"%s\",", d.name);
        WriteText(ar, text, 16);
        // A kind outside the table is written as NORMAL; behaviour below is treated the same way.
        text.Format("%s,", g_daimyouKindNames[d.kind >= 0 && d.kind < 3 ? d.kind : 0]);
        WriteText(ar, text, 12);
        text.Format("%d,", d.navigation);
        WriteText(ar, text, 12);
        text.Format("%d,", d.mining);
        WriteText(ar, text, 16);
        text.Format("%d,", d.funds);
        WriteText(ar, text, 24);
        text.Format("%d,", d.gunCollection);
        WriteText(ar, text, 20);
        text.Format("%d,", d.shipBuilding);
        WriteText(ar, text, 16);
        // From here to the description the fields follow the layout read for version 10 and later,
        // whatever version was loaded.
        WriteText(ar, d.notPlayable ? "NO," : "YES,", 8);
        text.Format("%s,", g_daimyouBehaviourNames[d.behaviour >= 0 && d.behaviour < 3 ? d.behaviour : 0]);
        WriteText(ar, text, 12);
        const int di = d.descriptionIndex;
        const CString description =
            di >= 0 && di < static_cast<int>(m_daimyouDescription.size()) ? m_daimyouDescription[di] : CString();
        // Line breaks are collapsed because a record has to stay on one line. The cast hands
        // Format the plain pointer that %s expects.
        text.Format("\"%s\"", static_cast<const char*>(CollapseNewlines(description)));
        WriteText(ar, text, 0);
        WriteText(ar, "\r\n", 2);
    }
    WriteLine(ar, "}\r\n");
}

void CScenwrightDoc::WriteDoumei(CArchive& ar)
{
    WriteSectionStart(ar, "Doumei", m_doumeiComment);
    CString text;
    for (int i = 0; i < m_doumeiCount; ++i) {
        const DOUMEI_DATA& d = m_doumei[i];
        // An index outside the clan table, -1 included, gives D_ALL.
        auto id = [&](int clan) { return clan >= 0 && clan < m_daimyouCount ? m_daimyou[clan].id : "D_ALL"; };
        WriteText(ar, "\t", 1);
        text.Format("%s,", id(d.daimyou1));
        WriteText(ar, text, 24);
        text.Format("%s,", g_doumeiNames[d.relation >= 0 && d.relation < 5 ? d.relation : 0]);
        WriteText(ar, text, 12);
        WriteText(ar, id(d.daimyou2), 0);
        WriteText(ar, "\r\n", 2);
    }
    WriteLine(ar, "}\r\n");
}
