/*
 * Answers WM_PAINT by opening and closing a paint cycle.
 */
#include "ExEditBox.h"

BEGIN_MESSAGE_MAP(CExEditBox, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CExEditBox::CExEditBox() = default;
CExEditBox::~CExEditBox() = default;

void CExEditBox::OnPaint()
{
    // Without this object the area would stay invalid and WM_PAINT would keep coming.
    CPaintDC dc(this);
}
