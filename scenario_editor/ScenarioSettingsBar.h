// The settings page of the table view: the map file, title, parameters,
// word table, replacement pictures, the gun and trade buttons and the main
// map area grid.
#pragma once

#include "AfxWin.h"

class CScenwrightDoc;
class CDispListView;

class CScenarioSettingsBar : public CDialog {
public:
    CScenwrightDoc* m_pDoc = nullptr;
    CDispListView* m_pView = nullptr;

    BOOL Create(CWnd* parent);
    // Buttons enabled as the document's state allows.
    void UpdateButtons();
    void OnMapFile();
    void OnTitle();
    void OnParameters();
    void OnWords();
    void OnImages();
    // The opening and ending messages in the map side's message dialogs.
    void OnOpening();
    void OnEnding();
    // The gun dialogs. The trade partner and trading port buttons have no
    // dialogs yet and do nothing.
    void OnGunBase();
    void OnGunProduction();
    void OnGunSales();
    void OnTradePartner();
    void OnTradePort();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    DECLARE_MESSAGE_MAP()
};
