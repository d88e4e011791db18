// The message boxes of the build without windows: every box is recorded and
// answered by ZoMsgBoxRecorder.
#include "MsgBox.h"

namespace {
int g_msgBoxStyle = 0;
}

extern "C" void SetMsgBoxStyle(int style) { g_msgBoxStyle = style; }

extern "C" void ZoMsgBox(const char* text)
{
    ZoMsgBoxRecorder::Record(ZoMsgBoxRecorder::kOk, text, false, g_msgBoxStyle);
}

extern "C" int ZoMsgBoxOkCancel(const char* text, bool focusCancel)
{
    return ZoMsgBoxRecorder::Record(ZoMsgBoxRecorder::kOkCancel, text, focusCancel, g_msgBoxStyle);
}

extern "C" int ZoMsgBoxYesNo(const char* text, bool focusNo)
{
    return ZoMsgBoxRecorder::Record(ZoMsgBoxRecorder::kYesNo, text, focusNo, g_msgBoxStyle);
}
