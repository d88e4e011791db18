/*
 * Builds a toolbar from a resource, keeps its buttons in step with the command handlers and lets
 * the user drag it to another side of the frame. LoadToolBar reads sizes and commands, SetImages
 * makes a normal and a greyed image list from the bitmap, and SetButtons fills the control.
 * OnUpdateCmdUI then walks the buttons and writes each command's state into the control, which
 * holds that state itself. The gripper is a strip of the non-client area: WindowProc reserves,
 * paints and hit-tests it, and a drag begun there ends in DockAt. The window must exist before
 * buttons or images are loaded, because both are sent to it as messages.
 */
#include "AfxWin.h"
#include "WinText.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

namespace {

// A toolbar button's user interface.
class CToolCmdUI : public CCmdUI {
public:
    // Set by OnUpdateCmdUI before the first DoUpdate; the state messages go to this window with
    // m_nID as the button's command.
    HWND m_hToolBar = nullptr;
    void Enable(BOOL bOn) override
    {
        CCmdUI::Enable(bOn);
        SetStateBits(TBSTATE_ENABLED, bOn ? TBSTATE_ENABLED : 0);
    }
    void SetCheck(int nCheck) override
    {
        // Both bits are in the mask, so moving from checked to indeterminate clears the old one. A
        // value other than 1 or 2 clears both.
        SetStateBits(TBSTATE_CHECKED | TBSTATE_INDETERMINATE,
                     nCheck == 1 ? TBSTATE_CHECKED : nCheck == 2 ? TBSTATE_INDETERMINATE : 0);
    }

private:
    // Replaces the bits in mask and leaves the rest alone, so enabling a button does not lose its
    // check or its row wrap.
    void SetStateBits(UINT mask, UINT bits)
    {
        // The control answers -1 when it has no button with this command.
        LRESULT state = ::SendMessageW(m_hToolBar, TB_GETSTATE, m_nID, 0);
        if (state == -1)
            return;
        const UINT now = static_cast<UINT>(state);
        // For example, a checked and enabled button has state 5 (1 + 4); disabling it uses mask 4
        // and bits 0, which leaves 1, still checked.
        const UINT next = (now & ~mask) | bits;
        // Updates mostly find nothing new; skipping the message then spares needless repainting.
        if (next != now)
            ::SendMessageW(m_hToolBar, TB_SETSTATE, m_nID, MAKELPARAM(next, 0));
    }
};

// Layout, painting and hit testing all take the strip's width from here, so they stay in
// agreement.
const int kGripperWidth = 8;

// The toolbar bitmaps' background, the classic button face: shown as the
// button's own face. kKey marks the transparent pixels of the greyed images.
const DWORD kBitmapFace = 0xC0C0C0;
const COLORREF kKey = RGB(255, 0, 255);

// A COLORREF keeps red in its lowest byte, a DIB pixel keeps blue there. RGB(255, 128, 0) is
// 0x0080FF as a COLORREF and becomes 0xFF8000.
DWORD Rgb(COLORREF c) { return static_cast<DWORD>(GetRValue(c)) << 16 | GetGValue(c) << 8 | GetBValue(c); }

// An icon's pixel that its greyed form keeps: darker than the button face
// (its lines and dark areas; light fills and the face itself drop out).
bool IsInk(DWORD p)
{
    // Brightness in integers, with weights that add up to 1000. Pure red gives 255 * 299 = 76245,
    // below 192000, and is ink; yellow gives 255 * 886 = 225930 and drops out.
    const int r = static_cast<int>(p >> 16 & 0xFF), g = static_cast<int>(p >> 8 & 0xFF), b = static_cast<int>(p & 0xFF);
    return p != kBitmapFace && r * 299 + g * 587 + b * 114 < 192 * 1000;
}

// The header of a top-down 32-bit bitmap (pixels 0xRRGGBB).
BITMAPINFO TopDown32(int width, int height)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // The negative height makes the first row in memory the top one, as the index y * width + x
    // used in this file expects. At 32 bits a pixel the rows need no padding.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    return info;
}

// A DIB section of 0xRRGGBB pixels, top row first.
HBITMAP MakeBitmap(const std::vector<DWORD>& pixels, int width, int height)
{
    // The pixels must number width * height, since the copy below trusts the vector's size. The
    // caller owns the bitmap returned, or gets null on failure.
    BITMAPINFO info = TopDown32(width, height);
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap != nullptr)
        std::copy(pixels.begin(), pixels.end(), static_cast<DWORD*>(bits));
    return bitmap;
}

