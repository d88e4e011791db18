// The gun keys and sections: equipment rates, effects, cost, producing
// provinces, markets and their purchase months.
#include "ScenwrightDoc.h"
#include "ScenwrightFields.h"
#include "ScenwrightNumbers.h"

#include "AfxArchive.h"
#include "CtrlDulMap.h"

#include <cstring>
#include <string>

using namespace Scenwright;

namespace {

// A production amount: whole values as integers, others exactly.
CString AmountText(double value)
{
    // 12.0 is written as "12", while 0.5 goes to FormatRealExact. The limits keep the value within
    // what an int can hold for %d.
    if (value == static_cast<double>(static_cast<long long>(value)) && value > -1e9 && value < 1e9) {
        CString text;
        text.Format("%d", static_cast<int>(value));
        return text;
    }
    return FormatRealExact(value);
}

}  // namespace

// Returns the position of a market in m_teppouKounyuu or -1. The market section uses it to refuse
// a repeated ID and the month section to find the market a line belongs to.
int CScenwrightDoc::FindTeppouKounyuu(const char* id) const
{
    for (int i = 0; i < m_teppouKounyuuCount; ++i)
        if (std::strcmp(m_teppouKounyuu[i].id, id) == 0)
            return i;
    return -1;
}

// Handles the three gun settings that stand on a single line. Any key other than the two named
// here is taken as the cost line, so the caller must pass only these keys. Values go straight into
// the members as they are read.
int CScenwrightDoc::ReadTeppouKey(const char* key, const char* line, int pos)
{
    CLineFields f(*this, line, pos);
    // The same pattern as for event effects: fetch a field, then turn a failed parse into
    // LE_NUMBER.
    auto real = [&](bool last, double& value) -> int {
        if (int e = f.Next(last))
            return e;
        return ParseStrictReal(f.token, value) ? LE_NUMBER : 0;
    };
    if (std::strcmp(key, "TeppouSoubiRitsu") == 0) {
        for (int i = 0; i < 3; ++i)
            if (int e = real(i == 2, m_teppouSoubiRitsu[i]))
                return e;
        return 0;
    }
    if (std::strcmp(key, "TeppouKouka") == 0) {
        // The game takes effects of 0 to 100 only.
        for (int i = 0; i < 4; ++i)
            if (int e = f.IntIn(i == 3, m_teppouKouka[i], 0, 100, 59))
                return e;
        return 0;
    }
    // The cost line has three values: a whole starting cost, a real fall and a whole minimum,
    // which must be the last field.
    if (int e = f.Int(false, m_teppouCostStart))
        return e;
    if (int e = real(false, m_teppouCostFall))
        return e;
    return f.Int(true, m_teppouCostMin);
}

// The counterpart of ReadTeppouKey, with the same rule that a key other than the first two means
// the cost line. Real values go through FormatRealExact, so that saving does not round them.
void CScenwrightDoc::WriteTeppouKey(CArchive& ar, const char* key)
{
    CString text;
    if (std::strcmp(key, "TeppouSoubiRitsu") == 0) {
        WriteText(ar, "TeppouSoubiRitsu\t:\t", 0);
        for (int i = 0; i < 3; ++i) {
            text = FormatRealExact(m_teppouSoubiRitsu[i]);
            // No comma after the last value, since the reader expects the line to end there.
            if (i < 2)
                text += ",";
            WriteText(ar, text, i < 2 ? 16 : 0);
        }
    } else if (std::strcmp(key, "TeppouKouka") == 0) {
        WriteText(ar, "TeppouKouka\t:\t", 0);
        for (int i = 0; i < 4; ++i) {
            text.Format(i < 3 ? "%d," : "%d", m_teppouKouka[i]);
            WriteText(ar, text, i < 3 ? 16 : 0);
        }
    } else {
        WriteText(ar, "TeppouCost\t:\t", 0);
        text.Format("%d,", m_teppouCostStart);
        WriteText(ar, text, 12);
        text = FormatRealExact(m_teppouCostFall) + ",";
        WriteText(ar, text, 16);
        text.Format("%d", m_teppouCostMin);
        WriteText(ar, text, 0);
    }
    WriteText(ar, "\r\n", 2);
}

