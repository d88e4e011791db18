// The castle information board (dialog 140): the castle's values, the siege
// layer by layer, the generals inside and besieging it, its war ships and the
// ships blockading it, with the castle's picture and icons; the descriptions
// of the castle and its generals open in the message window; the clan
// information of the owner and of his master opens through the caller's
// hook (without one those buttons stay disabled). Windows only.
#pragma once

#include "AfxWin.h"
#include "ControlBmp.h"
#include "DisplayBoard.h"
#include "GradationButton.h"
#include "ListCtrl.h"

class CCastleInfoDlg : public CDialog {
public:
    enum { IDD = 140 };
    enum { IDC_NAME = 1288, IDC_INFO = 1065, IDC_SIEGE = 1290, IDC_PROVISIONS = 1009, IDC_INSIDE = 1007,
           IDC_BESIEGERS = 1008, IDC_GUNSEN = 1013, IDC_BLOCKADE = 1035, IDC_OWNER = 1005, IDC_MASTER = 1014,
           IDC_BESIEGER_NAME = 1037 };

    explicit CCastleInfoDlg(CWnd* pParent = nullptr);
    ~CCastleInfoDlg() override;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnDescription();
    // The description of the list's selected general, when he has one;
    // false otherwise.
    bool ShowBushouDescription(CListCtrl& list);

    int m_Shiro = -1;  // set by the caller
    // The small icons of the general lists (icon 1 marks a general with a
    // description); the lists share it and never destroy it. None: no icons.
    HIMAGELIST m_SmallImages = nullptr;
    // Opens the clan information of a clan over the board; set by the caller.
    void (*m_OpenClanInfo)(CWnd* parent, int daimyou) = nullptr;
    void OnClanInfo();
    void OnMasterInfo();

    CDisplayBoard m_NameBoard, m_InfoBoard, m_SiegeBoard, m_ProvisionsBoard;
    CListCtrl m_Inside, m_Besiegers, m_Gunsen, m_Blockade;
    ZoBmp::CControlBmp m_Picture, m_GunsenIcon, m_KouzanIcon, m_KouekisenIcon;

    DECLARE_MESSAGE_MAP()

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    void FillGenerals(CListCtrl& list, const int* bushou, int count, bool action, int kibaId, int ashigaruId);
    void FillShips(CListCtrl& list, bool blockade, int totalId);
    void DrawIcons();

    CFont m_SmallFont, m_LargeFont;
    CGradationButton m_Buttons[4];
};
