// The document's calls into its views, in the build without windows: a
// document there has no views, so none holds a paste.
#include "ReliefwrightDoc.h"

void CReliefwrightDoc::EndPastesInViews() {}
