// The region and province lists: insert, edit, delete and reorder entries,
// written straight into the document, whose references follow. Only OK ends
// them; Escape does nothing.
#pragma once

#include "AfxWin.h"

class CMapwrightDoc;

class CRegionListDlg : public CDialog {
public:
    explicit CRegionListDlg(CMapwrightDoc* doc, UINT idd = 138);
    CListCtrl m_list;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnCancel() override {}
    void OnInsert();
    void OnEdit();
    void OnDelete();
    void OnUp();
    void OnDown();
    DECLARE_MESSAGE_MAP()

    // What differs between the two lists.
    virtual int Count() const;
    virtual void AddColumns();
    virtual void FillRow(int i);
    virtual bool Insert(int pos);        // dialog, then insert; false when cancelled or full
    virtual bool Edit(int i);
    virtual void Remove(int i);
    virtual void Swap(int a, int b);

    void Fill();
    int Selected() const;
    void Select(int row);
    CMapwrightDoc* m_doc;
};

class CProvinceListDlg : public CRegionListDlg {
public:
    explicit CProvinceListDlg(CMapwrightDoc* doc);

protected:
    int Count() const override;
    void AddColumns() override;
    void FillRow(int i) override;
    bool Insert(int pos) override;
    bool Edit(int i) override;
    void Remove(int i) override;
    void Swap(int a, int b) override;
};
