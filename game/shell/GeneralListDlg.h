// The generals list (dialog 178): the clan's generals (with the check box
// also those of its vassal clans) and below them its own generals held by
// other clans. Columns sort on a click; a click on a general, or Enter in a
// list, opens his scenario text. The caller sets m_Daimyou and, for the
// icons, m_pImageList (icon 1 marks a scenario text). Windows only.
#pragma once

#include "AfxWin.h"
#include "GradationButton.h"

class CGeneralListDlg : public CDialog {
public:
    enum { IDD = 178, IDC_WITH_VASSALS = 1141, IDC_LIST = 1035, IDC_HELD = 1223, IDC_TITLE = 1064 };

    explicit CGeneralListDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Enter never closes: in a list it opens the selected general's text.
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnHelpInfo(HELPINFO* info);
    void OnWithVassals();
    void OnColumnClick(NMHDR* nm, LRESULT* result);
    void OnHeldColumnClick(NMHDR* nm, LRESULT* result);
    void OnListClick(NMHDR* nm, LRESULT* result);
    void OnHeldClick(NMHDR* nm, LRESULT* result);
    // The scenario text of the list's selected general, when he has one.
    void ShowBushouText(CListCtrl& list);
    // The message window with a general's text.
    virtual void OpenBushouText(int bushou, const CString& text);

    int m_Daimyou = -1;
    int m_WithVassals = 0;
    CImageList* m_pImageList = nullptr;
    CListCtrl m_List;
    CListCtrl m_HeldList;
    CGradationButton m_CloseButton;

    DECLARE_MESSAGE_MAP()

private:
    void FillUpper();
};
