#include "StandardPictures.h"

#include "AfxMsgBox.h"
#include "FileUtil.h"
#include "ScenwrightSeams.h"

namespace {
#ifdef ZO_WINDOWS
const char kSeparator[] = "\\";
#else
const char kSeparator[] = "/";
#endif
}  // namespace

bool CStandardPictures::FindFolder()
{
    const CString program = ScenwrightApp().ProgramFolder();
    const CString candidates[] = {program + "picture", program + ".." + kSeparator + "picture"};
    for (const CString& folder : candidates) {
        if (FolderExists(folder)) {
            m_folder = folder + kSeparator;
            return true;
        }
    }
    // Without the pictures the dialog still works: its pictures stay empty.
    m_folder.Empty();
    AfxMessageBox("pictureフォルダがありません", MB_OK);
    return false;
}

void CStandardPictures::Load(ZoBmp::CControlBmp& bmp, const char* name) const
{
    if (m_folder.IsEmpty() || !bmp.LoadJpegFile(m_folder + name, true))
        bmp.FreeBitmap();
}
