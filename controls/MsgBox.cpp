// The message boxes of the Windows build.
#include "MsgBox.h"

#include "MsgBoxDlg.h"
#include "ZoWndGdi.h"

namespace {

int g_msgBoxStyle = 0;

int ShowBox(int mode, const char* text, bool focusSecond)
{
    // The mode doubles as the recorder's kind, so both numberings must agree: 0 OK only, 1 OK and
    // Cancel, 2 yes and no.
    ZoMsgBoxRecorder::Kind kind = static_cast<ZoMsgBoxRecorder::Kind>(mode);
    if (ZoMsgBoxRecorder::IsRecording())
        return ZoMsgBoxRecorder::Record(kind, text, focusSecond, g_msgBoxStyle);
    // Declared before the dialog so that it is destroyed after it.
    ZoWnd::CLibraryResources resources;
    CMsgBoxDlg dlg;
    // These must be set before DoModal, because OnInitDialog lays the box out from them.
    dlg.m_Style = g_msgBoxStyle;
    dlg.m_Mode = mode;
    dlg.m_FocusSecond = focusSecond;
    dlg.m_Text = text;
    return static_cast<int>(dlg.DoModal());
}

}  // namespace

extern "C" void SetMsgBoxStyle(int style) { g_msgBoxStyle = style; }

extern "C" void ZoMsgBox(const char* text) { ShowBox(0, text, false); }

extern "C" int ZoMsgBoxOkCancel(const char* text, bool focusCancel) { return ShowBox(1, text, focusCancel); }

extern "C" int ZoMsgBoxYesNo(const char* text, bool focusNo) { return ShowBox(2, text, focusNo); }
