#include "ShellDlgUtil.h"

#include "ImageList.h"
#include "MessageDlg.h"

namespace {

// The lent icons, given back (never destroyed) when the program ends.
struct LentIcons {
    CImageList list;
    ~LentIcons() { list.Detach(); }
};

LentIcons& Lent()
{
    static LentIcons icons;
    return icons;
}

}  // namespace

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

void SetListRows(CListCtrl& list, const std::vector<ListRowView>& rows, std::vector<ListRowView>& shown)
{
    if (static_cast<size_t>(list.GetItemCount()) != shown.size())
        shown.clear();
    for (size_t i = 0; i < rows.size(); ++i) {
        const ListRowView& r = rows[i];
        if (i < shown.size() && shown[i].icon == r.icon && shown[i].data == r.data && shown[i].texts == r.texts)
            continue;
        SetListRow(list, static_cast<int>(i), r.texts, r.icon, r.data);
    }
    TrimListRows(list, static_cast<int>(rows.size()));
    shown = rows;
}

int SelectedListRow(const CListCtrl& list)
{
    return list.GetNextItem(-1, LVNI_SELECTED);
}

CSize FitToMainWindow(CWnd* dlg, CWnd* fallback)
{
    CRect own;
    dlg->GetWindowRect(&own);
    CRect target = own;
    CWnd* main = AfxGetMainWnd();
    if (!main || !main->m_hWnd || main == dlg)
        main = fallback;
    if (main && main->m_hWnd && main->m_hWnd != dlg->m_hWnd) {
        main->GetWindowRect(&target);
        target.DeflateRect(8, 8);
    }
    CRect placed = own;
    if (target.Width() >= own.Width()) {
        placed.left = target.left;
        placed.right = target.right;
    }
    if (target.Height() >= own.Height()) {
        placed.top = target.top;
        placed.bottom = target.bottom;
    }
    dlg->MoveWindow(&placed, FALSE);
    return CSize(placed.Width() - own.Width(), placed.Height() - own.Height());
}

void ShowScenarioText(CWnd* parent, const CString& caption, const char* name, const CString& text)
{
    CMessageDlg message(parent);
    message.m_Caption = caption;
    message.m_Heading.Format("%s", name);
    message.m_Text = text;
    message.DoModal();
}

void LendSmallIcons(HIMAGELIST icons)
{
    Lent().list.Detach();
    if (icons)
        Lent().list.Attach(icons);
}

CImageList* SmallIcons()
{
    return Lent().list.GetSafeHandle() ? &Lent().list : nullptr;
}
