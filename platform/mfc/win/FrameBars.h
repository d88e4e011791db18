// The usual bars of a program's main frame: a flat, dockable toolbar loaded
// from a resource, docked at the top, and a status bar with the message pane
// and the kana, caps, num and scroll indicators.
#pragma once

class CFrameWnd;
class CToolBar;
class CStatusBar;

// Creates both bars on frame; false when either cannot be created.
bool ZoCreateFrameBars(CFrameWnd* frame, CToolBar& toolBar, CStatusBar& statusBar, UINT toolBarId);
