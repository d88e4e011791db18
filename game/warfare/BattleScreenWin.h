// Small pieces the battle screens share: list columns and rows, enabling and
// showing controls, the focus rule, list colours, fonts. Windows only.
#pragma once

#include "AfxWin.h"
#include "ControlBmp.h"
#include "ListCtrl.h"

#include <string>
#include <vector>

void AddListColumns(CListCtrl& list, const std::vector<CString>& titles, const std::vector<int>& widths);
// Replaces the list's rows (cells of each row, item data of each row).
void FillList(CListCtrl& list, const std::vector<std::vector<std::string>>& rows, const std::vector<int>& data);
void EnableControl(CWnd* dialog, int id, bool enable);
void ShowControl(CWnd* dialog, int id, bool show);
// When the focus is on no enabled control of the dialog, `id` takes it.
void KeepFocus(CWnd* dialog, int id);
// Background and text background of a list (0xRRGGBB), redrawn.
void ColourList(CListCtrl* list, unsigned rgb);
// "ＭＳ Ｐゴシック" or another face in the Shift-JIS character set.
void MakeBattleFont(CFont& font, int height, int width, int weight, const char* face);
// Sets the picture of a static control (SS_BITMAP).
void ShowPicture(CWnd* dialog, int id, HBITMAP bitmap);
// Waits with the messages of the screen's windows painted.
void PauseWithPaint(CWnd* dialog, unsigned milliseconds);
// Scene text: a caption in black one pixel right and down, then white, with
// a black frame one pixel right and down and a white frame; a shadowed line;
// a label box in black, then yellow one pixel up and left.
void DrawFramedCaption(ZoBmp::CControlBmp& scene, const char* text, RECT r, CFont* font);
void DrawShadowText(ZoBmp::CControlBmp& scene, const char* text, RECT r, CFont* font, bool shadowRightDown);
void DrawLabelBox(ZoBmp::CControlBmp& scene, const char* text, RECT r, CFont* font);
// The width of text in the font, in pixels.
int TextWidth(CFont* font, const char* text);
