/*
 * Moves blocks between the map and the system clipboard. Copy builds the block and hands it over
 * in global memory; Read locks the clipboard's memory and lets ParseBlock copy the heights out.
 * Both use the format id passed in, which has to be the one from RegisterFormat.
 */
#include "ReliefClipboard.h"

#include "ReliefClipBlock.h"

#include <cstring>
#include <new>

namespace ReliefClipboard {

UINT RegisterFormat()
{
    return ::RegisterClipboardFormatW(L"3D MAP");
}

void Copy(HWND owner, UINT format, const Zo3dMap::CCtrlElvMap& map, const CRect& selection)
{
    CRect cells;
    if (!ReliefClip::CopyCells(selection, cells))
        return;
    if (!::OpenClipboard(owner)) {
        AfxMessageBox("Cannot open the Clipboard");
        return;
    }
    // Emptying also makes owner the clipboard's owner, which SetClipboardData relies on.
    if (!::EmptyClipboard()) {
        AfxMessageBox("Cannot empty the Clipboard");
        ::CloseClipboard();
        return;
    }
    bool placed = false;
    try {
        // A failed allocation is caught below, so that the clipboard is still closed.
        const std::vector<BYTE> block = ReliefClip::BuildBlock(map, cells);
        if (HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, block.size())) {
            if (void* p = ::GlobalLock(memory)) {
                std::memcpy(p, block.data(), block.size());
                ::GlobalUnlock(memory);
                // On success the system owns the memory and it must not be freed here; on failure
                // it is still ours.
                placed = ::SetClipboardData(format, memory) != nullptr;
            }
            if (!placed)
                ::GlobalFree(memory);
        }
    } catch (const std::bad_alloc&) {
        placed = false;
    }
    ::CloseClipboard();
    // Shown after closing, so that other programs can use the clipboard while the message waits.
    if (!placed)
        AfxMessageBox("サイズが大きすぎます");
}

bool HasBlock(UINT format)
{
    return ::IsClipboardFormatAvailable(format) != FALSE;
}

ReadResult Read(HWND owner, UINT format, std::vector<short>& samples, int& w, int& h)
{
    if (!::OpenClipboard(owner)) {
        AfxMessageBox("Cannot open the Clipboard");
        return ReadResult::cannotOpen;
    }
    ReadResult result = ReadResult::none;
    if (HANDLE memory = ::GetClipboardData(format)) {
        // The handle stays the clipboard's: it is not freed, and its data must be copied before
        // CloseClipboard.
        const SIZE_T size = ::GlobalSize(memory);
        if (const BYTE* p = static_cast<const BYTE*>(::GlobalLock(memory))) {
            if (ReliefClip::ParseBlock(p, size, w, h, samples))
                result = ReadResult::block;
            ::GlobalUnlock(memory);
        }
    }
    ::CloseClipboard();
    return result;
}

}  // namespace ReliefClipboard
