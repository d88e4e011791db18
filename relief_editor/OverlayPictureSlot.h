// Who owns the drawing-aid picture while the display settings are open:
// the dialog holds at most one picture besides the one it was handed; on
// OK the handed-in picture is deleted when it was replaced, on Cancel the new
// one is deleted, so exactly the picture the opener keeps survives.
#pragma once

#include "ZoBase.h"

class COverlayPictureSlot {
public:
    typedef void (*Deleter)(HBITMAP);

    COverlayPictureSlot(HBITMAP handedIn, Deleter deleter)
        : m_handedIn(handedIn), m_held(handedIn), m_delete(deleter) {}

    HBITMAP Held() const { return m_held; }
    // A newly loaded picture replaces the held one.
    void Replace(HBITMAP picture);
    // The picture the opener keeps from now on.
    HBITMAP Ok();
    void Cancel();

private:
    void Delete(HBITMAP h) { if (h && m_delete) m_delete(h); }
    HBITMAP m_handedIn;
    HBITMAP m_held;
    Deleter m_delete;
};

inline void COverlayPictureSlot::Replace(HBITMAP picture)
{
    if (m_held != m_handedIn)
        Delete(m_held);
    m_held = picture;
}

inline HBITMAP COverlayPictureSlot::Ok()
{
    if (m_handedIn && m_handedIn != m_held)
        Delete(m_handedIn);
    m_handedIn = m_held;
    return m_held;
}

inline void COverlayPictureSlot::Cancel()
{
    if (m_held && m_held != m_handedIn)
        Delete(m_held);
    m_held = m_handedIn;
}
