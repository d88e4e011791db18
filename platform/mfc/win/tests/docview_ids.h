// Resource and command ids of the document/view window test.
#pragma once

// The routed command ids and the dialog bar's control ids both reach the frame as WM_COMMAND, so
// no number may stand for two of them.
#define IDR_MAINFRAME 128
#define IDR_TESTTYPE 129
#define IDD_TESTBAR 132

#define ID_ROUTE_VIEW 32771
#define ID_ROUTE_DOC 32772
#define ID_ROUTE_CHILD 32773
#define ID_ROUTE_MAIN 32774
#define ID_ROUTE_APP 32775
#define ID_ROUTE_ALL 32776
#define ID_TOOL_CHECKED 32777
#define ID_TOOL_FREE 32778

#define IDC_BAR_PUSH 1001
#define IDC_BAR_PUSH_FREE 1002
#define IDC_BAR_AUTO 1003
#define IDC_BAR_MANUAL 1004
#define IDC_BAR_COMBO 1005
#define IDC_BAR_EDIT 1006
