// The GTOPO30 import wizard (dialog 140): tile counts, tile files, the area
// dragged on a preview of the mosaic, and the reduction ratio; the result
// goes to the handler the opener sets (the application opens it as a new
// document).
#pragma once

#include "AfxWin.h"
#include "CtrlElvMap.h"
#include "Gtopo30Import.h"

#include <functional>
#include <memory>

class CElevationImportDlg : public CDialog {
public:
    explicit CElevationImportDlg(CWnd* pParent = nullptr);
    ~CElevationImportDlg() override;

    // --- The members, in this order. ---
    int m_nDataKind = 0;            // 0 GTOPO30
    CRect m_rcFrame;
    int m_nStep = 0;                // 0 counts, 1 files, 2 area, 3 ratio
    CButton m_tileButtons[100];     // tile (c, r) is element 10c + r
    CString m_tileFiles[100];
    int m_nPreviewWidth = 0;
    int m_nPreviewHeight = 0;
    int m_nPreviewStep = 1;
    int m_nTileWidth = 0;
    int m_nTileHeight = 0;
    Zo3dMap::CCtrlElvMap m_previewMap;
    bool m_bAreaDrag = false;
    CRect m_rcArea{0, 0, 0, 0};     // dialog client pixels, first corner where the drag began
    int m_nColumns = 1;
    int m_nRows = 1;
    int m_nRatio = 1;

    // The grid made (width, height, samples); the samples are freed after.
    std::function<void(int, int, short*)> m_onResult;

    // What a tile button does once its file is chosen.
    void SetTileFile(int column, int row, const CString& path);
    // The preview's top-left corner in client pixels.
    CPoint PreviewOrigin() const;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnTileButton(UINT id);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnPaint();
    DECLARE_MESSAGE_MAP()

    void StepCounts();
    void StepFiles();
    void StepArea();
    void StepRatio();
    void EndAreaDrag();
    CPoint ClampIntoPreview(CPoint point) const;
    Gtopo30::Layout CurrentLayout() const;
    Gtopo30::Area CurrentArea() const;
    bool AllTilesChosen() const;
};
