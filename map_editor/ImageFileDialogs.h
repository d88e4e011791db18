// The image files of the texture and image dialogs: loading through the open
// dialog, and saving in the form the image holds (its JPEG or PNG bytes as
// they are, else an uncompressed BMP) through the save dialog.
#pragma once

#include "AfxWin.h"
#include "ControlBmp.h"

extern const char kImageFileFilter[];

// The open dialog, then the file into image. False when cancelled; a file
// that gives no picture says "ファイル読み込みエラー", is false too and leaves
// image as it was.
bool LoadImageThroughDialog(CWnd* owner, ZoBmp::CControlBmp& image);
// The file half of it: path into image, or the message, false and image kept.
bool LoadImageFileKeeping(LPCTSTR path, ZoBmp::CControlBmp& image);
// The save dialog for the image's form, then the file; a failed write says
// "ファイルセーブエラー".
void SaveImageThroughDialog(CWnd* owner, const ZoBmp::CControlBmp& image);
