/*
 * Implements the image list wrapper over the common controls API. Both Create overloads register
 * the control classes, make a list and hand it to Attach, and from then on the other methods pass
 * m_hImageList to the matching ImageList function. DeleteImageList, which the destructor also
 * calls, ends that ownership. FromHandle takes another path: it looks up a wrapper for a bare
 * handle in AfxTempMap, using the two local helpers.
 */
#include "AfxWin.h"
#include "TempMap.h"

namespace {

// Used by the temporary map to probe a handle. The sizes are discarded; what counts is whether the
// call succeeds.
bool IsImageListAlive(void* h)
{
    int cx = 0;
    int cy = 0;
    return ::ImageList_GetIconSize(static_cast<HIMAGELIST>(h), &cx, &cy) != FALSE;
}

// Writes the field directly, since Attach would refuse a wrapper that already holds a handle.
void SetImageListHandle(CImageList* list, void* h)
{
    list->m_hImageList = static_cast<HIMAGELIST>(h);
}

}  // namespace

void AfxInitCommonControls()
{
    static bool done = false;
    if (done)
        return;
    INITCOMMONCONTROLSEX init = { sizeof(INITCOMMONCONTROLSEX),
                                  ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES | ICC_TAB_CLASSES | ICC_UPDOWN_CLASS |
                                      ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES | ICC_PROGRESS_CLASS };
    // done becomes true only on success, so a failed registration is tried again at the next call.
    done = ::InitCommonControlsEx(&init) != FALSE;
}

CImageList::~CImageList()
{
    DeleteImageList();
}

CImageList* CImageList::FromHandle(HIMAGELIST hImageList)
{
    if (hImageList == nullptr)
        return nullptr;
    return AfxTempMap<CImageList>::Lookup(hImageList, &SetImageListHandle, &IsImageListAlive);
}

BOOL CImageList::Attach(HIMAGELIST hImageList)
{
    // Refusing null lets both Create overloads return this result directly: a failed creation
    // yields a null handle and so FALSE. Refusing a second handle keeps the one already held from
    // being overwritten.
    if (hImageList == nullptr || m_hImageList != nullptr)
        return FALSE;
    m_hImageList = hImageList;
    return TRUE;
}

HIMAGELIST CImageList::Detach()
{
    HIMAGELIST h = m_hImageList;
    m_hImageList = nullptr;
    return h;
}

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow)
{
    AfxInitCommonControls();
    return Attach(::ImageList_Create(cx, cy, nFlags, nInitial, nGrow));
}

BOOL CImageList::Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask)
{
    AfxInitCommonControls();
    // cx is the width of one image, and the bitmap is cut into as many as fit: 64 pixels with cx
    // 16 give 4 images. LR_CREATEDIBSECTION keeps the bitmap's own colour format instead of
    // converting it to the display's.
    return Attach(::ImageList_LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nBitmapID), cx, nGrow, crMask,
                                         IMAGE_BITMAP, LR_CREATEDIBSECTION));
}

BOOL CImageList::DeleteImageList()
{
    if (m_hImageList == nullptr)
        return FALSE;
    // Detach clears the field before the list is destroyed, so a later call, such as the
    // destructor's after an explicit delete, stops at the null test and does not destroy it twice.
    return ::ImageList_Destroy(Detach());
}

int CImageList::GetImageCount() const { return ::ImageList_GetImageCount(m_hImageList); }

int CImageList::Add(CBitmap* pbmImage, COLORREF crMask)
{
    return ::ImageList_AddMasked(m_hImageList, static_cast<HBITMAP>(pbmImage->GetSafeHandle()), crMask);
}

int CImageList::Add(CBitmap* pbmImage, CBitmap* pbmMask)
{
    return ::ImageList_Add(m_hImageList, static_cast<HBITMAP>(pbmImage->GetSafeHandle()),
                           static_cast<HBITMAP>(pbmMask->GetSafeHandle()));
}

// Appends, being ImageList_ReplaceIcon with index -1; the result is the new image's index, or -1
// on failure.
int CImageList::Add(HICON hIcon) { return ::ImageList_AddIcon(m_hImageList, hIcon); }

BOOL CImageList::Replace(int nImage, CBitmap* pbmImage, CBitmap* pbmMask)
{
    return ::ImageList_Replace(m_hImageList, nImage, static_cast<HBITMAP>(pbmImage->GetSafeHandle()),
                               static_cast<HBITMAP>(pbmMask->GetSafeHandle()));
}

int CImageList::Replace(int nImage, HICON hIcon) { return ::ImageList_ReplaceIcon(m_hImageList, nImage, hIcon); }
// Images after nImage move down by one, so stored indexes above it must be adjusted. An index of
// -1 removes all images.
BOOL CImageList::Remove(int nImage) { return ::ImageList_Remove(m_hImageList, nImage); }

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle)
{
    return ::ImageList_Draw(m_hImageList, nImage, pDC->GetSafeHdc(), pt.x, pt.y, nStyle);
}

COLORREF CImageList::SetBkColor(COLORREF cr) { return ::ImageList_SetBkColor(m_hImageList, cr); }
COLORREF CImageList::GetBkColor() const { return ::ImageList_GetBkColor(m_hImageList); }
// Each call creates a new icon, which the caller must release with DestroyIcon.
HICON CImageList::ExtractIcon(int nImage) { return ::ImageList_GetIcon(m_hImageList, nImage, ILD_NORMAL); }

BOOL CImageList::GetImageInfo(int nImage, IMAGEINFO* pImageInfo) const
{
    return ::ImageList_GetImageInfo(m_hImageList, nImage, pImageInfo);
}

// nOverlay is a one-based overlay number, not an image index; drawing selects it with
// INDEXTOOVERLAYMASK.
BOOL CImageList::SetOverlayImage(int nImage, int nOverlay)
{
    return ::ImageList_SetOverlayImage(m_hImageList, nImage, nOverlay);
}