// The pixels of a bitmap as 0xRRGGBB, top row first.
std::vector<DWORD> ReadPixels(HBITMAP bitmap, int& width, int& height)
{
    BITMAP bm = {};
    // An empty result means failure; width and height count only when pixels come back.
    if (::GetObjectW(bitmap, sizeof(bm), &bm) == 0 || bm.bmWidth <= 0 || bm.bmHeight <= 0)
        return {};
    width = bm.bmWidth;
    height = bm.bmHeight;
    BITMAPINFO info = TopDown32(width, height);
    std::vector<DWORD> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    HDC dc = ::GetDC(nullptr);
    const int rows = ::GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), pixels.data(), &info, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, dc);
    if (rows != height)
        return {};
    // The top byte of a 32-bit pixel may hold anything. Without the mask 0xFFC0C0C0 would not
    // compare equal to kBitmapFace.
    for (DWORD& p : pixels)
        p &= 0xFFFFFF;
    return pixels;
}

}  // namespace

std::vector<DWORD> CToolBar::GreyedImages(const std::vector<DWORD>& pixels, int width, int height, int imageWidth,
                                          DWORD highlight, DWORD shadow, DWORD key)
{
    // Everything starts transparent, and mismatched sizes return just that, before any pixel is
    // indexed.
    std::vector<DWORD> out(pixels.size(), key);
    if (imageWidth <= 0 || pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
        return out;
    auto ink = [&](int x, int y) { return IsInk(pixels[static_cast<size_t>(y) * width + x]); };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            DWORD& p = out[static_cast<size_t>(y) * width + x];
            // Ink is tested first, so a highlight does not overwrite a dark pixel. A lone dark
            // pixel at (3, 2) gives shadow there and highlight at (4, 3). With images 16 wide, ink
            // in column 15 casts nothing into column 16, which belongs to the next image; the same
            // test keeps x - 1 from going below 0.
            if (ink(x, y))
                p = shadow;
            else if (x % imageWidth != 0 && y > 0 && ink(x - 1, y - 1))
                p = highlight;   // the light edge, one pixel lower right, within the same image
        }
    }
    return out;
}

// Builds both lists completely before touching the control, so a failure leaves the bar with the
// images it had. The strip stays the caller's.
bool CToolBar::SetImages(HBITMAP strip, int images)
{
    int width = 0, height = 0;
    const std::vector<DWORD> pixels = ReadPixels(strip, width, height);
    // A bitmap with fewer images than buttons leaves the last buttons blank.
    if (pixels.empty() || width < m_sizeImage.cx || height < m_sizeImage.cy)
        return false;
    HIMAGELIST normal = ImageList_Create(m_sizeImage.cx, m_sizeImage.cy, ILC_COLOR24 | ILC_MASK, images, 0);
    HIMAGELIST greyed = ImageList_Create(m_sizeImage.cx, m_sizeImage.cy, ILC_COLOR24 | ILC_MASK, images, 0);
    HBITMAP face = MakeBitmap(pixels, width, height);
    HBITMAP grey = MakeBitmap(GreyedImages(pixels, width, height, m_sizeImage.cx,
                                           Rgb(::GetSysColor(COLOR_3DHILIGHT)), Rgb(::GetSysColor(COLOR_3DSHADOW)),
                                           Rgb(kKey)),
                              width, height);
    // The chain stops at the first failure, so nothing is added to a null list. Pixels of the
    // classic face colour become transparent in the normal list, and kKey does that job in the
    // greyed one.
    const bool made = normal != nullptr && greyed != nullptr && face != nullptr && grey != nullptr &&
                      ImageList_AddMasked(normal, face, RGB(192, 192, 192)) >= 0 &&
                      ImageList_AddMasked(greyed, grey, kKey) >= 0;
    // The image lists hold copies of the pixels, so both bitmaps go whether or not the lists were
    // made.
    if (face != nullptr)
        ::DeleteObject(face);
    if (grey != nullptr)
        ::DeleteObject(grey);
    if (!made) {
        if (normal != nullptr)
            ImageList_Destroy(normal);
        if (greyed != nullptr)
            ImageList_Destroy(greyed);
        return false;
    }
    // The control does not take ownership of its lists. It is given the new ones before the old
    // are destroyed, so it does not draw from a dead handle in between.
    SendMessage(TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(normal));
    SendMessage(TB_SETDISABLEDIMAGELIST, 0, reinterpret_cast<LPARAM>(greyed));
    FreeImages();
    m_images = normal;
    m_greyedImages = greyed;
    return true;
}

