#include "TextPlace.h"

RECT CreateTextInPlace(CWnd* dlg, int placeholder, CMultiTextCtrl& ctrl, bool wrap)
{
    RECT area = {};
    if (CWnd* place = dlg->GetDlgItem(placeholder)) {
        place->GetWindowRect(&area);
        dlg->ScreenToClient(&area);
        place->ShowWindow(SW_HIDE);
    }
    ctrl.SetReturnLineEnd(wrap);
    ctrl.CreateEx(WS_EX_CLIENTEDGE, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_GROUP, area, dlg, 2004);
    return area;
}
