// Label texts and endpoint circles drawn with GDI into a device context that
// holds the render bitmap; also measures label texts on the screen.
#pragma once

#include "AfxWin.h"
#include "EditorUi.h"

class CGdiMapPainter : public IMapPainter {
public:
    explicit CGdiMapPainter(CDC* dc);
    ~CGdiMapPainter() override;
    void Text(const RECT& box, const CString& text, int font, COLORREF colour) override;
    void Circle(POINT centre, int radius, bool selected) override;

    // Width and height of a label's text in its font, on the screen.
    static CSize Measure(const CString& text, int font);

private:
    CDC* m_dc;
    CFont* m_oldFont = nullptr;
    CPen* m_oldPen = nullptr;
    CGdiObject* m_oldBrush = nullptr;
};

// The label fonts: 0 standard, 1 italic, 2 small ("ＭＳ ゴシック", Shift-JIS).
CFont& LabelFont(int font);
