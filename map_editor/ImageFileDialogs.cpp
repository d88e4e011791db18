/*
 * Joins the common file dialogs to the image class. Loading chooses a path and decodes it into a
 * separate picture that replaces the caller's only on success; saving takes extension, filter and
 * writer from the form the image holds.
 */
#include "ImageFileDialogs.h"

// Description and pattern are separated by a bar, and two bars end the list, as CFileDialog
// expects.
const char kImageFileFilter[] = "Image Files (*.bmp;*.png;*.jpg)|*.bmp;*.png;*.jpg||";

bool LoadImageThroughDialog(CWnd* owner, ZoBmp::CControlBmp& image)
{
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, kImageFileFilter, owner);
    if (dlg.DoModal() != IDOK)
        return false;
    return LoadImageFileKeeping(dlg.GetPathName(), image);
}

bool LoadImageFileKeeping(LPCTSTR path, ZoBmp::CControlBmp& image)
{
    // Read into a picture of its own: a file that cannot be read leaves the
    // picture the dialog already held.
    ZoBmp::CControlBmp loaded;
    // Evaluated left to right, so image is touched only once the file has been read and has given
    // a bitmap.
    if (!loaded.LoadImageFile(path, false) || !loaded.GetHbmp() || !image.Duplicate(&loaded)) {
        AfxMessageBox("ファイル読み込みエラー", MB_OK);
        return false;
    }
    return true;
}

void SaveImageThroughDialog(CWnd* owner, const ZoBmp::CControlBmp& image)
{
    const int type = image.GetCompressedDataType();
    // Type 1 is JPEG, 2 is PNG and anything else is saved as BMP; the writer below splits the same
    // way, so extension and content agree.
    const char* ext = type == 1 ? "jpg" : type == 2 ? "png" : "bmp";
    const char* filter = type == 1 ? "Jpeg Files (*.jpg)|*.jpg||" : type == 2 ? "Png Files (*.png)|*.png||"
                                                                            : "bmp Files (*.bmp)|*.bmp||";
    CFileDialog dlg(FALSE, ext, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter, owner);
    if (dlg.DoModal() != IDOK)
        return;
    const bool saved = (type == 1 || type == 2) ? image.SaveCompressedFile(dlg.GetPathName())
                                                : image.SaveBmpFile(dlg.GetPathName());
    if (!saved)
        AfxMessageBox("ファイルセーブエラー", MB_OK);
}
