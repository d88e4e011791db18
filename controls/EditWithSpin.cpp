/*
 * Its message map is empty, so lookups go on to CWnd's map.
 */
#include "EditWithSpin.h"

BEGIN_MESSAGE_MAP(CEditWithSpin, CWnd)
END_MESSAGE_MAP()

CEditWithSpin::CEditWithSpin() = default;
CEditWithSpin::~CEditWithSpin() = default;