void CToolBar::FreeImages()
{
    if (m_images != nullptr)
        ImageList_Destroy(m_images);
    if (m_greyedImages != nullptr)
        ImageList_Destroy(m_greyedImages);
    // Clearing the handles makes a repeated call do nothing; WM_NCDESTROY and the destructor both
    // come here.
    m_images = m_greyedImages = nullptr;
}

CToolBar::~CToolBar()
{
    FreeImages();
}

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    // Passes no control style, so a bar made this way is not flat unless dwStyle is handled
    // elsewhere, unlike CreateEx with its default of TBSTYLE_FLAT.
    return CreateEx(pParentWnd, 0, dwStyle, CRect(0, 0, 0, 0), nID);
}

BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect /*rcBorders*/, UINT nID)
{
    // The CBRS_ flags are kept here for layout and kept out of the window style, where the same
    // bits mean other things: CBRS_FLYBY has the value of CCS_ADJUSTABLE. They are stored before
    // the window is created because WindowProc reads them.
    m_dwStyle = dwStyle & (CBRS_ALIGN_ANY | CBRS_BORDER_ANY | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_GRIPPER |
                           CBRS_SIZE_DYNAMIC | CBRS_SIZE_FIXED);
    if ((m_dwStyle & CBRS_ALIGN_ANY) == 0)
        m_dwStyle |= CBRS_ALIGN_TOP;
    // The CCS_ flags stop the control from placing and sizing itself, which would fight the
    // frame's layout.
    DWORD style = (dwStyle & (WS_CHILD | WS_VISIBLE)) | WS_CHILD | CCS_NOPARENTALIGN | CCS_NORESIZE |
                  CCS_NODIVIDER | dwCtrlStyle;
    if ((dwStyle & CBRS_TOOLTIPS) != 0)
        style |= TBSTYLE_TOOLTIPS;
    if (!CWnd::CreateEx(0, "ToolbarWindow32", nullptr, style, 0, 0, 0, 0, pParentWnd->GetSafeHwnd(),
                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID))))
        return FALSE;
    // The control needs the structure's size before the first button is added.
    SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    if ((m_dwStyle & CBRS_GRIPPER) != 0) {
        m_cxLeftBorder = kGripperWidth;
        // Nothing moves; SWP_FRAMECHANGED makes Windows send WM_NCCALCSIZE, in which WindowProc
        // sets the gripper strip aside.
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    }
    AttachToFrame(pParentWnd);
    return TRUE;
}

BOOL CToolBar::LoadToolBar(UINT nIDResource)
{
    return LoadToolBar(MAKEINTRESOURCEA(nIDResource));
}

