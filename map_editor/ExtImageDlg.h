// The extended-image dialog (the grid and its commands), the image dialog
// and the duplicate-ID report.
#pragma once

#include "AfxWin.h"
#include "ControlBmp.h"
#include "ImageGridWnd.h"

class CMapwrightDoc;

class CExtImageDlg : public CDialog {
public:
    explicit CExtImageDlg(CMapwrightDoc* doc);
    CImageGridWnd m_grid;
    int m_size = 1;
    static int s_cellSize;   // the last choice, for the next opening

    void UpdateButtons();
    void AddAt(int pos);     // the image dialog, then insert at pos
    void EditAt(int index);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnSize(UINT nType, int cx, int cy);
    void OnAdd();
    void OnBulkAdd();
    void OnDelete();
    void OnEdit();
    void OnDuplicates();
    void OnSizeChanged();
    DECLARE_MESSAGE_MAP()

private:
    void PlaceGrid();
    int Position() const;   // selection, 0 for an empty table, else kNone
    CMapwrightDoc* m_doc;
    bool m_initialised = false;
};

class CImageDlg : public CDialog {
public:
    CImageDlg();
    ZoBmp::CControlBmp m_image;
    CString m_id;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnLoad();
    void OnSave();
    DECLARE_MESSAGE_MAP()

private:
    void ShowImage();
};

class CDuplicateIdDlg : public CDialog {
public:
    CDuplicateIdDlg();
    void SetText(const CString& text) { m_text = text; }

protected:
    BOOL OnInitDialog() override;
    void OnCloseButton() { EndDialog(IDOK); }
    DECLARE_MESSAGE_MAP()

private:
    CString m_text;
};
