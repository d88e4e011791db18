/*
 * Stands in for the editor's dialogs and message boxes while tests run. Each dialog logs its
 * opening values before a queued answer can replace them, and takes answers from the front of its
 * queue; the painter stores draw requests in call order.
 */
#include "ScriptedEditorUi.h"

#include "MsgBoxRecorder.h"

ScriptedEditorUi::ScriptedEditorUi() : m_previous(SetEditorUi(this))
{
#ifdef ZO_WINDOWS
    // Messages are recorded, not shown.
    ZoMsgBoxRecorder::SetRecording(true);
    AfxSetMessageBoxHandler([](LPCTSTR text, UINT type, UINT) {
        return ZoMsgBoxRecorder::RecordTyped(text, type);
    });
#endif
}

// Nested instances must be destroyed in reverse order, since each puts back the UI it replaced.
ScriptedEditorUi::~ScriptedEditorUi() { SetEditorUi(m_previous); }

int ScriptedEditorUi::SegmentAttrDialog(CMapwrightDoc*, bool offerDelete, SegmentAttrValues& v)
{
    opened.push_back("segment");
    segmentOfferedDelete.push_back(offerDelete);
    segmentOpenedWith.push_back(v);
    if (segmentAnswers.empty())
        return IDOK;
    SegmentAnswer a = segmentAnswers.front();
    segmentAnswers.pop_front();
    // A default answer has keep set, so it affects only the result, not the values.
    if (!a.keep)
        v = a.values;
    // Without the delete button only OK can end the dialog.
    return offerDelete ? a.result : IDOK;
}

void ScriptedEditorUi::PolygonAttrDialog(CMapwrightDoc*, PolygonAttrValues& v)
{
    opened.push_back("polygon");
    polygonOpenedWith.push_back(v);
    if (!polygonAnswers.empty()) {
        v = polygonAnswers.front();
        polygonAnswers.pop_front();
    }
}

bool ScriptedEditorUi::LabelDialog(CMapwrightDoc*, LabelValues& v)
{
    opened.push_back("label");
    labelOpenedWith.push_back(v);
    if (labelAnswers.empty())
        return false;
    v = labelAnswers.front();
    labelAnswers.pop_front();
    return true;
}

CSize ScriptedEditorUi::MeasureLabel(const CString& text, int font)
{
    // Fixed character cells make label sizes independent of installed fonts: "AB" is 16 x 16 in
    // font 1 and 14 x 14 in font 2.
    return font >= 2 ? CSize(7 * text.GetLength(), 14) : CSize(8 * text.GetLength(), 16);
}

void RecordingPainter::Text(const RECT& box, const CString& text, int font, COLORREF colour)
{
    items.push_back(Item{true, box, std::string(static_cast<const char*>(text)), font, colour,
                         POINT{0, 0}, 0, false});
}

void RecordingPainter::Circle(POINT centre, int radius, bool selected)
{
    // The false first field marks a circle, whose box, label, font and colour carry no
    // information.
    items.push_back(Item{false, RECT{0, 0, 0, 0}, std::string(), 0, 0, centre, radius, selected});
}
