// The document's calls into its views. The views (window code) do not exist
// in this build yet: no view holds a paste.
#include "ReliefwrightDoc.h"

void CReliefwrightDoc::EndPastesInViews() {}
