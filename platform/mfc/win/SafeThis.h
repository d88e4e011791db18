// MFC's GetSafeHwnd and friends may be called through a null pointer and
// answer NULL. The compiler assumes `this` is never null and would drop a
// plain test, so the pointer passes through an empty barrier first.
#pragma once

template <class T>
inline const void* AfxSafeThis(const T* self)
{
    const void* p = self;
    __asm__("" : "+r"(p));
    return p;
}
