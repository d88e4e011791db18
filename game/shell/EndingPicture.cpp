/*
 * Passes a picture held in memory to loaders that read only from a path, by way of a temporary
 * file.
 */
#include "EndingPicture.h"

#include "EmbeddedFile.h"
#include "TempFile.h"

bool LoadEndingPicture(const CEmbeddedFile& image, ZoBmp::CControlBmp& bmp)
{
    if (!image.IsHeld() || image.GetLength() <= 0)
        return false;
    CTempFile file;
    if (!file.Write(image.GetData(), static_cast<size_t>(image.GetLength())))
        return false;
    const char* path = file.GetPath().c_str();
    // The first loader that succeeds ends the chain.
    return bmp.LoadBmpFile(path) || bmp.LoadJpegFile(path) || bmp.LoadPngFile(path);
}
