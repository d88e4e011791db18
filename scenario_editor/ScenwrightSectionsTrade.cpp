// The trade sections (partners, voyage months and sales per province, ports)
// with the older Trading and TradingMonth forms, and the palette and label
// sections.
#include "ScenwrightDoc.h"
#include "ScenwrightFields.h"

#include "AfxArchive.h"
#include "Cp932.h"
#include "CtrlDulMap.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

using namespace Scenwright;

// Compares IDs byte for byte, so case counts, and returns the first match or -1 for none. The
// partner readers call it to refuse a duplicate ID with code 38, and the province and port readers
// call it to turn a line's key into an index.
int CScenwrightDoc::FindTradingPartner(const char* id) const
{
    for (int i = 0; i < m_tradingPartnerCount; ++i)
        if (std::strcmp(m_tradingPartner[i].id, id) == 0)
            return i;
    return -1;
}

// Makes no checks of its own: the strcpy calls rely on the caller having limited both texts.
// ReadTradingPartner and ReadTrading test count, ID length, duplicate ID and name length, in that
// order, before they call it.
int CScenwrightDoc::AddTradingPartner(const char* id, const char* name)
{
    // The returned index is the old count, so the list and m_tradingPartnerCount must grow
    // together; a record added without raising the count would make later indexes point at the
    // wrong partner.
    TRADING_PARTNER_DATA& t = m_tradingPartner.emplace_back();
    std::memset(&t, 0, sizeof t);
    std::strcpy(t.id, id);
    std::strcpy(t.name, name);
    // Filling bytes with -1 makes each signed month count -1, the value WriteTradingPort takes as
    // "does not trade". Sales and port flags stay 0 from the memset above.
    std::memset(t.months, -1, sizeof t.months);
    return m_tradingPartnerCount++;
}

namespace {

// A partner read from a file is built as the game builds it: every province
// of the map trades in 4 months until a TradingKuni or TradingMonth line says
// otherwise (a partner made in the editor trades nowhere instead).
void TradeEverywhereInFourMonths(TRADING_PARTNER_DATA& t, int kuniCount)
{
    // Entries from kuniCount up keep the -1 that AddTradingPartner gave them.
    for (int k = 0; k < kuniCount; ++k)
        t.months[k] = 4;
}

}  // namespace

int CScenwrightDoc::ReadTradingPartner(CArchive& ar)
{
    // Set before the first record is read, so a section with no partners in it still counts as
    // given and WriteTradingPartner writes it back.
    m_tradingGiven = true;
    // The callback returns 0 for an accepted record and a nonzero error code for a refused one.
    // Each test comes before AddTradingPartner, so a refused line leaves no partner behind.
    return ForEachRecord(ar, BLOCK_LINE_CAPACITY, &m_tradingPartnerComment, [&](const char* key, const char* line, int pos, bool eof) -> int {
        if (m_tradingPartnerCount >= MAX_TRADING_PARTNER)
            return 36;
        if (std::strlen(key) > static_cast<size_t>(ID_LENGTH))
            return 37;
        if (FindTradingPartner(key) >= 0)
            return 38;
        CLineFields f(*this, line, pos);
        if (int e = f.Next(true))
            return e;
        if (std::strlen(f.token) > static_cast<size_t>(TRADING_PARTNER_NAME_MAX))
            return 39;
        TradeEverywhereInFourMonths(m_tradingPartner[AddTradingPartner(key, f.token)], m_kuniCount);
        return 0;
    });
}

// The older form carries one sales value for the whole partner, where the newer sections give
// sales per province and ports one by one. It applies the same limits and codes as
// ReadTradingPartner and spreads its single value over the arrays.
int CScenwrightDoc::ReadTrading(CArchive& ar)
{
    m_tradingGiven = true;
    return ForEachRecord(ar, BLOCK_LINE_CAPACITY, nullptr, [&](const char* key, const char* line, int pos, bool eof) -> int {
        if (m_tradingPartnerCount >= MAX_TRADING_PARTNER)
            return 36;
        if (std::strlen(key) > static_cast<size_t>(ID_LENGTH))
            return 37;
        if (FindTradingPartner(key) >= 0)
            return 38;
        CLineFields f(*this, line, pos);
        if (int e = f.Next(false))
            return e;
        if (std::strlen(f.token) > static_cast<size_t>(TRADING_PARTNER_NAME_MAX))
            return 39;
        // Next puts each field into f.token, so the name is copied before the line is read on to
        // the sales value.
        const std::string name = f.token;
        int sales;
        if (int e = f.Int(true, sales))
            return e;
        TRADING_PARTNER_DATA& t = m_tradingPartner[AddTradingPartner(key, name.c_str())];
        // Fills the whole array, entries beyond the map's provinces included. TradingMonth lines
        // leave these values alone, since they carry no sales.
        for (int& s : t.sales)
            s = sales;
        TradeEverywhereInFourMonths(t, m_kuniCount);
        // Opens every castle slot, whether or not the castle has a port. WriteTradingPort later
        // filters by the castle's own port mark, so the surplus flags do not reach the file.
        std::memset(t.port, 1, sizeof t.port);
        return 0;
    });
}

