/*
 * Lets MFC create the empty view at run time from its class.
 */
#include "MapPlaceholderView.h"

IMPLEMENT_DYNCREATE(CScenwrightMapPlaceholderView, CView)
