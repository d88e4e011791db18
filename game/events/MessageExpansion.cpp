// Event text expansion: dates, names chosen by the script and variable values.
#include "ScriptVariables.h"

#include "WordAssign.h"
#include "World.h"

#include <cmath>
#include <cstring>

namespace {

// Replaces every "%<word>..%" reference whose expression gives a table
// number by the name that `nameOf` gives for it, "???" when it gives none.
template <class NameOf>
void ExpandNames(CScriptVariables& vars, CString& text, const char* word, int count, NameOf nameOf)
{
    // The search key has no closing percent sign, because the expression follows the word
    // directly, as in "%大名3%".
    const CString head = CString("%") + word;
    int p = text.Find(head);
    while (p >= 0) {
        const int exprStart = p + head.GetLength();
        const int close = text.Find('%', exprStart);
        // Without a closing percent sign the expression runs to the end of the text, and the
        // replacement swallows all of it.
        const int end = close >= 0 ? close + 1 : text.GetLength();
        const CString expr = text.Mid(exprStart, (close >= 0 ? close : text.GetLength()) - exprStart);
        double v = 0.0;
        CString replacement = "???";
        if (vars.EvaluateExpression(expr, v) == CScriptVariables::EXPR_OK) {
            // Scripts count from 1 and tables from 0, so "%大名3%" reads g_daimyou[2]. The range is
            // tested on the double, before the cast, so a huge value cannot overflow the int.
            const double n = std::trunc(v) - 1.0;
            if (n >= 0.0 && n < count)
                replacement = nameOf(static_cast<int>(n));
        }
        text = text.Left(p) + replacement + text.Mid(end);
        // The search resumes behind the inserted name, so the name itself is not expanded by this
        // pass.
        p = text.Find(head, p + replacement.GetLength());
    }
}

CString FixedName(const char* name, size_t size)
{
    // The length is bounded by the field size because a name may fill its array without a
    // terminating zero.
    return CString(name, static_cast<int>(strnlen(name, size)));
}

}  // namespace

void CScriptVariables::ExpandMessageText(CString& text)
{
    CString number;
    number.Format("%d", g_year);
    text.Replace("%Year%", number);
    number.Format("%d", g_month);
    text.Replace("%Month%", number);

    // Names are expanded before variables, so a reference that begins with one of these three
    // words is read as a name reference even if a variable is called that.
    ExpandNames(*this, text, "大名", g_activeDaimyouCount,
                [](int i) { return FixedName(g_daimyou[i].name, sizeof g_daimyou[i].name); });
    ExpandNames(*this, text, "城", g_shiroCount,
                [](int i) { return FixedName(g_shiroInit[i].name, sizeof g_shiroInit[i].name); });
    ExpandNames(*this, text, "武将", g_bushouCount,
                [](int i) { return FixedName(g_bushou[i].name, sizeof g_bushou[i].name); });

    for (const SCRIPT_VARIABLE& v : m_variables)
        text.Replace(CString("%") + v.name + "%", FormatValue(v.value));

    for (size_t a = 0; a < m_arrays.size(); ++a) {
        // The list may not change while an index is evaluated, but copy the
        // name: the evaluator reads m_arrays.
        const CString head = CString("%") + m_arrays[a].name + "[";
        int p = text.Find(head);
        while (p >= 0) {
            // Steps back onto the opening bracket, which ReadBracketText expects to read itself.
            // On success pos is just behind the closing bracket.
            int pos = p + head.GetLength() - 1;
            CString indexText;
            if (ReadBracketText(text, pos, indexText) == 0 && text.GetLength() > pos && text[pos] == '%') {
                double index = 0.0;
                if (EvaluateExpression(indexText, index) != EXPR_OK || !(index >= 0.0 && index <= ARRAY_INDEX_MAX)) {
                    const int open = p + head.GetLength();
                    // Only the index text is replaced; pos - 1 keeps the closing bracket and
                    // percent sign.
                    text = text.Left(open) + "インデックス異常" + text.Mid(pos - 1);
                } else {
                    const double value = GetArrayValue(m_arrays[a].name, static_cast<int>(index));
                    text = text.Left(p) + FormatValue(value) + text.Mid(pos + 1);
                }
            }
            // Moves one byte on, so a reference left standing is not found again, which would loop
            // forever.
            p = text.Find(head, p + 1);
        }
    }
}
