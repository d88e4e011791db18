// A dialog that answers F1 with the game's help. Windows only.
#pragma once

#include "AfxWin.h"

class CHelpDialog : public CDialog {
public:
    explicit CHelpDialog(UINT idd, CWnd* pParent = nullptr) : CDialog(idd, pParent) {}

    BOOL OnHelpInfo(HELPINFO* info);

    DECLARE_MESSAGE_MAP()
};
