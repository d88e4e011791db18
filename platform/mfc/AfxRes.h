// The framework's command, control-bar, pane, indicator and string ids, with
// the values the standard menus and resources use. Resource scripts include
// this file too, so it holds #define lines only.
#pragma once

#ifndef ID_SEPARATOR
#define ID_SEPARATOR 0
#endif

// Strings.
#define AFX_IDS_APP_TITLE 0xE000          // the application's name
#define AFX_IDS_IDLEMESSAGE 0xE001        // the status bar's text when nothing else is shown

// File commands.
#define ID_FILE_NEW 0xE100
#define ID_FILE_OPEN 0xE101
#define ID_FILE_CLOSE 0xE102
#define ID_FILE_SAVE 0xE103
#define ID_FILE_SAVE_AS 0xE104
#define ID_FILE_PAGE_SETUP 0xE105
#define ID_FILE_PRINT_SETUP 0xE106
#define ID_FILE_PRINT 0xE107
#define ID_FILE_PRINT_DIRECT 0xE108
#define ID_FILE_PRINT_PREVIEW 0xE109
#define ID_FILE_MRU_FILE1 0xE110
#define ID_FILE_MRU_FILE2 0xE111
#define ID_FILE_MRU_FILE3 0xE112
#define ID_FILE_MRU_FILE4 0xE113
#define ID_FILE_MRU_FIRST ID_FILE_MRU_FILE1
#define ID_FILE_MRU_LAST 0xE11F

// Edit commands.
#define ID_EDIT_CLEAR 0xE120
#define ID_EDIT_COPY 0xE122
#define ID_EDIT_CUT 0xE123
#define ID_EDIT_FIND 0xE124
#define ID_EDIT_PASTE 0xE125
#define ID_EDIT_REPLACE 0xE129
#define ID_EDIT_SELECT_ALL 0xE12A
#define ID_EDIT_UNDO 0xE12B
#define ID_EDIT_REDO 0xE12C

// Window and application commands.
#define ID_WINDOW_NEW 0xE130
#define ID_WINDOW_ARRANGE 0xE131
#define ID_WINDOW_CASCADE 0xE132
#define ID_WINDOW_TILE_HORZ 0xE133
#define ID_WINDOW_TILE_VERT 0xE134
#define ID_APP_ABOUT 0xE140
#define ID_APP_EXIT 0xE141
#define ID_NEXT_PANE 0xE150
#define ID_PREV_PANE 0xE151

// Control bars and their toggles.
#define ID_VIEW_TOOLBAR 0xE800
#define ID_VIEW_STATUS_BAR 0xE801
#define AFX_IDW_CONTROLBAR_FIRST 0xE800
#define AFX_IDW_TOOLBAR 0xE800
#define AFX_IDW_STATUS_BAR 0xE801
#define AFX_IDW_DIALOGBAR 0xE805
#define AFX_IDW_CONTROLBAR_LAST 0xE8FF
#define AFX_IDW_DOCKBAR_TOP 0xE81B
#define AFX_IDW_DOCKBAR_LEFT 0xE81C
#define AFX_IDW_DOCKBAR_RIGHT 0xE81D
#define AFX_IDW_DOCKBAR_BOTTOM 0xE81E

// Panes of a frame (a splitter's first pane, the single view).
#define AFX_IDW_PANE_FIRST 0xE900
#define AFX_IDW_PANE_LAST 0xE9FF

// Status-bar indicators.
#define ID_INDICATOR_EXT 0xE700
#define ID_INDICATOR_CAPS 0xE701
#define ID_INDICATOR_NUM 0xE702
#define ID_INDICATOR_SCRL 0xE703
#define ID_INDICATOR_OVR 0xE704
#define ID_INDICATOR_REC 0xE705
#define ID_INDICATOR_KANA 0xE706

// The framework's own strings (win/AfxFramework.rc).
#define AFX_IDS_UNTITLED 0xEF00           // a new document's title without a document name
#define AFX_IDS_ALLFILTER 0xEF01          // the file dialog's filter of all files
#define AFX_IDS_OPENFILE 0xEF02           // title of the open dialog
#define AFX_IDS_SAVEFILE 0xEF03           // title of the save dialog
#define AFX_IDS_RECENT_EMPTY 0xEF04       // the recent-file item while the list is empty
#define AFX_IDS_MDICHILD 0xEF05           // prompt of the window list's items
#define AFX_IDS_NO_PRINTER 0xEF06         // printing without a printer
#define AFX_IDS_CREATE_FAILED 0xEF07      // a document's window could not be made
#define AFX_IDS_PRINT_FAILED 0xEF08       // the printer refused the job
#define AFX_IDS_PREVIEW_FAILED 0xEF09     // the print preview could not be opened
#define AFX_IDS_PREVIEW_PAGE 0xEF0A       // the preview's page on the status bar
#define AFX_IDS_PREVIEW_PAGES 0xEF0B      // the preview's two pages on the status bar
#define AFX_IDS_PREVIEW_ONEPAGE 0xEF0C    // the page-count button while two pages show
#define AFX_IDS_PREVIEW_TWOPAGE 0xEF0D    // the page-count button while one page shows

// The print preview's bar (a dialog template) and its buttons.
#define AFX_IDD_PREVIEW_TOOLBAR 0x7801
#define AFX_IDW_PREVIEW_BAR 0xE810
#define AFX_ID_PREVIEW_CLOSE 0xE300
#define AFX_ID_PREVIEW_NUMPAGE 0xE301
#define AFX_ID_PREVIEW_NEXT 0xE302
#define AFX_ID_PREVIEW_PREV 0xE303
#define AFX_ID_PREVIEW_PRINT 0xE304
#define AFX_ID_PREVIEW_ZOOMIN 0xE305
#define AFX_ID_PREVIEW_ZOOMOUT 0xE306
