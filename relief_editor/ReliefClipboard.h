// The "3D MAP" block on the system clipboard (Windows build): copying a
// selection and reading a block for a paste. Heights travel this way between
// documents and between two running copies of the editor.
#pragma once

#include "AfxWin.h"
#include "CtrlElvMap.h"

#include <vector>

namespace ReliefClipboard {

// The registered id of the private format.
UINT RegisterFormat();

// Copy (57634): the selection's cells (corners in any order, inclusive). A
// selection one cell wide or high copies nothing. Failures show their
// message and leave nothing of ours on the clipboard.
void Copy(HWND owner, UINT format, const Zo3dMap::CCtrlElvMap& map, const CRect& selection);

// Whether the clipboard offers a block (enables Paste).
bool HasBlock(UINT format);

enum class ReadResult { cannotOpen, none, block };
// Reads a block (a damaged one counts as none); closes the clipboard again.
ReadResult Read(HWND owner, UINT format, std::vector<short>& samples, int& w, int& h);

}  // namespace ReliefClipboard
