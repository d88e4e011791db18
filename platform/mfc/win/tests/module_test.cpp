/*
 * Checks that a window object attached or created on one side of the module boundary is found on
 * the other, and that both sides get the same application pointer.
 */
#include "AfxWin.h"
#include "module_dll.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace {

TEST(Modules, LibraryAndProgramShareWindowObjectsAndTheApplication)
{
    EXPECT_EQ(AfxGetApp(), ZoTestDllApp());

    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "親", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));

    // Subclassed by the program, handled by the library's code.
    CCountingEdit* edit = ZoTestDllNewEdit();
    HWND hEdit = ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD, 0, 0, 50, 20, parent, nullptr, nullptr, nullptr);
    ASSERT_TRUE(edit->SubclassWindow(hEdit));
    EXPECT_EQ(edit, ZoTestDllFromHandle(hEdit));
    edit->SetWindowText("伊達政宗");
    // The window existed before it was subclassed, so the single SetWindowText above is what the
    // counter saw.
    EXPECT_EQ(1, edit->m_texts);
    CString text;
    edit->GetWindowText(text);
    EXPECT_STREQ("伊達政宗", text);

    // Created by the library, found by the program.
    CWnd panel;
    ASSERT_TRUE(ZoTestDllCreatePanel(&panel, &parent));
    EXPECT_EQ(&panel, CWnd::FromHandlePermanent(panel.m_hWnd));
    EXPECT_EQ(&panel, parent.GetDlgItem(2200));

    parent.DestroyWindow();
    EXPECT_EQ(nullptr, edit->m_hWnd);
    EXPECT_EQ(nullptr, panel.m_hWnd);
    // Destroying the parent destroys the child windows and detaches the objects, but the edit on
    // the heap still has to be deleted.
    delete edit;
}

}  // namespace
