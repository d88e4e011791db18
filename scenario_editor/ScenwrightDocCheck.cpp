// The check before a save replaces the author's file: the new bytes are
// read back with the editor's own reader; the tables must come back with
// their rows and IDs, and the document read back must write the same bytes
// again. A difference is named by its table, row and field.
#include "ScenwrightDoc.h"

#include "AfxArchive.h"
#include "AfxMemFile.h"
#include "WordAssign.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

using namespace Scenwright;

namespace {

// The line of text that holds offset, as [start, end) without its CR LF.
void LineAround(const std::string& text, size_t offset, size_t& start, size_t& end)
{
    start = text.rfind('\n', offset == 0 ? 0 : offset - 1);
    start = start == std::string::npos || offset == 0 ? 0 : start + 1;
    end = text.find('\n', offset);
    if (end == std::string::npos)
        end = text.size();
    if (end > start && text[end - 1] == '\r')
        --end;
}

// The first token of a line (blanks and a leading quote skipped).
std::string FirstWord(const std::string& line)
{
    size_t i = line.find_first_not_of(" \t\"");
    if (i == std::string::npos)
        return "";
    const size_t end = line.find_first_of(" \t:,\"{", i);
    return line.substr(i, end == std::string::npos ? std::string::npos : end - i);
}

// Names where a byte of a written file lies: the section (or key), the
// record's ID and the field's number on its line, with the line number.
CString DescribeOffset(const std::string& text, size_t offset)
{
    size_t start, end;
    LineAround(text, offset, start, end);
    const std::string line = text.substr(start, end - start);
    const int lineNo = static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(start), '\n')) + 1;
    int field = 1;
    bool quoted = false;
    for (size_t i = start; i < offset && i < end; ++i) {
        if (text[i] == '"')
            quoted = !quoted;
        else if (!quoted && (text[i] == ',' || text[i] == ':'))
            ++field;
    }
    // The section is the last line before that starts at column 0 and
    // opens a block; a record inside a block of blocks is its "ID {" line.
    std::string section, record;
    const bool indented = !line.empty() && (line[0] == '\t' || line[0] == ' ');
    if (indented) {
        record = FirstWord(line);
        size_t p = start;
        while (p > 0) {
            size_t s, e;
            LineAround(text, p - 1, s, e);
            const std::string previous = text.substr(s, e - s);
            const bool opens = previous.find('{') != std::string::npos;
            if (opens && !previous.empty() && previous[0] != '\t' && previous[0] != ' ') {
                section = FirstWord(previous);
                break;
            }
            if (opens && previous.rfind("\t", 0) == 0 && previous.rfind("\t\t", 0) != 0)
                record = FirstWord(previous);
            p = s;
        }
    } else {
        section = FirstWord(line);
    }
    CString out;
    if (record.empty())
        out.Format("%s の %d番目の項目 (Line No.%d)", section.c_str(), field, lineNo);
    else
        out.Format("%s の %s の %d番目の項目 (Line No.%d)", section.c_str(), record.c_str(), field, lineNo);
    return out;
}

}  // namespace

BOOL CScenwrightDoc::OnSaveDocument(LPCTSTR lpszPathName)
{
    m_verifyStore = true;
    BOOL saved = FALSE;
    try {
        saved = CDocument::OnSaveDocument(lpszPathName);
    } catch (...) {
        m_verifyStore = false;
        throw;
    }
    m_verifyStore = false;
    return saved;
}

CString CScenwrightDoc::ReadBackDifference(const std::string& bytes)
{
    CScenwrightDoc back;
    back.m_borrowedMap = m_pDulMap;
    back.m_scenarioFolder = m_scenarioFolder;
    {
        CMemFile file(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
        CArchive ar(&file, CArchive::load);
        if (const int code = back.ReadFile(ar))
            return "読み直せません: " + back.LoadErrorText(code);
    }
    CString out;
    // Every table keeps its rows and their IDs.
    const auto table = [&out](const char* name, int count, int backCount,
                              const std::function<const char*(const CScenwrightDoc&, int)>& id,
                              const CScenwrightDoc& a, const CScenwrightDoc& b) {
        if (!out.IsEmpty())
            return;
        if (count != backCount) {
            out.Format("%s の行数 (%d → %d)", name, count, backCount);
            return;
        }
        if (!id)
            return;
        for (int i = 0; i < count; ++i)
            if (std::strcmp(id(a, i), id(b, i)) != 0) {
                out.Format("%s の %d行目のID (%s → %s)", name, i + 1, id(a, i), id(b, i));
                return;
            }
    };
    using D = CScenwrightDoc;
    table("Daimyou", m_daimyouCount, back.m_daimyouCount, [](const D& d, int i) { return d.m_daimyou[i].id; },
          *this, back);
    table("ShiroType", m_shiroTypeCount, back.m_shiroTypeCount,
          [](const D& d, int i) { return d.m_shiroType[i].id; }, *this, back);
    table("Shiro", m_shiroCount, back.m_shiroCount, [](const D& d, int i) { return d.m_shiro[i].id; }, *this,
          back);
    table("Bushou", m_bushouCount, back.m_bushouCount, [](const D& d, int i) { return d.m_bushou[i].id; },
          *this, back);
    table("Doumei", m_doumeiCount, back.m_doumeiCount, nullptr, *this, back);
    table("Event", m_eventCount, back.m_eventCount, [](const D& d, int i) { return d.m_event[i].id; }, *this,
          back);
    table("ConditionalEvent", m_condEventCount, back.m_condEventCount,
          [](const D& d, int i) { return d.m_condEvent[i]->id; }, *this, back);
    table("TeppouKounyuu", m_teppouKounyuuCount, back.m_teppouKounyuuCount,
          [](const D& d, int i) { return d.m_teppouKounyuu[i].id; }, *this, back);
    table("TradingPartner", m_tradingPartnerCount, back.m_tradingPartnerCount,
          [](const D& d, int i) { return d.m_tradingPartner[i].id; }, *this, back);
    table("Label", m_labelCount, back.m_labelCount, nullptr, *this, back);
    if (!out.IsEmpty())
        return out;
    // Everything else the file carries: the document read back writes the
    // same bytes. A word slot left empty is not written and reads back as
    // the default word; it is left empty again.
    for (int i = 0; i < WORD_COUNT; ++i)
        if (m_words[i].IsEmpty())
            back.m_words[i].Empty();
    const std::string again = back.StoreToBytes();
    if (again == bytes)
        return CString();
    const auto diff = std::mismatch(bytes.begin(), bytes.end(), again.begin(), again.end());
    return DescribeOffset(bytes, static_cast<size_t>(diff.first - bytes.begin()));
}
