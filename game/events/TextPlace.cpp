/*
 * Swaps a dialog's placeholder control for a text view: the rectangle is taken first, then the
 * view is created in it.
 */
#include "TextPlace.h"

RECT TakePlaceRect(CWnd* dlg, int placeholder)
{
    RECT area = {};
    if (CWnd* place = dlg->GetDlgItem(placeholder)) {
        place->GetWindowRect(&area);
        // CreateEx expects a child's position in the parent's client coordinates.
        dlg->ScreenToClient(&area);
        place->ShowWindow(SW_HIDE);
    }
    return area;
}

RECT CreateTextInPlace(CWnd* dlg, int placeholder, CMultiTextCtrl& ctrl, bool wrap)
{
    const RECT area = TakePlaceRect(dlg, placeholder);
    ctrl.SetReturnLineEnd(wrap);
    ctrl.CreateEx(WS_EX_CLIENTEDGE, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_GROUP, area, dlg, 2004);
    return area;
}
