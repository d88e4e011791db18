/*
 * Moves a CondHeader between the dialog's controls and m_values. Load takes the values in and
 * shows them once the window exists; Read collects the controls into the caller's struct and
 * m_values alike. Combo positions are the stored numbers, so the lists filled in OnInitDialog
 * define what those numbers mean. User changes mark the document through m_pDoc, which Load sets
 * to null while it writes, and a combo change also refreshes which fields are visible.
 */
#include "ConditionHeaderBar.h"

#include "ScenwrightDoc.h"
#include "resource.h"

#include <cstdlib>

BEGIN_MESSAGE_MAP(CConditionHeaderBar, CDialog)
    ON_CBN_SELCHANGE(IDC_PERIOD_KIND, OnSelChange)
    ON_CBN_SELCHANGE(IDC_COMBINATION, OnSelChange)
    ON_CBN_SELCHANGE(IDC_LOOP_KIND, OnSelChange)
    ON_EN_CHANGE(IDC_FROM_YEAR, OnEditChange)
    ON_EN_CHANGE(IDC_TO_YEAR, OnEditChange)
    ON_EN_CHANGE(IDC_FROM_MONTH, OnEditChange)
    ON_EN_CHANGE(IDC_TO_MONTH, OnEditChange)
    ON_EN_CHANGE(IDC_LOOP_VARIABLE, OnEditChange)
    ON_BN_CLICKED(IDC_FUNCTION_SELECT, OnFunctionSelect)
END_MESSAGE_MAP()

BOOL CConditionHeaderBar::Create(CWnd* parent) { return CDialog::Create(IDD_CONDITION_HEADER, parent); }

static CComboBox* Combo(CWnd* w, int id) { return static_cast<CComboBox*>(w->GetDlgItem(id)); }

BOOL CConditionHeaderBar::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The order is part of the data: periodKind is the list position, so 0 is いつでも and 3 is 期間指定.
    // UpdateControls tests the same numbers.
    for (const char* t : {"いつでも", "指定年月以降", "指定年月以前", "期間指定", "サブルーチン"})
        Combo(this, IDC_PERIOD_KIND)->AddString(t);
    for (const char* t : {"全て成立した時イベント発生", "一つでも成立した時イベント発生"})
        Combo(this, IDC_COMBINATION)->AddString(t);
    for (const char* t : {"なし", "大名家", "城", "武将"})
        Combo(this, IDC_LOOP_KIND)->AddString(t);
    static_cast<CEdit*>(GetDlgItem(IDC_LOOP_VARIABLE))->LimitText(Scenwright::COND_LOOP_VARIABLE_MAX);
    Load(m_values);
    return TRUE;
}

void CConditionHeaderBar::Load(const Scenwright::CondHeader& v)
{
    m_values = v;
    // Before the window is created the values are just kept; OnInitDialog loads them into the
    // controls later.
    if (!m_hWnd)
        return;
    // Loading is no edit: the change notifications must not mark the document.
    CScenwrightDoc* doc = m_pDoc;
    m_pDoc = nullptr;
    Combo(this, IDC_PERIOD_KIND)->SetCurSel(v.periodKind);
    Combo(this, IDC_COMBINATION)->SetCurSel(v.combination);
    Combo(this, IDC_LOOP_KIND)->SetCurSel(v.loopType);
    SetDlgItemInt(IDC_FROM_YEAR, v.startYear, TRUE);
    SetDlgItemInt(IDC_TO_YEAR, v.endYear, TRUE);
    SetDlgItemInt(IDC_FROM_MONTH, v.startMonth, TRUE);
    SetDlgItemInt(IDC_TO_MONTH, v.endMonth, TRUE);
    SetDlgItemText(IDC_LOOP_VARIABLE, v.loopVariable);
    // Put back after the last control is written, because an edit control sends EN_CHANGE while
    // its text is still being set.
    m_pDoc = doc;
    // SetCurSel sends no CBN_SELCHANGE, so the visible fields must be refreshed here.
    UpdateControls();
}

