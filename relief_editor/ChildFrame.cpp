/*
 * Lets the framework create this frame from its run-time class.
 */
#include "ChildFrame.h"

IMPLEMENT_DYNCREATE(CChildFrame, CMDIChildWnd)
