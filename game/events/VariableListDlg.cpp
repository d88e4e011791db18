/*
 * Fills a read-only dialog from the tables in g_scriptVariables. OnInitDialog puts the scalars and
 * the array names into two grids, then creates all three grid windows over placeholder controls,
 * the element grid hidden. A selection in the array grid arrives as a notification and leads to
 * ShowArray, which refills the element grid from the chosen array or hides it. A line number in
 * the array grid is used directly as an index into m_arrays, so the two must keep the same order
 * while the dialog is open.
 */
#include "VariableListDlg.h"

#include "ScriptVariables.h"
#include "TextPlace.h"
#include "WordAssign.h"

BEGIN_MESSAGE_MAP(CVariableListDlg, CDialog)
    ON_NOTIFY(1, IDC_ARRAYS, OnSelectArray)
END_MESSAGE_MAP()

CVariableListDlg::CVariableListDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CVariableListDlg::~CVariableListDlg()
{
    // A grid has no window if the dialog was constructed but not opened, so the handle is tested
    // first.
    for (CCellCtrl* grid : {&m_Scalars, &m_Arrays, &m_Elements})
        if (grid->m_hWnd)
            grid->DestroyWindow();
}

BOOL CVariableListDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Columns and lines are set while the grids have no window yet; CreateEx follows at the end.
    m_Scalars.SetSeparater(0);
    m_Scalars.SetStyle(7);
    m_Scalars.SetColumn(0, 2, 200, "変数名", 2);
    m_Scalars.SetColumn(1, 2, 90, "内容", 2);
    m_Arrays.SetStyle(7);
    m_Arrays.SetColumn(0, 2, 200, "配列変数名", 0);
    m_Elements.SetStyle(7);
    m_Elements.SetColumn(0, 2, 50, "Index", 0);
    m_Elements.SetColumn(1, 2, 150, "内容", 0);

    const std::vector<SCRIPT_VARIABLE>& scalars = g_scriptVariables.m_variables;
    for (size_t i = 0; i < scalars.size(); ++i) {
        const int line = static_cast<int>(i);
        m_Scalars.InsertLine(line, 0);
        m_Scalars.SetLineItem(line, 0, scalars[i].name);
        m_Scalars.SetLineItem(line, 1, FormatValue(scalars[i].value));
    }
    const std::vector<SCRIPT_ARRAY>& arrays = g_scriptVariables.m_arrays;
    for (size_t i = 0; i < arrays.size(); ++i) {
        m_Arrays.InsertLine(static_cast<int>(i), 0);
        m_Arrays.SetLineItem(static_cast<int>(i), 0, arrays[i].name);
    }

    struct Place {
        CCellCtrl* grid;
        int place, id;
        bool visible;
    };
    // Each grid takes its placeholder's rectangle. IDC_ARRAYS must stay the array grid's ID,
    // because the message map listens for it.
    for (const Place& p : {Place{&m_Scalars, IDC_SCALAR_PLACE, IDC_SCALARS, true},
                           Place{&m_Arrays, IDC_ARRAY_PLACE, IDC_ARRAYS, true},
                           Place{&m_Elements, IDC_ELEMENT_PLACE, IDC_ELEMENTS, false}})
        p.grid->CreateEx(WS_EX_CLIENTEDGE, nullptr, "", WS_CHILD | (p.visible ? WS_VISIBLE : 0),
                         TakePlaceRect(this, p.place), this, p.id);
    if (CWnd* caption = GetDlgItem(IDC_ELEMENT_CAPTION))
        caption->ShowWindow(SW_HIDE);
    return TRUE;
}

void CVariableListDlg::OnSelectArray(NMHDR* hdr, LRESULT* result)
{
    *result = 0;
    ShowArray(reinterpret_cast<const NM_CELLCTRL*>(hdr)->line);
}

void CVariableListDlg::ShowArray(int line)
{
    CWnd* caption = GetDlgItem(IDC_ELEMENT_CAPTION);
    const std::vector<SCRIPT_ARRAY>& arrays = g_scriptVariables.m_arrays;
    if (line < 0 || line >= static_cast<int>(arrays.size())) {
        if (caption)
            caption->ShowWindow(SW_HIDE);
        m_Elements.ShowWindow(SW_HIDE);
        return;
    }
    const SCRIPT_ARRAY& a = arrays[static_cast<size_t>(line)];
    CString text;
    text.Format("%s の内容", static_cast<LPCSTR>(a.name));
    SetDlgItemText(IDC_ELEMENT_CAPTION, text);

    m_Elements.SetRedraw(FALSE);
    // Dropping the old lines first keeps a shorter array from showing rows of the previous one.
    m_Elements.DeleteAllLine();
    m_Elements.SetLineSize(static_cast<int>(a.values.size()));
    for (size_t i = 0; i < a.values.size(); ++i) {
        CString index;
        index.Format("%d", static_cast<int>(i));
        m_Elements.SetLineItem(static_cast<int>(i), 0, index);
        m_Elements.SetLineItem(static_cast<int>(i), 1, FormatValue(a.values[i]));
    }
    m_Elements.SetRedraw(TRUE);
    if (caption)
        caption->ShowWindow(SW_SHOW);
    m_Elements.ShowWindow(SW_SHOW);
    // Turning redraw back on does not repaint by itself, so the whole grid is repainted here.
    m_Elements.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}
