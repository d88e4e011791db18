#include "ShellDlgUtil.h"

CRect TakePlaceholder(CWnd* dlg, int id)
{
    CRect r(0, 0, 0, 0);
    if (CWnd* place = dlg->GetDlgItem(id)) {
        place->GetWindowRect(&r);
        dlg->ScreenToClient(&r);
        place->ShowWindow(SW_HIDE);
    }
    return r;
}

void CreateShiftJisFont(CFont& font, int height, int weight, const char* face)
{
    font.CreateFont(height, 0, 0, 0, weight, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, face);
}

void SetListRow(CListCtrl& list, int row, const std::vector<CString>& texts, int icon, DWORD_PTR data)
{
    const char* first = texts.empty() ? "" : static_cast<LPCSTR>(texts[0]);
    if (row >= list.GetItemCount())
        list.InsertItem(LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM, row, first, 0, 0, icon, static_cast<LPARAM>(data));
    else
        list.SetItem(row, 0, LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM, first, icon, 0, 0, static_cast<LPARAM>(data));
    for (size_t c = 1; c < texts.size(); ++c)
        list.SetItemText(row, static_cast<int>(c), texts[c]);
}

void TrimListRows(CListCtrl& list, int count)
{
    while (list.GetItemCount() > count)
        list.DeleteItem(list.GetItemCount() - 1);
}

int SelectedListRow(const CListCtrl& list)
{
    return list.GetNextItem(-1, LVNI_SELECTED);
}