// Each row is keyed by a province and not by an ID of its own. There is no test for repeats, so a
// province may have several rows, for example with different starting years.
int CScenwrightDoc::ReadTeppouSeisan(CArchive& ar)
{
    return ForEachRecord(ar, BLOCK_LINE_CAPACITY, &m_teppouSeisanComment, [&](const char* key, const char* line, int pos, bool eof) -> int {
        TEPPOU_SEISAN_DATA t;
        t.kuni = LoadedKuni(key);
        if (t.kuni < 0)
            return LE_KUNI_ID;
        if (m_teppouSeisanCount >= MAX_TEPPOU_SEISAN)
            return 104;
        CLineFields f(*this, line, pos);
        if (int e = f.Int(false, t.startYear))
            return e;
        // The order of these pointers is the order of the columns, and WriteTeppouSeisan must
        // follow it.
        double* values[3] = {&t.initial, &t.increase, &t.maximum};
        for (int i = 0; i < 3; ++i) {
            if (int e = f.Next(i == 2))
                return e;
            if (ParseStrictReal(f.token, *values[i]))
                return LE_NUMBER;
        }
        m_teppouSeisan.push_back(t);
        ++m_teppouSeisanCount;
        return 0;
    });
}

// Reads the markets, one per line. The purchase months are not part of the row;
// ReadTeppouKounyuuMonth fills them in afterwards and finds the market by its ID, so this section
// has to come first.
int CScenwrightDoc::ReadTeppouKounyuu(CArchive& ar)
{
    return ForEachRecord(ar, BLOCK_LINE_CAPACITY, &m_teppouKounyuuComment, [&](const char* key, const char* line, int pos, bool eof) -> int {
        if (m_teppouKounyuuCount >= MAX_TEPPOU_KOUNYUU)
            return 105;
        // Together with the name test below, this makes the strcpy calls fit the arrays in the
        // record.
        if (std::strlen(key) > static_cast<size_t>(ID_LENGTH))
            return 106;
        if (FindTeppouKounyuu(key) >= 0)
            return 107;
        TEPPOU_KOUNYUU_DATA t;
        std::memset(&t, 0, sizeof t);
        std::strcpy(t.id, key);
        CLineFields f(*this, line, pos);
        if (int e = f.Next(false))
            return e;
        if (std::strlen(f.token) > static_cast<size_t>(TEPPOU_KOUNYUU_NAME_MAX))
            return 108;
        std::strcpy(t.name, f.token);
        if (int e = f.Int(false, t.startYear))
            return e;
        if (int e = f.WholeReal(false, t.startPrice))
            return e;
        if (int e = f.Next(false))
            return e;
        if (ParseStrictReal(f.token, t.priceFall))
            return LE_NUMBER;
        // Prices and supplies are kept as int but read with WholeReal, in the order
        // WriteTeppouKounyuu writes them.
        int* values[4] = {&t.minPrice, &t.startSupply, &t.supplyRise, &t.maxSupply};
        for (int i = 0; i < 4; ++i)
            if (int e = f.WholeReal(i == 3, *values[i]))
                return e;
        // Setting each byte to -1 makes each one-byte entry -1, so a province that no month line
        // mentions ends up the same as one listed with -1.
        std::memset(t.months, -1, sizeof t.months);
        m_teppouKounyuu.push_back(t);
        ++m_teppouKounyuuCount;
        return 0;
    });
}

// A line names a market, a number of months and then any number of provinces that share it.
// Several lines may name the same market. They are applied in order, so a later line replaces what
// an earlier one set for the same province.
int CScenwrightDoc::ReadTeppouKounyuuMonth(CArchive& ar)
{
    return ForEachRecord(ar, BLOCK_LINE_CAPACITY, &m_teppouKounyuuMonthComment, [&](const char* key, const char* line, int pos, bool eof) -> int {
        const int market = FindTeppouKounyuu(key);
        if (market < 0)
            return 109;
        CLineFields f(*this, line, pos);
        int months;
        if (int e = f.Int(false, months))
            return e;
        // Only -1 or 1 to 100 is accepted, which fits the signed char each entry is kept in.
        if (months != -1 && (months < 1 || months > 100))
            return 110;
        TEPPOU_KOUNYUU_DATA& t = m_teppouKounyuu[market];
        for (;;) {
            // The length of the list is not known beforehand, so a nonzero result only means that
            // more fields follow. The token is used either way.
            const bool last = f.Next(true) == 0;
            // Sets all provinces at once. Provinces named after it have the same number, so
            // exceptions need a line of their own further down.
            if (f.Is("K_ALL")) {
                for (int k = 0; k < m_kuniCount; ++k)
                    t.months[k] = static_cast<signed char>(months);
            } else {
                const int kuni = LoadedKuni(f.token);
                // An unknown province is passed over here without an error, while ReadTeppouSeisan
                // stops on one.
                if (kuni >= 0)
                    t.months[kuni] = static_cast<signed char>(months);
            }
            if (last)
                break;
        }
        return 0;
    });
}

