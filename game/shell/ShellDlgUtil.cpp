/*
 * Gives the dialogs shared helpers for layout, fonts, list rows, a text message and a borrowed
 * icon list. SetListRows is the incremental way to fill a list: it compares new rows with the
 * caller's snapshot, writes the differences, and uses SetListRow and TrimListRows where the row
 * count changes. The snapshot belongs to one list and has to be kept between calls. The icon list
 * is the only state held here, and its handle stays the lender's.
 */
#include "ShellDlgUtil.h"

#include "ImageList.h"
#include "MessageDlg.h"

#include <algorithm>

namespace {

// The lent icons, given back (never destroyed) when the program ends.
struct LentIcons {
    CImageList list;
    // CImageList's own destructor destroys a handle that is still attached, so it has to be let go
    // before the member is destroyed.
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
    // GDI takes a positive height as the cell height and a negative one as the character height;
    // width 0 lets it choose a matching width.
    font.CreateFont(height, 0, 0, 0, weight, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, face);
}

void SetListRow(CListCtrl& list, int row, const std::vector<CString>& texts, int icon, DWORD_PTR data)
{
    const char* first = texts.empty() ? "" : static_cast<LPCSTR>(texts[0]);
    // Write new rows in ascending order without gaps. The control appends an item whose index lies
    // beyond its end, so the texts of the further columns would then be set on an index other than
    // the new row's.
    if (row >= list.GetItemCount())
        list.InsertItem(LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM, row, first, 0, 0, icon, static_cast<LPARAM>(data));
    else
        list.SetItem(row, 0, LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM, first, icon, 0, 0, static_cast<LPARAM>(data));
    for (size_t c = 1; c < texts.size(); ++c)
        list.SetItemText(row, static_cast<int>(c), texts[c]);
}

void TrimListRows(CListCtrl& list, int count)
{
    // Deleting from the end keeps the indices of the remaining rows unchanged.
    while (list.GetItemCount() > count)
        list.DeleteItem(list.GetItemCount() - 1);
}

void SetListRows(CListCtrl& list, const std::vector<ListRowView>& rows, std::vector<ListRowView>& shown)
{
    // A different row count means the list was changed elsewhere and the snapshot no longer
    // describes it. Once it is dropped, no row is compared and the given rows are written whole.
    if (static_cast<size_t>(list.GetItemCount()) != shown.size())
        shown.clear();
    const CString none;
    // A missing column counts as empty text, so a row going from three texts to two has its third
    // column blanked.
    auto text = [&none](const ListRowView& v, size_t c) -> const CString& {
        return c < v.texts.size() ? v.texts[c] : none;
    };
    // A row shown already gets only the fields that changed: each field set
    // repaints its row, and the first column's fields notify the parent.
    for (size_t i = 0; i < rows.size() && i < shown.size(); ++i) {
        const ListRowView& r = rows[i];
        const ListRowView& was = shown[i];
        const int row = static_cast<int>(i);
        // The control takes only the fields named in the mask; the other arguments of SetItem are
        // ignored.
        UINT mask = 0;
        if (text(r, 0) != text(was, 0))
            mask |= LVIF_TEXT;
        if (r.icon != was.icon)
            mask |= LVIF_IMAGE;
        if (r.data != was.data)
            mask |= LVIF_PARAM;
        if (mask)
            list.SetItem(row, 0, mask, text(r, 0), r.icon, 0, 0, static_cast<LPARAM>(r.data));
        for (size_t c = 1; c < std::max(r.texts.size(), was.texts.size()); ++c)
            if (text(r, c) != text(was, c))
                list.SetItemText(row, static_cast<int>(c), text(r, c));
    }
    if (rows.size() != shown.size()) {
        // Rows added or removed change the list's scroll range with each
        // one: they are made with the list's drawing off, and the list is
        // drawn once. (Turning drawing back on shows a window: a hidden
        // list is left as it is.)
        const bool visible = (list.GetStyle() & WS_VISIBLE) != 0;
        if (visible)
            list.SetRedraw(FALSE);
        // Just one of the two steps has work. From 3 rows to 5, rows 3 and 4 are inserted; from 5
        // to 3, the loop does not run and the trim removes rows 4 and 3.
        for (size_t i = shown.size(); i < rows.size(); ++i)
            SetListRow(list, static_cast<int>(i), rows[i].texts, rows[i].icon, rows[i].data);
        TrimListRows(list, static_cast<int>(rows.size()));
        if (visible) {
            list.SetRedraw(TRUE);
            list.Invalidate();
        }
    }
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
    // Starting from the dialog's own rectangle makes the growth 0 when there is no other window to
    // fit to.
    CRect target = own;
    CWnd* main = AfxGetMainWnd();
    if (!main || !main->m_hWnd || main == dlg)
        main = fallback;
    if (main && main->m_hWnd && main->m_hWnd != dlg->m_hWnd) {
        main->GetWindowRect(&target);
        target.DeflateRect(8, 8);
    }
    CRect placed = own;
    // Width and height are decided separately. A main window 800 wide leaves 784: a dialog 700
    // wide is stretched to it and grows by 84, while one 790 wide keeps its edges and grows by 0.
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
    // The name goes through "%s" so that a percent sign in it is not read as a format.
    message.m_Heading.Format("%s", name);
    message.m_Text = text;
    message.DoModal();
}

void LendSmallIcons(HIMAGELIST icons)
{
    // The old handle is released without being destroyed, which also leaves the object empty, as
    // Attach needs.
    Lent().list.Detach();
    if (icons)
        Lent().list.Attach(icons);
}

CImageList* SmallIcons()
{
    return Lent().list.GetSafeHandle() ? &Lent().list : nullptr;
}
