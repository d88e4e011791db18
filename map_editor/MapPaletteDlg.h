// The palette: 32 custom colours and the lake colour, edited on a working
// copy with three inverted sliders (the top is 255) and three edits; OK
// stores the copy into the document and marks it modified.
#pragma once

#include "AfxWin.h"

class CMapwrightDoc;

class CMapPaletteDlg : public CDialog {
public:
    explicit CMapPaletteDlg(CMapwrightDoc* doc);
    int m_selected = 0;              // 0-31, -1 the lake colour
    COLORREF m_colors[32] = {};
    COLORREF m_lake = 0;
    int m_r = 0, m_g = 0, m_b = 0;

    // The top-left corner of palette square i in client pixels.
    static POINT SquareOf(int i) { return POINT{20 + 24 * (i % 8), 20 + 24 * (i / 8)}; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnPaint();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnEditChanged();
    DECLARE_MESSAGE_MAP()

public:
    // The attribute dialogs' "色設定": the palette on the document with index
    // selected; after OK index becomes the chosen entry, unless the lake
    // colour was chosen (it is no palette index), which keeps index.
    static void ChooseColour(CWnd* owner, CMapwrightDoc* doc, int& index);
    // The attribute dialogs' swatch: control id filled with palette entry
    // index and framed in black, when show.
    static void PaintSwatch(CWnd* dlg, CDC* dc, UINT id, CMapwrightDoc* doc, int index, bool show);

private:
    void LoadSelected();
    void Apply();
    COLORREF& Selected();
    CMapwrightDoc* m_doc;
    RECT m_lakeRect{0, 0, 0, 0};
    bool m_loading = false;
};