void CScenwrightDoc::WriteTeppouSeisan(CArchive& ar)
{
    WriteSectionStart(ar, "TeppouSeisan", m_teppouSeisanComment);
    CString text;
    for (int i = 0; i < m_teppouSeisanCount; ++i) {
        const TEPPOU_SEISAN_DATA& t = m_teppouSeisan[i];
        // A row whose province is not on the map has no ID to be written under, so it is left out.
        if (t.kuni < 0 || t.kuni >= m_kuniCount || !m_pDulMap)
            continue;
        WriteText(ar, "\t", 1);
        WriteText(ar, m_pDulMap->m_pKuni[t.kuni].Id, 16);
        WriteText(ar, ":", 4);
        text.Format("%d,", t.startYear);
        WriteText(ar, text, 12);
        WriteText(ar, AmountText(t.initial) + ",", 12);
        WriteText(ar, AmountText(t.increase) + ",", 16);
        WriteText(ar, AmountText(t.maximum), 0);
        WriteText(ar, "\r\n", 2);
    }
    WriteLine(ar, "}\r\n");
}

// Writes each market's own values in the order ReadTeppouKounyuu expects. The name is quoted, and
// the fall in price is the only real number among them.
void CScenwrightDoc::WriteTeppouKounyuu(CArchive& ar)
{
    WriteSectionStart(ar, "TeppouKounyuu", m_teppouKounyuuComment);
    CString text;
    for (int i = 0; i < m_teppouKounyuuCount; ++i) {
        const TEPPOU_KOUNYUU_DATA& t = m_teppouKounyuu[i];
        WriteText(ar, "\t", 1);
        WriteText(ar, t.id, 16);
        WriteText(ar, ":", 4);
        text.Format("\"%s\",", t.name);
        WriteText(ar, text, 16);
        text.Format("%d,", t.startYear);
        WriteText(ar, text, 12);
        text.Format("%d,", t.startPrice);
        WriteText(ar, text, 12);
        text = FormatRealExact(t.priceFall) + ",";
        WriteText(ar, text, 16);
        text.Format("%d,", t.minPrice);
        WriteText(ar, text, 12);
        text.Format("%d,", t.startSupply);
        WriteText(ar, text, 12);
        text.Format("%d,", t.supplyRise);
        WriteText(ar, text, 16);
        text.Format("%d", t.maxSupply);
        WriteText(ar, text, 0);
        WriteText(ar, "\r\n", 2);
    }
    WriteLine(ar, "}\r\n");
}

// Gathers the provinces of a market that have the same number of months into one line. If
// provinces A and B have 3 and C has -1, the market gets two lines, first "-1, C" and then "3, A,
// B". Read back in any order, these give the same table, as each province appears once for each
// market.
void CScenwrightDoc::WriteTeppouKounyuuMonth(CArchive& ar)
{
    WriteSectionStart(ar, "TeppouKounyuuMonth", m_teppouKounyuuMonthComment);
    CString text;
    for (int i = 0; i < m_teppouKounyuuCount && m_pDulMap; ++i) {
        const TEPPOU_KOUNYUU_DATA& t = m_teppouKounyuu[i];
        // Covers the whole range the reader accepts, starting at -1, so provinces left at the
        // default are written too.
        for (int v = -1; v <= 126; ++v) {
            bool any = false;
            for (int k = 0; k < m_kuniCount; ++k)
                if (t.months[k] == v) {
                    // The first province found opens the line with the market and the number; the
                    // later ones only add a comma and their ID. A value that no province has
                    // writes nothing.
                    if (!any) {
                        WriteText(ar, "\t", 1);
                        WriteText(ar, t.id, 16);
                        WriteText(ar, ":", 4);
                        text.Format("%d,", v);
                        WriteText(ar, text, 4);
                        text = m_pDulMap->m_pKuni[k].Id;
                    } else {
                        text.Format(", %s", m_pDulMap->m_pKuni[k].Id);
                    }
                    WriteText(ar, text, 0);
                    any = true;
                }
            if (any)
                WriteText(ar, "\r\n", 2);
        }
    }
    WriteLine(ar, "}\r\n");
}
