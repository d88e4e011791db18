// The document's calls into its views. No view class is built yet, so no
// view of a document holds a paste.
#include "ReliefwrightDoc.h"

void CReliefwrightDoc::EndPastesInViews() {}
