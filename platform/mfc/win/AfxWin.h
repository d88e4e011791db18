// The window half of our MFC stand-in (Windows build only): include this
// instead of MFC's window headers. It brings Afx.h, the Win32 headers and
// every window, GDI and control class.
#pragma once

#include "Afx.h"

#include <commctrl.h>
#include <commdlg.h>
#include <shellapi.h>

#include "CmdTarget.h"
#include "Wnd.h"
#include "GdiObject.h"
#include "Dc.h"
#include "RecentFileList.h"
#include "WinApp.h"
#include "Dialog.h"
#include "DataExchange.h"
#include "Menu.h"
#include "ImageList.h"
#include "StdCtrls.h"
#include "CommonCtrls.h"
#include "ListCtrl.h"
#include "FileDialog.h"
#include "Clipboard.h"
#include "HtmlHelp.h"
#include "FrameWnd.h"
#include "View.h"
#include "ScrollView.h"
#include "PreviewView.h"
#include "ControlBar.h"
#include "ToolBar.h"
#include "StatusBar.h"
#include "DialogBar.h"
#include "MDIFrameWnd.h"
#include "MDIChildWnd.h"
#include "SplitterWnd.h"
#include "DocTemplate.h"
#include "FrameBars.h"
#include "ProgramFolder.h"