int CScenwrightDoc::ReadTradingKuni(CArchive& ar)
{
    return ReadTradingMonths(ar, &m_tradingKuniComment, true);
}

int CScenwrightDoc::ReadTradingMonth(CArchive& ar)
{
    return ReadTradingMonths(ar, nullptr, false);
}

// Serves both forms: withSales tells whether a sales field follows the months. With it, a line
// with key P and fields 6, 1200, K1, K2 sets 6 months and sales 1200 for K1 and K2 of partner P. A
// later line for the same province overwrites an earlier one. The partner must already be in the
// list, else code 40, so the partner section has to be read first.
int CScenwrightDoc::ReadTradingMonths(CArchive& ar, CString* comments, bool withSales)
{
    return ForEachRecord(ar, BLOCK_LINE_CAPACITY, comments, [&](const char* key, const char* line, int pos, bool eof) -> int {
        const int partner = FindTradingPartner(key);
        if (partner < 0)
            return 40;
        TRADING_PARTNER_DATA& t = m_tradingPartner[partner];
        CLineFields f(*this, line, pos);
        int months, sales = 0;
        if (int e = f.Int(false, months))
            return e;
        if (withSales)
            if (int e = f.Int(false, sales))
                return e;
        auto set = [&](int k) {
            t.months[k] = static_cast<signed char>(months);
            if (withSales)
                t.sales[k] = sales;
        };
        for (;;) {
            // Next(true) asks for the line's last field: 0 means it was the last, anything else
            // that the line goes on. The token is handled in both cases, which is why the result
            // is kept as a flag and not returned as an error.
            const bool last = f.Next(true) == 0;
            // Covers all MAX_KUNI entries, not just the map's provinces. A named province is set
            // as soon as it is read, so those before an unknown name have already changed when
            // LE_KUNI_ID is returned.
            if (f.Is("K_ALL")) {
                for (int k = 0; k < MAX_KUNI; ++k)
                    set(k);
            } else {
                const int kuni = FindKuni(f.token);
                if (kuni < 0)
                    return LE_KUNI_ID;
                set(kuni);
            }
            if (last)
                break;
        }
        return 0;
    });
}

// Sets flags and never clears one. A partner from ReadTradingPartner starts with all ports closed,
// so its lines list exactly the open ones; one from ReadTrading starts with all open, and these
// lines change nothing for it.
int CScenwrightDoc::ReadTradingPort(CArchive& ar)
{
    return ForEachRecord(ar, BLOCK_LINE_CAPACITY, &m_tradingPortComment, [&](const char* key, const char* line, int pos, bool eof) -> int {
        const int partner = FindTradingPartner(key);
        if (partner < 0)
            return 40;
        CLineFields f(*this, line, pos);
        for (;;) {
            const bool last = f.Next(true) == 0;
            // The index found here is used directly for the port array, so it must be the castle's
            // position in m_shiro, by which WriteTradingPort looks the flag up again.
            const int shiro = m_loadShiroIds.Find(f.token);
            if (shiro < 0)
                return 15;
            m_tradingPartner[partner].port[shiro] = 1;
            if (last)
                break;
        }
        return 0;
    });
}

void CScenwrightDoc::WriteTradingPartner(CArchive& ar)
{
    // Without partners the section is written only when the file had one:
    // its presence alone gives the game's clans their training voyage.
    if (m_tradingPartnerCount == 0 && !m_tradingGiven)
        return;
    WriteSectionStart(ar, "TradingPartner", m_tradingPartnerComment);
    CString text;
    for (int i = 0; i < m_tradingPartnerCount; ++i) {
        const TRADING_PARTNER_DATA& t = m_tradingPartner[i];
        WriteText(ar, "\t", 1);
        WriteText(ar, t.id, 24);
        WriteText(ar, ":", 4);
        // Quoted, so a name with a blank reads back.
        text.Format("\"%s\"", t.name);
        WriteText(ar, text, 0);
        WriteText(ar, "\r\n", 2);
    }
    WriteLine(ar, "}\r\n");
}

