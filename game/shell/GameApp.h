// The game program's application object: checks the machine, prepares the
// folders and the shared objects, runs the main dialog to its end and cleans
// up. InitInstance always returns FALSE: the program ends with the dialog.
// Windows only.
#pragma once

#include "AfxWin.h"

#include <string>

// The save folder beside a program folder (ending in a separator):
// "SaveData" if it exists, else "..\SaveData" if that exists, else
// "SaveData", which is created (a failure is not reported).
std::string ChooseSaveFolder(const std::string& programFolder);

class CGameApp : public CWinApp {
public:
    CGameApp();
    ~CGameApp() override;

    BOOL InitInstance() override;

    HCURSOR m_SizeCursor = nullptr;
    HCURSOR m_ArrowCursor = nullptr;
    HIMAGELIST m_SmallImages = nullptr;
    HBITMAP m_Image1 = nullptr;
    HBITMAP m_Image2 = nullptr;
    // What the main dialog returned (tests read it).
    INT_PTR m_DialogResult = 0;
};
