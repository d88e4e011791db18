// The portable half of our MFC stand-in: include this instead of MFC's headers.
// It brings the platform's base types (ZoBase.h) and CString, CFile, CMemFile,
// CArchive, the array collections, CPoint/CSize/CRect, CObject with run-time
// classes, message maps (CCmdTarget, CCmdUI), CDocument, AfxMessageBox and the
// framework's ids.
#pragma once

#include "ZoBase.h"

#include <cstdio>
#include <cstdlib>

#include "AfxArchive.h"
#include "AfxColl.h"
#include "AfxFile.h"
#include "AfxGeom.h"
#include "AfxMemFile.h"
#include "AfxString.h"
#include "AfxMsgBox.h"
#include "AfxRes.h"
#include "CmdTarget.h"
#include "CmdUI.h"
#include "Document.h"
#include "Object.h"

// Narrow (CP932) text in both builds: _T("x") and TEXT("x") are "x".
#ifndef _T
#define _T(x) x
#endif
#ifndef _TEXT
#define _TEXT(x) x
#endif

// ASSERT aborts with the file and line in debug builds (no NDEBUG); VERIFY
// always evaluates its expression; TRACE prints nothing.
#ifndef NDEBUG
#define ASSERT(f)                                                                      \
    do {                                                                               \
        if (!(f)) {                                                                    \
            std::fprintf(stderr, "ASSERT failed: %s (%s:%d)\n", #f, __FILE__, __LINE__); \
            std::fflush(stderr);                                                       \
            std::abort();                                                              \
        }                                                                              \
    } while (0)
#define VERIFY(f) ASSERT(f)
#else
#define ASSERT(f) ((void)0)
#define VERIFY(f) ((void)(f))
#endif
#define ASSERT_VALID(p) ASSERT((p) != nullptr)

template <class... Args>
inline void ZoTraceNothing(Args&&...) {}
#define TRACE ZoTraceNothing
#define TRACE0(s) ((void)0)
#define TRACE1(s, a) ((void)0)
#define TRACE2(s, a, b) ((void)0)
#define TRACE3(s, a, b, c) ((void)0)
