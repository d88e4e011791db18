// CDialog: dialogs from templates of the program's resources, run modally
// with our own loop (so PreTranslateMessage of the focused window and its
// parents sees keyboard messages first) or created modeless as children.
#pragma once

#include "Wnd.h"

class CDialog : public CWnd {
public:
    CDialog();
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    explicit CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // Modal: returns the value given to EndDialog, or -1 when the template
    // cannot be found or the dialog cannot be created.
    virtual INT_PTR DoModal();
    // Modeless.
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    virtual BOOL Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    using CWnd::Create;

    void EndDialog(int nResult);
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    // Focus moves that keep the dialog manager's default button right.
    void GotoDlgCtrl(CWnd* pWndCtrl);
    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void SetDefID(UINT nID);
    DWORD GetDefID() const;
    void MapDialogRect(LPRECT lpRect) const;

    // The modal loop (also usable by other windows that run modally).
    int RunModalLoop();
    BOOL ContinueModal() const { return (m_nFlags & WF_CONTINUEMODAL) != 0; }

    LPCTSTR m_lpszTemplateName = nullptr;
    UINT m_nIDHelp = 0;
    CWnd* m_pParentWnd = nullptr;

    DECLARE_MESSAGE_MAP()

protected:
    int m_nModalResult = -1;
    // The template asks for no place of its own (at 0, 0, not a child, no
    // centring style): the dialog is centred on its owner after its
    // initialisation, unless that moved, sized, showed or restyled it.
    bool m_bAutoCenter = false;
    BOOL CreateFromTemplate(LPCTSTR lpszTemplateName, HWND hWndParent);
    HWND PreModalOwner() const;
};
