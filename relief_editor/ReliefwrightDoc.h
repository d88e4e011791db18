// CReliefwrightDoc: one relief map being edited.
//
// The document holds the elevation map (the height grid the user edits), the
// display state its views share (zoom, drawing-aid picture) and one level of
// undo: the grid that the last undoable operation replaced, with its geometry
// and the modified flag of that moment. Every operation that changes the grid
// either builds a new grid and leaves the old one to the undo slot
// (transforms with freeOld false) or first gives the map its own copy
// (CopyElevationDataToNewBuffer) and edits that; Undo swaps the kept grid back
// in and never copies.
//
// This file is the portable half: every operation that asks nothing of the
// user. The commands that ask (dialogs, file names, notices) live in the
// window half and call these operations; messages go through AfxMessageBox.
//
// Grid sides are at most kMaxSide (what an elevation block stores); an
// operation whose result would be larger, or whose new grid cannot be
// allocated, shows "サイズが大きすぎます" and changes nothing (grid, undo slot
// and modified flag stay).
#pragma once

#include "Afx.h"
#include "CtrlElvMap.h"
#include "PristineDocument.h"

#include <vector>

class CReliefwrightDoc : public CDocument, public IPristineDocument {
    DECLARE_DYNCREATE(CReliefwrightDoc)
public:
    CReliefwrightDoc();
    ~CReliefwrightDoc() override;
    CReliefwrightDoc(const CReliefwrightDoc&) = delete;
    CReliefwrightDoc& operator=(const CReliefwrightDoc&) = delete;

    static constexpr int kMaxSide = 32766;
    static constexpr int kPenCeiling = 10000;

    // --- The members, in this order. ---------------------------------------
    int m_bUntouched;                 // 1 until loaded or stored once
    Zo3dMap::CCtrlElvMap m_ElvMap;
    int m_nZoomDiv;                   // 1, 2, 5, 10, 20
    int m_nZoomMul;                   // 1, 2, 5, 10
    bool m_bRelief;
    bool m_bTexture;
    short* m_pUndo;                   // owned; new short[]
    int m_nUndoWidth;
    int m_nUndoHeight;
    int m_nUndoStride;
    int m_nUndoRows;
    BOOL m_bUndoModified;
    HBITMAP m_hOverlay;               // owned
    bool m_bOverlayShown;
    CString m_strOverlayPath;
    int m_nOverlayX;
    int m_nOverlayY;

    // --- Document framework. -------------------------------------------------
    BOOL OnNewDocument() override;
    bool IsPristine() const override { return m_bUntouched != 0; }
    // Loading empties the undo slot and sets zoom 1/1. A block the map has
    // reported as damaged fails as the user exception (its message shown);
    // a file cut short goes to the framework's load failure.
    void Serialize(CArchive& ar) override;
    // A successful save makes the grid kept for undo differ from the file.
    BOOL OnSaveDocument(LPCTSTR lpszPathName) override;

    // --- Undo. -----------------------------------------------------------------
    void SaveUndo();
    bool CanUndo() const { return m_pUndo != nullptr; }
    void OnEditUndo();                // 57643
    void OnUpdateEditUndo(CCmdUI* pCmdUI);

    // The grid of an elevation import (copied; the caller keeps samples):
    // zoom divisor 1, modified. False (after the size message) when the grid
    // cannot be allocated.
    bool SetImportedGrid(int width, int height, short* samples);

    // --- Zoom. -----------------------------------------------------------------
    void SetZoom(int divisor, int multiplier);
    void StepZoom(int direction);     // negative: zoom in
    CSize GetDisplaySize() const;
    // The zoom menu commands 32773-32776, 32778, 32780, 32781, 32799.
    static bool IsZoomCommand(UINT id);
    void OnZoomCommand(UINT id);
    bool IsZoomChecked(UINT id) const;
    void OnUpdateZoomCommand(CCmdUI* pCmdUI);

    // --- Transforms (on OK of their dialogs). -----------------------------------
    bool HasMap() const { return m_ElvMap.m_Width > 0; }
    bool Barrel(double a, double b, double c);
    bool Rotate(int degrees);
    bool Scale(int width, int height);
    bool ChangeCanvas(int width, int height);
    bool Sector(double degrees, double innerPercent);
    // The whole grid, or the selection (corners in any order, inclusive).
    bool Sink(int amount, bool wholeArea, const CRect& selection, bool keepLand);
    // Clip to a non-empty selection (corners in any order): the last selected
    // column and row are not kept; one cell high or wide keeps the whole grid.
    bool ClipToSelection(const CRect& selection);
    // Display settings 32782 after OK: the overlay is handed to the map.
    void ApplyDisplaySettings();

    // --- Drawing. ---------------------------------------------------------------------
    // Brings the render bitmap to show the grid window (x, y, w, h) at the
    // display size (dw, dh): resampled and rendered only when the window,
    // the size or the grid changed since the last time; otherwise the bitmap
    // is already right and nothing is redone. Returns whether it rendered.
    bool RenderWindow(int x, int y, int w, int h, int dw, int dh);

    // --- Pen. ----------------------------------------------------------------------
    // The press of a stroke: an undo step and a private copy of the grid.
    bool BeginStroke();
    // One brush application at cell (x, y), which may lie outside the grid.
    // Returns the rectangle of the render bitmap to repaint (empty when
    // nothing changed or the change is not on display).
    CRect ApplyPen(int x, int y, int content, int size, int amount, int target);

    // --- Paste. --------------------------------------------------------------------
    // Grows the canvas to hold a w x h block (one undo step).
    bool EnlargeForPaste(int w, int h);
    // mode 0 overwrite, 1 add, 2 subtract; block top-left at cell (px, py).
    // Returns whether an undo step was recorded.
    bool ConfirmPaste(const short* samples, int w, int h, int px, int py, int mode);

    // --- Files. ----------------------------------------------------------------------
    // The grid's rows as big-endian 16-bit samples, exactly 2WH bytes.
    std::vector<BYTE> HgtBytes() const;
    bool ExportHgt(const char* path);
    bool Export3dj(const char* path);
    bool Import3dj(const char* path);

    // Hook of the window half: abandon the paste of every view (zoom change).
    void EndPastesInViews();

#ifdef ZO_WINDOWS
    // --- The commands that ask (dialogs, file names, notices). -------------------
    void OnTransBarrel();             // 32771
    void OnTransRotate();             // 32777
    void OnTransScale();              // 32783
    void OnTransCanvas();             // 32784
    void OnTransSector();             // 32787
    void OnDisplaySettings();         // 32782
    void OnExport3dj();               // 32794
    void OnImport3dj();               // 32795
    void OnExportHgt();               // 32797
    void OnTransClip();               // 32798
    void OnUpdateTransClip(CCmdUI* pCmdUI);
#endif

    DECLARE_MESSAGE_MAP()

private:
    struct UndoSlot {
        short* grid = nullptr;
        int width = 0, height = 0, stride = 0, rows = 0;
        BOOL modified = FALSE;
    };
    UndoSlot DetachUndo();
    void AttachUndo(const UndoSlot& slot);
    // The undo grid and its geometry into the map (the map's own grid freed).
    void PutUndoGridBack();
    // Runs op as one undo step: the previous slot is kept until op succeeds;
    // when op throws std::bad_alloc the grid and the slot go back to what
    // they were and "サイズが大きすぎます" is shown.
    template <class Op>
    bool RunUndoable(Op op);
    // The steps after a grid change: stale display copy, views, modified flag.
    void GridChanged();
    bool TooLarge(long long width, long long height);
};
