// The document's calls into its views (Windows build): abandoning pastes
// on a zoom change and clipping to the first view's selection.
#include "ReliefwrightDoc.h"

#include "ReliefwrightView.h"

namespace {

// Calls the callback on each relief view in turn and stops as soon as it returns false. Views of
// other classes are skipped without ending the walk.
template <class F>
void ForEachReliefView(CReliefwrightDoc& doc, F each)
{
    POSITION pos = doc.GetFirstViewPosition();
    while (pos) {
        CView* view = doc.GetNextView(pos);
        if (view->IsKindOf(RUNTIME_CLASS(CReliefwrightView)) &&
            !each(*static_cast<CReliefwrightView*>(view)))
            return;
    }
}

CReliefwrightView* FirstSelectingView(CReliefwrightDoc& doc)
{
    CReliefwrightView* found = nullptr;
    ForEachReliefView(doc, [&](CReliefwrightView& view) {
        if (view.HasSelection())
            found = &view;
        // Returning true keeps the search going, so the first view with a selection wins; if there
        // is none, found stays null.
        return found == nullptr;
    });
    return found;
}

}  // namespace

void CReliefwrightDoc::EndPastesInViews()
{
    ForEachReliefView(*this, [](CReliefwrightView& view) {
        view.AbandonPaste();
        // No view may end this walk early, since several can hold a paste.
        return true;
    });
}

void CReliefwrightDoc::OnTransClip()
{
    if (CReliefwrightView* view = FirstSelectingView(*this))
        ClipToSelection(view->m_rcSelection);
}

void CReliefwrightDoc::OnUpdateTransClip(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(FirstSelectingView(*this) != nullptr);
}