BOOL CToolBar::LoadToolBar(LPCTSTR lpszResourceName)
{
    // The TOOLBAR resource: button width and height and the command of each
    // button. Two layouts exist: WORD version 1, width, height, count, ids;
    // or (windres) DWORD width, height, count, ids.
    HINSTANCE instance = AfxGetResourceHandle();
    AfxResName name(lpszResourceName);
    HRSRC resource = ::FindResourceW(instance, name.Get(), MAKEINTRESOURCEW(241));
    if (resource == nullptr)
        return FALSE;
    HGLOBAL loaded = ::LoadResource(instance, resource);
    const BYTE* bytes = loaded != nullptr ? static_cast<const BYTE*>(::LockResource(loaded)) : nullptr;
    const DWORD size = ::SizeofResource(instance, resource);
    // Eight bytes are the header of the WORD layout, so the four words tested below lie inside the
    // resource.
    if (bytes == nullptr || size < 8)
        return FALSE;
    // Values are put together byte by byte, low byte first, so the data needs no particular
    // alignment.
    auto word = [bytes](size_t i) { return static_cast<UINT>(bytes[2 * i] | bytes[2 * i + 1] << 8); };
    auto dword = [bytes](size_t i) {
        return static_cast<UINT>(bytes[4 * i] | bytes[4 * i + 1] << 8 | bytes[4 * i + 2] << 16 |
                                 static_cast<UINT>(bytes[4 * i + 3]) << 24);
    };
    std::vector<UINT> ids;
    UINT width = 0, height = 0;
    // The size must match the count exactly, which tells the layouts apart and keeps the loops
    // within the resource. Three buttons take 8 + 2 * 3 = 14 bytes here and 12 + 4 * 3 = 24 in the
    // DWORD layout.
    if (word(0) == 1 && size == 8u + 2u * word(3)) {
        width = word(1);
        height = word(2);
        for (UINT i = 0; i < word(3); ++i)
            ids.push_back(word(4 + i));
    } else if (size >= 12 && size == 12u + 4u * dword(2)) {
        width = dword(0);
        height = dword(1);
        for (UINT i = 0; i < dword(2); ++i)
            ids.push_back(dword(3 + i));
    } else {
        return FALSE;
    }
    // Checked before any member changes, so a refused resource leaves the bar as it was.
    if (width == 0 || height == 0 || width > 256 || height > 256)
        return FALSE;
    m_sizeImage = CSize(static_cast<int>(width), static_cast<int>(height));
    // The 7 extra pixels are the room around the image: 16 by 15 gives 23 by 22, the same pair as
    // the members' defaults.
    m_sizeButton = CSize(static_cast<int>(width) + 7, static_cast<int>(height) + 7);
    SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(m_sizeImage.cx, m_sizeImage.cy));
    SendMessage(TB_SETBUTTONSIZE, 0, MAKELPARAM(m_sizeButton.cx, m_sizeButton.cy));
    int images = 0;
    // Gaps have ID 0 and no picture in the strip. A bar of nothing but gaps skips the bitmap
    // altogether.
    for (UINT id : ids)
        images += id != 0 ? 1 : 0;
    if (images > 0) {
        // The images and their greyed forms for disabled buttons, in lists
        // of the bar's own (the control draws a disabled button from a list
        // without a mask as a flat grey square).
        HBITMAP strip = static_cast<HBITMAP>(
            ::LoadImageW(instance, name.Get(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
        const bool set = strip != nullptr && SetImages(strip, images);
        if (strip != nullptr)
            ::DeleteObject(strip);
        if (!set)
            return FALSE;
    }
    return SetButtons(ids.data(), static_cast<int>(ids.size()));
}

BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount)
{
    // Deleting button 0 moves the others down, so the same index serves until none are left.
    while (SendMessage(TB_BUTTONCOUNT) > 0)
        SendMessage(TB_DELETEBUTTON, 0);
    std::vector<TBBUTTON> buttons;
    int image = 0;
    for (int i = 0; i < nIDCount; ++i) {
        TBBUTTON b = {};
        if (lpIDArray == nullptr || lpIDArray[i] == ID_SEPARATOR) {
            b.fsStyle = BTNS_SEP;
            // For a separator the control reads this field as a width in pixels, not as an image
            // index.
            b.iBitmap = 6;
        } else {
            // Images are numbered over real buttons alone: for the commands A, 0, B the buttons A
            // and B get images 0 and 1.
            b.iBitmap = image++;
            b.idCommand = static_cast<int>(lpIDArray[i]);
            b.fsState = TBSTATE_ENABLED;
            b.fsStyle = BTNS_BUTTON;
        }
        buttons.push_back(b);
    }
    m_ids.assign(lpIDArray != nullptr ? lpIDArray : nullptr, lpIDArray != nullptr ? lpIDArray + nIDCount : nullptr);
    if (!buttons.empty() &&
        !SendMessage(TB_ADDBUTTONSW, buttons.size(), reinterpret_cast<LPARAM>(buttons.data())))
        return FALSE;
    // The frame lays its bars out again now that the buttons are in.
    if (m_pDockSite != nullptr)
        m_pDockSite->RecalcLayout();
    return TRUE;
}

int CToolBar::GetCount() const
{
    return static_cast<int>(SendMessage(TB_BUTTONCOUNT));
}

UINT CToolBar::GetItemID(int nIndex) const
{
    // Zeroed first, so an index the control rejects comes back as 0, the same value as a gap.
    TBBUTTON b = {};
    SendMessage(TB_GETBUTTON, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&b));
    return (b.fsStyle & BTNS_SEP) != 0 ? ID_SEPARATOR : static_cast<UINT>(b.idCommand);
}