bool CConditionHeaderBar::Read(Scenwright::CondHeader& v)
{
    if (!m_hWnd)
        return false;
    v.periodKind = Combo(this, IDC_PERIOD_KIND)->GetCurSel();
    v.combination = Combo(this, IDC_COMBINATION)->GetCurSel();
    v.loopType = Combo(this, IDC_LOOP_KIND)->GetCurSel();
    // GetCurSel gives -1 when nothing is selected; the first entry is stored instead.
    if (v.periodKind < 0)
        v.periodKind = 0;
    if (v.combination < 0)
        v.combination = 0;
    if (v.loopType < 0)
        v.loopType = 0;
    BOOL ok = TRUE;
    v.startYear = static_cast<int>(GetDlgItemInt(IDC_FROM_YEAR, &ok, TRUE));
    v.endYear = static_cast<int>(GetDlgItemInt(IDC_TO_YEAR, &ok, TRUE));
    v.startMonth = static_cast<int>(GetDlgItemInt(IDC_FROM_MONTH, &ok, TRUE));
    v.endMonth = static_cast<int>(GetDlgItemInt(IDC_TO_MONTH, &ok, TRUE));
    CString variable;
    GetDlgItemText(IDC_LOOP_VARIABLE, variable);
    // The loop variable is a name of the file: separators and quotes go.
    CString clean;
    for (int i = 0; i < variable.GetLength(); ++i) {
        // Testing single bytes cannot split a Shift_JIS character: its second byte is 0x40 or
        // higher, above all three characters removed here.
        const char c = variable[i];
        if (c != ',' && c != ':' && c != '"')
            clean += c;
    }
    v.loopVariable = clean;
    m_values = v;
    return true;
}

void CConditionHeaderBar::UpdateControls()
{
    if (!m_hWnd)
        return;
    const int kind = Combo(this, IDC_PERIOD_KIND)->GetCurSel();
    const int loop = Combo(this, IDC_LOOP_KIND)->GetCurSel();
    // Kind 3 shows both dates, 1 the start and 2 the end; 0 and 4 show neither.
    const bool from = kind == 1 || kind == 3, to = kind == 2 || kind == 3;
    for (int id : {IDC_FROM_YEAR, IDC_FROM_MONTH, IDC_FROM_YEAR_LABEL, IDC_FROM_MONTH_LABEL})
        GetDlgItem(id)->ShowWindow(from ? SW_SHOW : SW_HIDE);
    for (int id : {IDC_TO_YEAR, IDC_TO_MONTH, IDC_TO_YEAR_LABEL, IDC_TO_MONTH_LABEL})
        GetDlgItem(id)->ShowWindow(to ? SW_SHOW : SW_HIDE);
    GetDlgItem(IDC_PERIOD_TILDE)->ShowWindow(kind >= 1 && kind <= 3 ? SW_SHOW : SW_HIDE);
    for (int id : {IDC_LOOP_VARIABLE, IDC_LOOP_VARIABLE_LABEL})
        GetDlgItem(id)->ShowWindow(loop > 0 ? SW_SHOW : SW_HIDE);
}

void CConditionHeaderBar::OnSelChange()
{
    Read(m_values);
    UpdateControls();
    if (m_pDoc)
        m_pDoc->SetModifiedFlag();
}

void CConditionHeaderBar::OnEditChange()
{
    // Typed text is not copied here; it reaches m_values at the next Read.
    if (m_pDoc)
        m_pDoc->SetModifiedFlag();
}

void CConditionHeaderBar::OnFunctionSelect()
{
    // Passed on as a WM_COMMAND with the same id and notification code 0, so the table handles it
    // like a command of its own.
    if (m_pTable)
        m_pTable->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FUNCTION_SELECT, 0), 0);
}