// Groups each partner's provinces by their pair of months and sales and writes one line per pair.
// Months 4, 4, 6 with sales 100, 200, 100 give three lines: 4,100 then 4,200 then 6,100. Without a
// map there are no province IDs to write, so the section comes out empty.
void CScenwrightDoc::WriteTradingKuni(CArchive& ar)
{
    WriteSectionStart(ar, "TradingKuni", m_tradingKuniComment);
    CString text;
    for (int i = 0; i < m_tradingPartnerCount && m_pDulMap; ++i) {
        const TRADING_PARTNER_DATA& t = m_tradingPartner[i];
        // Every province of the map is written, those that do not trade
        // too: the game gives a province no line names 4 months.
        for (int m = -128; m <= 127; ++m) {
            // One line per sales value among the provinces with these months,
            // in the order the values first occur.
            std::vector<int> salesValues;
            for (int k = 0; k < m_kuniCount; ++k)
                if (t.months[k] == m && std::find(salesValues.begin(), salesValues.end(), t.sales[k]) ==
                                            salesValues.end())
                    salesValues.push_back(t.sales[k]);
            for (int sales : salesValues) {
                WriteText(ar, "\t", 1);
                WriteText(ar, t.id, 24);
                WriteText(ar, ":", 4);
                text.Format("%d,", m);
                WriteText(ar, text, 12);
                text.Format("%d,", sales);
                WriteText(ar, text, 12);
                // K_ALL stands in for the list when no province of the map differs from this pair;
                // the reader then applies it to every entry.
                bool all = true;
                for (int k = 0; k < m_kuniCount; ++k)
                    if (t.months[k] != m || t.sales[k] != sales)
                        all = false;
                if (all) {
                    WriteText(ar, "K_ALL", 0);
                } else {
                    bool first = true;
                    for (int k = 0; k < m_kuniCount; ++k) {
                        if (t.months[k] != m || t.sales[k] != sales)
                            continue;
                        text.Format(first ? "%s" : ", %s", m_pDulMap->m_pKuni[k].Id);
                        WriteText(ar, text, 0);
                        first = false;
                    }
                }
                WriteText(ar, "\r\n", 2);
            }
        }
    }
    WriteLine(ar, "}\r\n");
}

// A castle is listed when it has a port, its province trades with the partner and its flag is set.
// A flag that fails the other two tests is lost on saving.
void CScenwrightDoc::WriteTradingPort(CArchive& ar)
{
    WriteSectionStart(ar, "TradingPort", m_tradingPortComment);
    CString text;
    for (int i = 0; i < m_tradingPartnerCount; ++i) {
        const TRADING_PARTNER_DATA& t = m_tradingPartner[i];
        bool first = true;
        for (int s = 0; s < m_shiroCount; ++s) {
            const SHIRO_DATA& shiro = m_shiro[s];
            if (!shiro.port || t.months[shiro.kuni] == -1 || !t.port[s])
                continue;
            // The start of the line waits for the first castle that qualifies, so a partner with
            // none gets no line at all, not one with an empty list.
            if (first) {
                WriteText(ar, "\t", 1);
                WriteText(ar, t.id, 24);
                WriteText(ar, ":", 4);
            }
            text.Format(first ? "%s" : ", %s", shiro.id);
            WriteText(ar, text, 0);
            first = false;
        }
        if (!first)
            WriteText(ar, "\r\n", 2);
    }
    WriteLine(ar, "}\r\n");
}

// ---------------------------------------------------------------------------
// Palette and labels

int CScenwrightDoc::ReadColorPallet(CArchive& ar)
{
    // Colours are stored by position: the first line fills entry 0, the next entry 1. A section
    // with fewer lines than PALETTE_SIZE leaves the remaining entries as they were; one line too
    // many gives code 94.
    int entry = 0;
    return ForEachRecord(ar, LINE_CAPACITY, &m_colorPalletComment, [&](const char* key, const char* line, int pos, bool eof) -> int {
        if (entry >= PALETTE_SIZE)
            return 94;
        int rgb[3];
        // The red value is the record's key, so it is parsed here, apart from green and blue,
        // which CLineFields reads from the rest of the line.
        if (CScenwrightDoc::ParseStrictInt(key, rgb[0]))
            return LE_NUMBER;
        CLineFields f(*this, line, pos);
        if (int e = f.Int(false, rgb[1]))
            return e;
        if (int e = f.Int(false, rgb[2]))
            return e;
        if (int e = f.Next(true))
            return e;
        COLOR_PALLET_DATA& p = m_palette[entry++];
        // Keeps the low 8 bits of each value: 256 becomes 0 and 300 becomes 44.
        p.color = RGB(rgb[0] & 0xFF, rgb[1] & 0xFF, rgb[2] & 0xFF);
        // Clears what an earlier comment left and supplies the terminating zero, which the memcpy
        // below does not copy.
        std::memset(p.comment, 0, sizeof p.comment);
        // Cut at 40 bytes, never inside a double-byte character.
        const size_t n = Cp932CutLength(f.token, std::strlen(f.token), PALETTE_COMMENT_MAX);
        std::memcpy(p.comment, f.token, n);
        return 0;
    });
}