int CToolBar::CommandToIndex(UINT nIDFind) const
{
    return static_cast<int>(SendMessage(TB_COMMANDTOINDEX, nIDFind));
}

void CToolBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    SendMessage(TB_GETITEMRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpRect));
}

UINT CToolBar::GetButtonState(UINT nID) const
{
    LRESULT state = SendMessage(TB_GETSTATE, nID);
    // An unknown command gives 0, which cannot be told from a button that has no flags set.
    return state == -1 ? 0 : static_cast<UINT>(state);
}

CSize CToolBar::CalcFixedLayout(BOOL /*bStretch*/, BOOL bHorz)
{
    // The bar's thickness is one button plus 4 pixels, and its length is asked for without a real
    // limit. A button of 23 by 22 gives 32767 by 26 lying down and 27 by 32767 upright.
    DWORD size = static_cast<DWORD>(SendMessage(TB_GETBUTTONSIZE));
    const int cx = LOWORD(size), cy = HIWORD(size);
    if (bHorz)
        return CSize(32767, cy + 4);
    return CSize(cx + 4, 32767);
}

// Both arguments are ignored and IsVertical reads m_dwStyle, so the new style must already be
// stored there when this is called.
void CToolBar::OnBarStyleChange(DWORD /*dwOldStyle*/, DWORD /*dwNewStyle*/)
{
    // Upright on the left and right: one button a row.
    const bool vertical = IsVertical();
    ModifyStyle(vertical ? 0 : CCS_VERT, vertical ? CCS_VERT : 0);
    const int count = GetCount();
    for (int i = 0; i < count; ++i) {
        TBBUTTON b = {};
        SendMessage(TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&b));
        // States are set by command, and gaps have no command of their own to address.
        if ((b.fsStyle & BTNS_SEP) != 0)
            continue;
        // TBSTATE_WRAP ends the row after a button, so setting it on each one stacks them. The
        // other state bits are carried over.
        const BYTE state = static_cast<BYTE>(vertical ? (b.fsState | TBSTATE_WRAP) : (b.fsState & ~TBSTATE_WRAP));
        SendMessage(TB_SETSTATE, static_cast<WPARAM>(b.idCommand), MAKELPARAM(state, 0));
    }
    // The gripper moves between the left and the top edge, so the non-client area must be worked
    // out anew.
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
}

CRect CToolBar::GripperRect() const
{
    CRect rc;
    GetWindowRect(&rc);
    // Moves the window's rectangle to origin (0, 0), the coordinates a window DC uses and the hit
    // test converts to.
    rc.OffsetRect(-rc.left, -rc.top);
    if (IsVertical())
        rc.bottom = rc.top + kGripperWidth;
    else
        rc.right = rc.left + kGripperWidth;
    return rc;
}

