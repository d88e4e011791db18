/*
 * Draws map labels and endpoint circles on a device context it borrows. The constructor selects
 * starting objects and remembers the old ones, each drawing call selects the font or pen it needs,
 * and the destructor puts the old ones back. Fonts and pens come from one shared set, so measuring
 * and drawing a label use the same font.
 */
#include "GdiMapPainter.h"

namespace {

struct LabelFonts {
    CFont standard, italic, small;
    CPen endpoint, selected;
    LabelFonts()
    {
        // A positive height asks for the full cell height, here 16 with characters 8 wide.
        standard.CreateFont(16, 8, 0, 0, 500, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, "ＭＳ ゴシック");
        italic.CreateFont(16, 8, 0, 0, 500, TRUE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, "ＭＳ ゴシック");
        small.CreateFont(14, 7, 0, 0, 500, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                         CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, "ＭＳ ゴシック");
        endpoint.CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
        selected.CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    }
};

// Created on the first call and kept until the program ends, so painters can come and go without
// making GDI objects.
LabelFonts& Objects()
{
    static LabelFonts objects;
    return objects;
}

}  // namespace

// Values other than 0 and 1 select the small font.
CFont& LabelFont(int font)
{
    LabelFonts& o = Objects();
    return font == 0 ? o.standard : font == 1 ? o.italic : o.small;
}

// The context must outlive the painter. The null brush leaves circles hollow, so the map shows
// inside them.
CGdiMapPainter::CGdiMapPainter(CDC* dc) : m_dc(dc)
{
    m_dc->SetBkMode(TRANSPARENT);
    m_oldFont = m_dc->SelectObject(&LabelFont(0));
    m_oldPen = m_dc->SelectObject(&Objects().endpoint);
    m_oldBrush = m_dc->SelectStockObject(NULL_BRUSH);
}

CGdiMapPainter::~CGdiMapPainter()
{
    m_dc->SelectObject(m_oldFont);
    m_dc->SelectObject(m_oldPen);
    if (m_oldBrush)
        m_dc->SelectObject(m_oldBrush);
}

void CGdiMapPainter::Text(const RECT& box, const CString& text, int font, COLORREF colour)
{
    m_dc->SelectObject(&LabelFont(font));
    m_dc->SetTextColor(colour);
    // DrawText wants a writable rectangle, hence the copy. DT_VCENTER works only with
    // DT_SINGLELINE, and DT_NOCLIP lets a text wider than its box run over the edges.
    RECT r = box;
    m_dc->DrawText(text, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
}

void CGdiMapPainter::Circle(POINT c, int radius, bool selected)
{
    m_dc->SelectObject(selected ? &Objects().selected : &Objects().endpoint);
    // GDI leaves out the right and bottom edges: centre 10 with radius 3 covers 7 to 12.
    m_dc->Ellipse(c.x - radius, c.y - radius, c.x + radius, c.y + radius);
}

CSize CGdiMapPainter::Measure(const CString& text, int font)
{
    // A null window gives the screen's context.
    CClientDC dc(nullptr);
    CFont* old = dc.SelectObject(&LabelFont(font));
    const CSize size = dc.GetTextExtent(text);
    dc.SelectObject(old);
    return size;
}
