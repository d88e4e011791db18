// The development commands' dialogs: new-field reclamation (166), free
// markets (167) and mine development (188), one family that differs in the
// value, the cost and the texts. The player ticks castles of the province and
// runs the command; a result column then shows the new values. Windows only.
#pragma once

#include "AfxWin.h"
#include "HelpDialog.h"
#include "Development.h"
#include "GradationButton.h"
#include "ListCtrl.h"

class CDevelopDlg : public CHelpDialog {
public:
    enum { IDC_TEXT = 1064, IDC_HINT = 1093, IDC_LIST = 1047, IDC_SELECT_ALL = 1107 };

    ~CDevelopDlg() override;

    BOOL OnInitDialog() override;
    void OnSelectAll();
    void OnExecute();

    int m_Kuni = -1;  // the province, set by the caller
    CListCtrl m_List;

    DECLARE_MESSAGE_MAP()

protected:
    CDevelopDlg(UINT idd, DevelopKind kind, int executeId, CWnd* pParent);

private:
    DevelopKind m_Kind;
    int m_ExecuteId;
    CGradationButton m_CloseButton, m_ExecuteButton, m_SelectAllButton;
};

class CReclaimDlg : public CDevelopDlg {
public:
    enum { IDD = 166, IDC_EXECUTE = 1054 };
    explicit CReclaimDlg(CWnd* pParent = nullptr) : CDevelopDlg(IDD, DEVELOP_KOKUDAKA, IDC_EXECUTE, pParent) {}
};

class CFreeMarketDlg : public CDevelopDlg {
public:
    enum { IDD = 167, IDC_EXECUTE = 1055 };
    explicit CFreeMarketDlg(CWnd* pParent = nullptr) : CDevelopDlg(IDD, DEVELOP_KEIZAI, IDC_EXECUTE, pParent) {}
};

class CMineDevDlg : public CDevelopDlg {
public:
    enum { IDD = 188, IDC_EXECUTE = 1162 };
    explicit CMineDevDlg(CWnd* pParent = nullptr) : CDevelopDlg(IDD, DEVELOP_KOUZAN, IDC_EXECUTE, pParent) {}
};