void CToolBar::DockAt(CPoint clientPoint)
{
    if (m_pDockSite == nullptr)
        return;
    CPoint pt = clientPoint;
    // The drop point is relative to the bar, and the distances are measured in the frame's client
    // area, so it goes through screen coordinates.
    ClientToScreen(&pt);
    m_pDockSite->ScreenToClient(&pt);
    CRect frame;
    m_pDockSite->GetClientRect(&frame);
    const DWORD allowed = m_dwDockStyle & (m_pDockSite->m_dwDockStyle != 0 ? m_pDockSite->m_dwDockStyle : 0);
    struct Side {
        DWORD align;
        UINT dockBar;
        LONG distance;
    } sides[] = {
        {CBRS_ALIGN_TOP, AFX_IDW_DOCKBAR_TOP, pt.y - frame.top},
        {CBRS_ALIGN_BOTTOM, AFX_IDW_DOCKBAR_BOTTOM, frame.bottom - pt.y},
        {CBRS_ALIGN_LEFT, AFX_IDW_DOCKBAR_LEFT, pt.x - frame.left},
        {CBRS_ALIGN_RIGHT, AFX_IDW_DOCKBAR_RIGHT, frame.right - pt.x},
    };
    const Side* best = nullptr;
    for (const Side& side : sides) {
        // The strict comparison lets the earlier side win a tie. In a frame of 800 by 600, a drop
        // at (30, 200) has distances 200, 400, 30 and 770 and docks left; one at (50, 50) docks at
        // the top. A point beyond an edge gives a negative distance, which still favours that
        // edge. If no side is allowed, the bar stays where it is.
        if ((allowed & side.align) != 0 && (best == nullptr || side.distance < best->distance))
            best = &side;
    }
    if (best != nullptr)
        m_pDockSite->DockControlBar(this, best->dockBar);
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    // One object serves all buttons; index and command are set anew before each DoUpdate, which
    // reaches the control through the overrides above.
    CToolCmdUI state;
    state.m_hToolBar = m_hWnd;
    state.m_pOther = this;
    const int count = GetCount();
    state.m_nIndexMax = static_cast<UINT>(count);
    for (int i = 0; i < count; ++i) {
        const UINT id = GetItemID(i);
        if (id == ID_SEPARATOR)
            continue;
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nID = id;
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}

LRESULT CToolBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const bool gripper = (m_dwStyle & CBRS_GRIPPER) != 0;
    switch (message) {
    case WM_NCCALCSIZE:
        if (gripper) {
            // The base class works out the client rectangle first; the strip is then cut from its
            // result, at the top when upright and at the left otherwise.
            LRESULT result = CControlBar::WindowProc(message, wParam, lParam);
            RECT* rc = reinterpret_cast<RECT*>(lParam);  // the first rectangle in both forms
            if (IsVertical())
                rc->top += kGripperWidth;
            else
                rc->left += kGripperWidth;
            return result;
        }
        break;
    case WM_NCPAINT:
        if (gripper) {
            LRESULT result = CControlBar::WindowProc(message, wParam, lParam);
            HDC dc = ::GetWindowDC(m_hWnd);
            const CRect grip = GripperRect();
            ::FillRect(dc, &grip, ::GetSysColorBrush(COLOR_BTNFACE));
            // Two raised ridges, each 3 pixels wide, at 2 to 5 and 5 to 8, which fill the 8 pixels
            // of the gripper up to its inner edge.
            for (int at = 2; at <= 5; at += 3) {
                RECT line = IsVertical() ? RECT{grip.left + 2, at, grip.right - 2, at + 3}
                                         : RECT{at, grip.top + 2, at + 3, grip.bottom - 2};
                ::DrawEdge(dc, &line, BDR_RAISEDINNER, BF_RECT);
            }
            ::ReleaseDC(m_hWnd, dc);
            return result;
        }
        break;
    case WM_NCHITTEST:
        if (gripper) {
            CRect window;
            GetWindowRect(&window);
            // Screen coordinates are negative on a monitor left of or above the primary one. The
            // cast to short keeps the sign: 0xFFF6 is -10, not 65526.
            const CPoint pt(static_cast<short>(LOWORD(lParam)) - window.left,
                            static_cast<short>(HIWORD(lParam)) - window.top);
            if (GripperRect().PtInRect(pt))
                return HTCAPTION;
        }
        break;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
        // Answering HTCAPTION brings the press here. Returning 0 keeps the default handling from
        // starting its own window move, and also swallows double clicks.
        if (gripper && wParam == HTCAPTION) {
            if (message == WM_NCLBUTTONDOWN && m_pDockSite != nullptr) {
                m_dragging = true;
                // With the capture, the moves and the release arrive as client messages even when
                // the mouse has left the bar.
                SetCapture();
            }
            return 0;
        }
        break;
    case WM_MOUSEMOVE:
        if (m_dragging) {
            ::SetCursor(::LoadCursorW(nullptr, MAKEINTRESOURCEW(32646)));  // IDC_SIZEALL
            return 0;
        }
        break;
    case WM_LBUTTONUP:
        if (m_dragging) {
            // Cleared before ReleaseCapture, which itself sends WM_CAPTURECHANGED. Docking comes
            // last, when the drag is fully over.
            m_dragging = false;
            ReleaseCapture();
            DockAt(CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
            return 0;
        }
        break;
    case WM_CAPTURECHANGED:
        // Losing the capture to another window ends the drag without docking, since a later button
        // release finds the flag cleared.
        m_dragging = false;
        break;
    case WM_NCDESTROY: {
        // The lists are freed after the base class and the control have handled the message, so
        // they last as long as the control may use them.
        const LRESULT result = CControlBar::WindowProc(message, wParam, lParam);
        FreeImages();
        return result;
    }
    default:
        break;
    }
    return CControlBar::WindowProc(message, wParam, lParam);
}
