// The colour palette of the scenario's map labels: ten colours with their
// comments, edited with three sliders and three number edits.
#pragma once

#include "AfxWin.h"
#include "ScenwrightRecords.h"

class CColorPalletDlg : public CDialog {
public:
    enum { IDD = 154 };
    static constexpr int COMMENT_MAX = 39;
    CColorPalletDlg() : CDialog(IDD) {}
    int m_selected = 0;
    Scenwright::COLOR_PALLET_DATA* m_pPalette = nullptr;   // the caller's 10 entries
    bool m_changed = false;                                // set by OK

    // Applies one typed component (0 red, 1 green, 2 blue) to the selected
    // entry, clamped to 0..255.
    void SetComponent(int component, int value);
    COLORREF Color(int entry) const { return m_work[entry].color; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnPaint();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnRedChanged() { OnComponentEdited(0); }
    void OnGreenChanged() { OnComponentEdited(1); }
    void OnBlueChanged() { OnComponentEdited(2); }
    void OnComponentEdited(int component);
    void ShowEntry();
    DECLARE_MESSAGE_MAP()

private:
    Scenwright::COLOR_PALLET_DATA m_work[Scenwright::PALETTE_SIZE] = {};
    RECT m_swatch[Scenwright::PALETTE_SIZE] = {};
    bool m_showing = false;
};
