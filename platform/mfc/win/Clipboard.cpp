/*
 * Puts text or raw bytes on the Windows clipboard and reads them back. Reading and writing hold a
 * ClipboardLock for the duration of the call, so the clipboard is closed again on whichever path
 * returns. Writers empty the clipboard first and then hand over global memory through PutData;
 * readers copy the data out before the lock ends, because the handle stays the clipboard's
 * property. Registering a format and asking whether one is present need no lock.
 */
#include "AfxWin.h"
#include "WinText.h"

#include <cstring>

namespace {

// Opens the clipboard for the scope; another program may hold it briefly.
class ClipboardLock {
public:
    // Gives up after ten tries with 10 ms pauses, roughly a tenth of a second, so callers must
    // check IsOpen before going on.
    explicit ClipboardLock(CWnd* owner)
    {
        for (int attempt = 0; attempt < 10 && !m_open; ++attempt) {
            m_open = ::OpenClipboard(owner->GetSafeHwnd()) != FALSE;
            if (!m_open)
                ::Sleep(10);
        }
    }
    ~ClipboardLock()
    {
        if (m_open)
            ::CloseClipboard();
    }
    // A copy would close the clipboard a second time.
    ClipboardLock(const ClipboardLock&) = delete;
    ClipboardLock& operator=(const ClipboardLock&) = delete;
    bool IsOpen() const { return m_open; }

private:
    bool m_open = false;
};

// Returns a movable block, the kind SetClipboardData requires, or null on failure. The caller owns
// it until it is handed over.
HGLOBAL CopyToGlobal(const void* data, size_t size)
{
    // A movable block of zero bytes is created discarded and cannot be locked, so empty data still
    // gets one byte.
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, size > 0 ? size : 1);
    if (memory == nullptr)
        return nullptr;
    void* target = ::GlobalLock(memory);
    if (target == nullptr) {
        ::GlobalFree(memory);
        return nullptr;
    }
    if (size > 0)
        std::memcpy(target, data, size);
    ::GlobalUnlock(memory);
    return memory;
}

bool PutData(UINT format, const void* data, size_t size)
{
    HGLOBAL memory = CopyToGlobal(data, size);
    if (memory == nullptr)
        return false;
    // On success the system owns the memory and it must not be freed here; on failure it is still
    // ours.
    if (::SetClipboardData(format, memory) == nullptr) {
        ::GlobalFree(memory);
        return false;
    }
    return true;
}

}  // namespace

BOOL AfxClipboardSetText(CWnd* pOwner, LPCTSTR lpszText)
{
    ClipboardLock lock(pOwner);
    // Emptying drops the old formats and makes the window given at opening the owner, so it comes
    // after opening and before placing data.
    if (!lock.IsOpen() || !::EmptyClipboard())
        return FALSE;
    CString text(lpszText);
    std::wstring wide = AfxWide(text);
    // Both sizes include the terminator: ab takes 6 bytes as Unicode and 3 as CF_TEXT.
    return PutData(CF_UNICODETEXT, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t)) &&
           PutData(CF_TEXT, static_cast<LPCTSTR>(text), static_cast<size_t>(text.GetLength()) + 1);
}

BOOL AfxClipboardGetText(CWnd* pOwner, CString& rText)
{
    // Cleared before locking, so a failed call leaves an empty string and not the old text.
    rText.Empty();
    ClipboardLock lock(pOwner);
    if (!lock.IsOpen())
        return FALSE;
    if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
        const wchar_t* p = static_cast<const wchar_t*>(::GlobalLock(data));
        if (p == nullptr)
            return FALSE;
        // The block may be larger than the text or lack a terminator, so the scan stops at its
        // size.
        size_t limit = ::GlobalSize(data) / sizeof(wchar_t);
        size_t n = 0;
        while (n < limit && p[n] != L'\0')
            ++n;
        rText = AfxNarrow(p, static_cast<int>(n));
        ::GlobalUnlock(data);
        return TRUE;
    }
    if (HANDLE data = ::GetClipboardData(CF_TEXT)) {
        const char* p = static_cast<const char*>(::GlobalLock(data));
        if (p == nullptr)
            return FALSE;
        size_t limit = ::GlobalSize(data);
        rText = CString(p, static_cast<int>(strnlen(p, limit)));
        ::GlobalUnlock(data);
        return TRUE;
    }
    return FALSE;
}

UINT AfxClipboardRegisterFormat(LPCTSTR lpszFormatName)
{
    // Registering the same name again yields the same number, also in other programs, which lets
    // them share a format. Zero means failure.
    return ::RegisterClipboardFormatW(AfxWide(lpszFormatName).c_str());
}

BOOL AfxClipboardSetData(CWnd* pOwner, UINT nFormat, const void* pData, size_t nBytes)
{
    ClipboardLock lock(pOwner);
    if (!lock.IsOpen() || !::EmptyClipboard())
        return FALSE;
    return PutData(nFormat, pData, nBytes);
}

BOOL AfxClipboardGetData(CWnd* pOwner, UINT nFormat, CByteArray& rData)
{
    rData.RemoveAll();
    ClipboardLock lock(pOwner);
    if (!lock.IsOpen())
        return FALSE;
    HANDLE data = ::GetClipboardData(nFormat);
    if (data == nullptr)
        return FALSE;
    const BYTE* p = static_cast<const BYTE*>(::GlobalLock(data));
    if (p == nullptr)
        return FALSE;
    // This is the size of the block, which can exceed the bytes stored, so a format should carry
    // its own length if the exact size matters.
    size_t size = ::GlobalSize(data);
    rData.SetSize(static_cast<INT_PTR>(size));
    if (size > 0)
        std::memcpy(rData.GetData(), p, size);
    ::GlobalUnlock(data);
    return TRUE;
}

BOOL AfxClipboardHasFormat(UINT nFormat)
{
    return ::IsClipboardFormatAvailable(nFormat);
}
