// The private clipboard block "3D MAP": a block of heights copied between
// relief documents (also of two running copies of the program).
//
//   offset 0   16 bits unsigned   width w
//   offset 2   16 bits unsigned   height h
//   offset 4   w x h x 16 bits    heights, rows from the top, little-endian
//
// The block is exactly 4 + 2wh bytes.
#pragma once

#include "Afx.h"
#include "CtrlElvMap.h"

#include <vector>

namespace ReliefClip {

constexpr const char* kFormatName = "3D MAP";

// The cells a copy of the selection (corners in any order) takes, corners
// inclusive; false when its left equals its right or its top its bottom
// (such a selection enables Copy, but copying does nothing).
bool CopyCells(const CRect& selection, CRect& cells);

// The block of the cells of rect (normalised, corners inclusive), which lies
// inside the grid. Throws std::bad_alloc when it cannot be allocated.
std::vector<BYTE> BuildBlock(const Zo3dMap::CCtrlElvMap& map, const CRect& cells);

// Reads a block of size bytes. A side of 0 or above 32766, or fewer bytes
// than 4 + 2wh, count as no block: false.
bool ParseBlock(const BYTE* data, size_t size, int& w, int& h, std::vector<short>& samples);

}  // namespace ReliefClip
