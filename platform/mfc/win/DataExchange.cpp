/*
 * Moves values between dialog controls and member variables and checks them. UpdateData makes a
 * CDataExchange and passes it to DoDataExchange, whose DDX_ calls each prepare a control and then
 * read or fill it, according to m_bSaveAndValidate. The DDV_ calls check the value just read. A
 * failure shows a message, and Fail returns the focus to the last prepared control and throws,
 * which ends the exchange at that field. A DDV_ call must therefore come directly after the DDX_
 * call for its field.
 */
#include "AfxWin.h"
#include "WinText.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cstdlib>

namespace {

// The platform's validation messages.
const char kParseInt[] = "整数を入力してください。";
const char kParseUInt[] = "正の整数を入力してください。";
const char kParseReal[] = "数値を入力してください。";
// The length modifiers in these formats must match the argument types in the DDV_ functions: long
// here, unsigned long in the next.
const char kIntRange[] = "%ld から %ld までの整数を入力してください。";
const char kUIntRange[] = "%lu から %lu までの整数を入力してください。";
// Each %.*g takes two arguments, an int precision and then the double.
const char kRealRange[] = "%.*g から %.*g までの数値を入力してください。";
const char kMaxChars[] = "%d 文字以内で入力してください。";

// Does not return, since Fail throws; code after a call runs only for a good value.
void FailWith(CDataExchange* pDX, const CString& message)
{
    // The box comes first, so that Fail sets the focus after it has closed.
    AfxMessageBox(message, MB_ICONEXCLAMATION);
    pDX->Fail();
}

// Sets the text only when it differs, so unchanged fields do not flicker.
void SetTextIfChanged(HWND hWnd, LPCTSTR text)
{
    CWnd* wnd = CWnd::FromHandle(hWnd);
    CString current;
    wnd->GetWindowText(current);
    if (current != text)
        wnd->SetWindowText(text);
}

CString ControlText(HWND hWnd)
{
    CString text;
    CWnd::FromHandle(hWnd)->GetWindowText(text);
    return text;
}

bool IsBlank(const char* p)
{
    while (*p == ' ' || *p == '\t')
        ++p;
    return *p == '\0';
}

// Whole-text parses: leading and trailing blanks allowed, nothing else.
bool ParseLong(const CString& text, long long& value)
{
    const char* start = text;
    char* end = nullptr;
    // strtoll reports overflow only through errno and does not clear it on success, so an old
    // error must be removed first.
    errno = 0;
    value = std::strtoll(start, &end, 10);
    // end == start means that no digits were found, as with empty text. "12 " passes; "12a" leaves
    // "a" and fails.
    return end != start && errno == 0 && IsBlank(end);
}

bool ParseDouble(const CString& text, double& value)
{
    const char* start = text;
    char* end = nullptr;
    errno = 0;
    value = std::strtod(start, &end);
    return end != start && errno == 0 && IsBlank(end);
}

// Shared by the signed DDX_Text overloads; the limits are those of T.
template <class T>
void TextSigned(CDataExchange* pDX, int nIDC, T& value, long long minValue, long long maxValue)
{
    HWND hWnd = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        long long parsed = 0;
        // The range is tested on the wide value before the cast: 40000 for a short would otherwise
        // be stored as -25536. On failure value keeps its old contents.
        if (!ParseLong(ControlText(hWnd), parsed) || parsed < minValue || parsed > maxValue)
            FailWith(pDX, kParseInt);
        value = static_cast<T>(parsed);
    } else {
        CString text;
        text.Format("%lld", static_cast<long long>(value));
        SetTextIfChanged(hWnd, text);
    }
}

// Parsed as signed, so that "-1" is seen as negative and refused instead of wrapping to a large
// number. The largest limit used, 0xFFFFFFFF, fits well within long long.
template <class T>
void TextUnsigned(CDataExchange* pDX, int nIDC, T& value, unsigned long long maxValue)
{
    HWND hWnd = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        long long parsed = 0;
        if (!ParseLong(ControlText(hWnd), parsed) || parsed < 0 ||
            static_cast<unsigned long long>(parsed) > maxValue)
            FailWith(pDX, kParseUInt);
        value = static_cast<T>(parsed);
    } else {
        CString text;
        text.Format("%llu", static_cast<unsigned long long>(value));
        SetTextIfChanged(hWnd, text);
    }
}

