/*
 * Sends commands straight to a document without any window: a helper routes the id through
 * OnCmdMsg, and CRecordingCmdUI catches what the update handlers set. Undo and the zoom commands
 * are checked this way.
 */
#include "ReliefEditorTestUtil.h"
#include "ReliefwrightRes.h"

#include <gtest/gtest.h>

using namespace ReliefEditorTest;

namespace {

BOOL Command(CReliefwrightDoc& doc, UINT id)
{
    return doc.OnCmdMsg(id, CN_COMMAND, nullptr, nullptr);
}

}  // namespace

TEST(ReliefDocCommands, UndoIsEnabledExactlyWhileAGridIsKept)
{
    CReliefwrightDoc doc;
    doc.OnNewDocument();
    CRecordingCmdUI undo(ID_EDIT_UNDO);
    ASSERT_TRUE(undo.Update(&doc));
    EXPECT_FALSE(undo.m_enabled);
    // A successful transform keeps the grid from before it, which is what enables Undo. The Undo
    // below uses that grid up.
    ASSERT_TRUE(doc.Sink(1, true, CRect(), false));
    undo.Update(&doc);
    EXPECT_TRUE(undo.m_enabled);
    EXPECT_TRUE(Command(doc, ID_EDIT_UNDO));
    undo.Update(&doc);
    EXPECT_FALSE(undo.m_enabled);
}

TEST(ReliefDocCommands, ZoomCommandsAndTheirCheckMarks)
{
    CReliefwrightDoc doc;
    doc.OnNewDocument();
    const UINT ids[] = {ID_ZOOM_1, ID_ZOOM_1_2, ID_ZOOM_1_5, ID_ZOOM_1_10,
                        ID_ZOOM_1_20, ID_ZOOM_X2, ID_ZOOM_X5, ID_ZOOM_X10};
    for (UINT id : ids) {
        ASSERT_TRUE(Command(doc, id)) << id;
        // Each zoom has to set its own mark and clear the other seven.
        for (UINT other : ids) {
            CRecordingCmdUI ui(other);
            ASSERT_TRUE(ui.Update(&doc));
            EXPECT_EQ(ui.m_check, other == id ? 1 : 0) << id << " " << other;
        }
    }
    // The last command of the loop was the tenfold zoom.
    EXPECT_EQ(doc.m_nZoomMul, 10);
#ifndef ZO_WINDOWS
    // The commands between the zoom ids are not zoom commands (natively
    // they have no handler: their dialogs exist only in the Windows build).
    const int div = doc.m_nZoomDiv, mul = doc.m_nZoomMul;
    EXPECT_FALSE(Command(doc, ID_TRANS_ROTATE));
    EXPECT_FALSE(Command(doc, ID_DISPLAY_SETTINGS));
    EXPECT_EQ(doc.m_nZoomDiv, div);
    EXPECT_EQ(doc.m_nZoomMul, mul);
#endif
}
