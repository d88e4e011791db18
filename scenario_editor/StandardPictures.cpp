#include "StandardPictures.h"

#include "FileUtil.h"
#include "ScenwrightSeams.h"

bool CStandardPictures::FindFolder()
{
    m_folder = FindFolderBesideProgram(ScenwrightApp().ProgramFolder(), "picture").c_str();
    if (!m_folder.IsEmpty())
        return true;
    // Without the pictures the dialog still works: its pictures stay empty.
    ScenwrightPrompts().MessageOk("pictureフォルダがありません");
    return false;
}

void CStandardPictures::Load(ZoBmp::CControlBmp& bmp, const char* name) const
{
    if (m_folder.IsEmpty() || !bmp.LoadJpegFile(m_folder + name, true))
        bmp.FreeBitmap();
}