// digits is the number of significant digits shown. With FLT_DIG (6) a float 0.1 appears as 0.1,
// not as 0.100000001490116.
template <class T>
void TextReal(CDataExchange* pDX, int nIDC, T& value, int digits)
{
    HWND hWnd = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        double parsed = 0;
        if (!ParseDouble(ControlText(hWnd), parsed))
            FailWith(pDX, kParseReal);
        value = static_cast<T>(parsed);
    } else {
        CString text;
        text.Format("%.*g", digits, static_cast<double>(value));
        SetTextIfChanged(hWnd, text);
    }
}

}  // namespace

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd)
{
}

HWND CDataExchange::PrepareCtrl(int nIDC)
{
    HWND hWnd = ::GetDlgItem(m_pDlgWnd->GetSafeHwnd(), nIDC);
    ASSERT(hWnd != nullptr);
    m_hWndLastControl = hWnd;
    // Cleared for every control; PrepareEditCtrl sets it again afterwards, so the order of its two
    // steps matters.
    m_bEditLastControl = FALSE;
    return hWnd;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    HWND hWnd = PrepareCtrl(nIDC);
    m_bEditLastControl = TRUE;
    return hWnd;
}

void CDataExchange::Fail()
{
    // The focus moves only when saving; a failure while filling the controls just throws.
    if (m_bSaveAndValidate && m_hWndLastControl != nullptr) {
        HWND dialog = m_pDlgWnd->GetSafeHwnd();
        // Through the dialog manager, so the default button stays right.
        ::SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(m_hWndLastControl), 1);
        ::SetFocus(m_hWndLastControl);
        // Selects the whole text, so that typing replaces the bad entry.
        if (m_bEditLastControl)
            ::SendMessageW(m_hWndLastControl, EM_SETSEL, 0, -1);
    }
    throw CUserException();
}

// Only CUserException is caught; other exceptions pass to the caller. Members stored before the
// failing field keep their new values.
BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (const CUserException&) {
        return FALSE;
    }
    return TRUE;
}

// A window that does not override this exchanges nothing, and its UpdateData returns TRUE.
void CWnd::DoDataExchange(CDataExchange* /*pDX*/) {}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) { TextSigned(pDX, nIDC, value, INT_MIN, INT_MAX); }
void DDX_Text(CDataExchange* pDX, int nIDC, long& value) { TextSigned(pDX, nIDC, value, LONG_MIN, LONG_MAX); }
void DDX_Text(CDataExchange* pDX, int nIDC, short& value) { TextSigned(pDX, nIDC, value, SHRT_MIN, SHRT_MAX); }
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) { TextUnsigned(pDX, nIDC, value, UINT_MAX); }
void DDX_Text(CDataExchange* pDX, int nIDC, DWORD& value) { TextUnsigned(pDX, nIDC, value, 0xFFFFFFFFull); }
void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value) { TextUnsigned(pDX, nIDC, value, 255); }
void DDX_Text(CDataExchange* pDX, int nIDC, double& value) { TextReal(pDX, nIDC, value, DBL_DIG); }
void DDX_Text(CDataExchange* pDX, int nIDC, float& value) { TextReal(pDX, nIDC, value, FLT_DIG); }

// Text is taken as it is, with no parsing, so this overload cannot fail on its contents.
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWnd = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = ControlText(hWnd);
    else
        SetTextIfChanged(hWnd, value);
}

