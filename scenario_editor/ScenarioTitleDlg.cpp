/*
 * Carries the title between its edit control and m_title; on saving, the check comes after
 * DDX_Text because it works on the text just read.
 */
#include "ScenarioTitleDlg.h"

#include "DispListCore.h"
#include "resource.h"

CScenarioTitleDlg::CScenarioTitleDlg(CWnd* parent) : CDialog(IDD_SCENARIO_TITLE, parent) {}

bool CheckDialogText(CDataExchange* pDX, CString& text, int limit)
{
    // Text on its way to the control is neither checked nor cut.
    if (!pDX->m_bSaveAndValidate)
        return true;
    if (text.Find(',') >= 0 || text.Find(':') >= 0 || text.Find('"') >= 0) {
        AfxMessageBox("「,」「:」「\"」は使用できません", MB_OK);
        pDX->Fail();
        return false;
    }
    Scenwright::CutString(text, limit);
    return true;
}

void CScenarioTitleDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_TITLE_EDIT, m_title);
    CheckDialogText(pDX, m_title, 99);
}
