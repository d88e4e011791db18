// The word table: the 50 default words and their replacements in a grid.
#pragma once

#include "AfxWin.h"
#include "CellCtrl.h"
#include "ScenwrightDoc.h"

class CWordReplaceDlg : public CDialog {
public:
    explicit CWordReplaceDlg(CWnd* parent = nullptr);
    CString m_words[Scenwright::WORD_COUNT];
    CCellCtrl m_grid;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // The word of a row, with the characters the file cannot carry removed.
    CString RowWord(int row);
};