int CScenwrightDoc::ReadLabel(CArchive& ar)
{
    return ForEachRecord(ar, LINE_CAPACITY, &m_labelComment, [&](const char* key, const char* line, int pos, bool eof) -> int {
        if (m_labelCount >= MAX_LABEL)
            return 92;
        // Must come before the strcpy below, which copies the key without a limit.
        if (std::strlen(key) > 20)
            return 93;
        LABEL_DATA l;
        std::memset(&l, 0, sizeof l);
        std::strcpy(l.text, key);
        CLineFields f(*this, line, pos);
        if (int e = f.Int(false, l.x))
            return e;
        if (int e = f.Int(false, l.y))
            return e;
        if (int e = f.Next(false))
            return e;
        // NONE is stored as -1, which WriteLabel turns back into NONE.
        if (f.Is("NONE")) {
            l.kuni = -1;
        } else {
            const int kuni = FindKuni(f.token);
            if (kuni < 0)
                return LE_KUNI_ID;
            l.kuni = static_cast<short>(kuni);
        }
        static const char* const kMaps[2] = {"PART", "WHOLE"};
        static const char* const kNoYes[2] = {"NO", "YES"};
        int v;
        if (int e = f.Keyword(false, kMaps, 2, v, LE_SYNTAX))
            return e;
        // Bit 0 holds the map, bit 2 the first yes/no field and bit 3 the second. WHOLE, NO, YES
        // gives 1 + 0 + 8 = 9, and WriteLabel tests the same bits as 1, 4 and 8.
        l.flags = static_cast<BYTE>(v);
        if (int e = f.IntIn(false, v, 0, 9, 95))
            return e;
        l.palette = static_cast<BYTE>(v);
        if (int e = f.Int(false, v))
            return e;
        l.size = static_cast<BYTE>(v);
        if (int e = f.Keyword(false, kNoYes, 2, v, LE_SYNTAX))
            return e;
        l.flags |= static_cast<BYTE>(v << 2);
        if (int e = f.Keyword(true, kNoYes, 2, v, LE_SYNTAX))
            return e;
        l.flags |= static_cast<BYTE>(v << 3);
        // The label is built in a local and stored after its last field is accepted, so a bad line
        // adds nothing. The list and its count must grow together.
        m_label.push_back(l);
        ++m_labelCount;
        return 0;
    });
}

// Writes every entry in index order, used or not, because ReadColorPallet assigns entries by line
// position.
void CScenwrightDoc::WriteColorPallet(CArchive& ar)
{
    WriteSectionStart(ar, "ColorPallet", m_colorPalletComment);
    CString text;
    for (const COLOR_PALLET_DATA& p : m_palette) {
        WriteText(ar, "\t", 1);
        text.Format("%d,%d,%d,", static_cast<int>(GetRValue(p.color)), static_cast<int>(GetGValue(p.color)),
                    static_cast<int>(GetBValue(p.color)));
        WriteText(ar, text, 16);
        // Quoted, so a comment with a blank reads back.
        text.Format("\"%s\"", p.comment);
        WriteText(ar, text, 0);
        WriteText(ar, "\r\n", 2);
    }
    WriteLine(ar, "}\r\n");
}

// The order of the fields must stay that of ReadLabel, which reads them by position.
void CScenwrightDoc::WriteLabel(CArchive& ar)
{
    WriteSectionStart(ar, "Label", m_labelComment);
    CString text;
    for (int i = 0; i < m_labelCount; ++i) {
        const LABEL_DATA& l = m_label[i];
        WriteText(ar, "\t", 1);
        text.Format("\"%s\",", l.text);
        WriteText(ar, text, 20);
        text.Format("%d,", l.x);
        WriteText(ar, text, 8);
        text.Format("%d,", l.y);
        WriteText(ar, text, 8);
        // A province index outside the map, or a missing map, is written as NONE, so that label
        // reads back with no province.
        if (l.kuni >= 0 && l.kuni < m_kuniCount && m_pDulMap)
            text.Format("%s,", m_pDulMap->m_pKuni[l.kuni].Id);
        else
            text = "NONE,";
        WriteText(ar, text, 16);
        WriteText(ar, l.flags & 1 ? "WHOLE," : "PART,", 12);
        text.Format("%d,", l.palette);
        WriteText(ar, text, 12);
        text.Format("%d,", l.size);
        WriteText(ar, text, 16);
        WriteText(ar, l.flags & 4 ? "YES," : "NO,", 8);
        WriteText(ar, l.flags & 8 ? "YES" : "NO", 0);
        WriteText(ar, "\r\n", 2);
    }
    WriteLine(ar, "}\r\n");
}