// The value is the button's own check state: 0 clear, 1 checked, 2 indeterminate for three-state
// buttons.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWnd = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = static_cast<int>(::SendMessageW(hWnd, BM_GETCHECK, 0, 0));
    else
        ::SendMessageW(hWnd, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    // nIDC is the first button of the group; the group runs up to the next
    // control with the group style.
    HWND hWnd = pDX->PrepareCtrl(nIDC);
    // Stays -1 when no button of the group is checked.
    if (pDX->m_bSaveAndValidate)
        value = -1;
    int index = 0;
    do {
        // Other controls inside the group are passed over without being counted: for radio, label,
        // radio with the last one checked, the value is 1.
        if ((::SendMessageW(hWnd, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) != 0) {
            if (pDX->m_bSaveAndValidate) {
                if (::SendMessageW(hWnd, BM_GETCHECK, 0, 0) != 0)
                    value = index;
            } else {
                ::SendMessageW(hWnd, BM_SETCHECK, index == value, 0);
            }
            ++index;
        }
        // The step comes before the group test because the first button normally has the group
        // style itself. The walk follows the dialog's Z order, which is its tab order.
        hWnd = ::GetWindow(hWnd, GW_HWNDNEXT);
    } while (hWnd != nullptr && (::GetWindowLongW(hWnd, GWL_STYLE) & WS_GROUP) == 0);
}

// An index of -1 means no selection, in both directions.
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    HWND hWnd = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = static_cast<int>(::SendMessageW(hWnd, CB_GETCURSEL, 0, 0));
    else
        ::SendMessageW(hWnd, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWnd = pDX->PrepareCtrl(nIDC);
    CComboBox* combo = reinterpret_cast<CComboBox*>(CWnd::FromHandle(hWnd));
    // The low two style bits hold the combo box type; every type but the drop-down list has an
    // edit field.
    bool hasEdit = (::GetWindowLongW(hWnd, GWL_STYLE) & 0x3) != CBS_DROPDOWNLIST;
    if (pDX->m_bSaveAndValidate) {
        int selected = combo->GetCurSel();
        // With an edit field the typed text counts, even if a list item is selected.
        if (hasEdit || selected < 0)
            combo->GetWindowText(value);
        else
            combo->GetLBText(selected, value);
    } else if (combo->SelectString(-1, value) == CB_ERR && hasEdit) {
        // Text that is not in the list can be shown only where there is an edit field; a drop-down
        // list keeps its selection.
        SetTextIfChanged(hWnd, value);
    }
}

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    HWND hWnd = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = static_cast<int>(::SendMessageW(hWnd, LB_GETCURSEL, 0, 0));
    else
        ::SendMessageW(hWnd, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDX_Slider(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWnd = pDX->PrepareCtrl(nIDC);
    // The trackbar's position is used as it is; its range must be set before filling, or the
    // position is clipped to the old one.
    if (pDX->m_bSaveAndValidate)
        value = static_cast<int>(::SendMessageW(hWnd, TBM_GETPOS, 0, 0));
    else
        ::SendMessageW(hWnd, TBM_SETPOS, TRUE, value);
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    // Runs at each UpdateData but attaches only the first time. On later passes the control is not
    // prepared, so the last prepared control is still that of an earlier field.
    if (rControl.m_hWnd != nullptr)
        return;
    HWND hWnd = pDX->PrepareCtrl(nIDC);
    VERIFY(rControl.SubclassWindow(hWnd));
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal)
{
    // Widening int to long loses nothing, so the check and the message are shared.
    DDV_MinMaxLong(pDX, value, minVal, maxVal);
}

void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal)
{
    // Both limits are allowed values. Nothing is checked while filling the controls.
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    CString message;
    message.Format(kIntRange, minVal, maxVal);
    FailWith(pDX, message);
}

void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal)
{
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    CString message;
    // The casts match the %lu in the format, since variable arguments are not converted.
    message.Format(kUIntRange, static_cast<unsigned long>(minVal), static_cast<unsigned long>(maxVal));
    FailWith(pDX, message);
}

void DDV_MinMaxDouble(CDataExchange* pDX, double const& value, double minVal, double maxVal)
{
    // A NaN fails both comparisons and is therefore refused.
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    CString message;
    message.Format(kRealRange, DBL_DIG, minVal, DBL_DIG, maxVal);
    FailWith(pDX, message);
}

void DDV_MaxChars(CDataExchange* pDX, CString const& value, int nChars)
{
    // While filling, the limit is given to the edit control, so the user can't type past it. It
    // goes to the control prepared last, and only if that was done by PrepareEditCtrl.
    if (!pDX->m_bSaveAndValidate) {
        if (pDX->m_hWndLastControl != nullptr && pDX->m_bEditLastControl)
            ::SendMessageW(pDX->m_hWndLastControl, EM_LIMITTEXT, static_cast<WPARAM>(nChars), 0);
        return;
    }
    if (value.GetLength() <= nChars)
        return;
    CString message;
    message.Format(kMaxChars, nChars);
    FailWith(pDX, message);
}
