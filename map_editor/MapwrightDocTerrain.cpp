// CMapwrightDoc: the operations of the terrain-data, texture, extended-image,
// region and province dialogs.
#include "MapwrightDoc.h"

#include "FileUtil.h"
#include "ReliefMessage.h"

#include <algorithm>
#include <memory>

namespace {

const char kCannotOpenText[] = "ファイルを開けません";
const char kReliefDamagedText[] = "標高データファイル(.elv)の内容が異常です";
const char kImagesFullText[] = "拡張画像数MAX";
const int kTextBytes = 30;   // text fields of 31 bytes with their terminating zero

// The file name without its folder (ReverseFind skips double-byte characters).
CString FileNameOf(const CString& path)
{
    // Both searches give -1 when a separator is absent, so a bare name yields cut = -1 and Mid(0)
    // returns it whole.
    const int cut = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
    return path.Mid(cut + 1);
}

// The file name without its folder and extension.
CString TitleOf(const CString& path)
{
    CString name = FileNameOf(path);
    const int dot = name.ReverseFind('.');
    // Only the last extension goes: "a.b.png" gives "a.b". A name whose only dot comes first, such
    // as ".elv", is kept whole instead of becoming empty.
    return dot > 0 ? name.Left(dot) : name;
}

}  // namespace

// Reads the file into a staged map and swaps its grid into m_elvMap only once the load is
// accepted, so a file that is refused leaves the open terrain as it was.
BOOL CMapwrightDoc::LoadReliefFile(LPCTSTR path)
{
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite)) {
        AfxMessageBox(kCannotOpenText, MB_OK);
        return FALSE;
    }
    std::unique_ptr<Zo3dMap::CCtrlElvMap> staged(new Zo3dMap::CCtrlElvMap);
    bool read = false;
    // The relief map's own message comes once, through the editor's box, for
    // a bad block and for a file cut short alike.
    const Zo3dMap::MessageSink previous = Zo3dMap::SetMessageSink([](const char*) {});
    try {
        CArchive ar(&file, CArchive::load, 4096);
        staged->Serialize(ar);
        ar.Close();
        // A missing elevation grid after Serialize counts as a damaged file, even when nothing was
        // thrown.
        read = staged->m_Elevation != nullptr;
    } catch (const CArchiveException&) {
    }
    // The sink is shared state outside this document, so the previous one has to be back before
    // this method returns on either path.
    Zo3dMap::SetMessageSink(previous);
    file.Abort();
    if (!read) {
        AfxMessageBox(kReliefDamagedText, MB_OK);
        return FALSE;
    }
    ZoDulMap::SwapElevationGrid(*staged, m_elvMap);
    m_elvMap.ElevationDataModified();
    RedrawRelief();
    RedrawAll();
    SetModifiedFlag(TRUE);
    m_terrainFileName = FileNameOf(path);
    return TRUE;
}

// Serializes into memory first, so the target path is not touched until the complete contents
// exist.
BOOL CMapwrightDoc::SaveReliefFile(LPCTSTR path)
{
    CMemFile mem;
    {
        CArchive ar(&mem, CArchive::store, 4096);
        m_elvMap.Serialize(ar);
        // The archive buffers up to 4096 bytes. Without the close, the tail would be missing from
        // the memory file that is read below.
        ar.Close();
    }
    if (!WriteFileSafely(path, mem.GetBufferPtr(), static_cast<size_t>(mem.GetLength()))) {
        AfxMessageBox(kCannotOpenText, MB_OK);
        return FALSE;
    }
    return TRUE;
}

void CMapwrightDoc::SetDefaultTextureSet(int i)
{
    // Choosing the current set again returns here, which avoids a texture rebuild and a needless
    // modified flag.
    if (i < 0 || i >= m_textureSetCount || i == m_selectedTextureSet)
        return;
    m_selectedTextureSet = i;
    // The file stores the default set.
    SetModifiedFlag(TRUE);
    RebuildTextures();
    RedrawRelief();
    RedrawAll();
}

void CMapwrightDoc::ReplaceTextureSet(int i, const tagTEXTURE_SET& set)
{
    if (i < 0 || i >= m_textureSetCount)
        return;
    ZoDulMap::CopyTextureSet(m_textureSets[i], set);
    SetModifiedFlag(TRUE);
    RebuildTextures();
    RedrawRelief();
    RedrawAll();
}

BOOL CMapwrightDoc::AddExtImage(int pos, const CString& id, const ZoBmp::CControlBmp& image)
{
    if (m_extImageCount >= MAP_MAX_EXT_IMAGES) {
        AfxMessageBox(kImagesFullText, MB_OK);
        return FALSE;
    }
    InsertExtImage(pos, id, image);
    SetModifiedFlag(TRUE);
    return TRUE;
}

// Returns how many images went in, which is fewer than the paths given when a file does not load
// or the table fills up. Files that do not load are passed over silently and use up no position.
int CMapwrightDoc::AddExtImageFiles(int pos, const std::vector<CString>& paths)
{
    int inserted = 0;
    int place = pos;
    for (const CString& path : paths) {
        ZoBmp::CControlBmp image;
        if (!image.LoadImageFile(path, false))
            continue;
        if (m_extImageCount >= MAP_MAX_EXT_IMAGES) {
            AfxMessageBox(kImagesFullText, MB_OK);
            break;
        }
        // With pos 2, four loaded files are inserted at positions 2, 2, 3 and 4, because place
        // first advances after the second insertion.
        InsertExtImage(inserted == 0 ? pos : place, TitleOf(path), image);
        if (inserted > 0)
            ++place;
        ++inserted;
        SetModifiedFlag(TRUE);
    }
    return inserted;
}

void CMapwrightDoc::MoveExtImage(int from, int to)
{
    if (from < 0 || from >= m_extImageCount || to < 0 || to >= m_extImageCount || from == to)
        return;
    // Only one of the two loops runs. Moving 1 to 3 steps down at 1 and 2; moving 3 to 1 steps up
    // at 3 and 2.
    for (int i = from; i < to; ++i)
        MoveExtImageDown(i);
    for (int i = from; i > to; --i)
        MoveExtImageUp(i);
    SetModifiedFlag(TRUE);
}

// Lists images that share an ID as 1-based "number:ID" lines, with a blank line after each group.
// IDs A, B, A, B give 1:A, 3:A, blank, 2:B, 4:B, blank.
CString CMapwrightDoc::DuplicateIdText() const
{
    CString text;
    std::vector<char> reported(static_cast<size_t>(std::max(m_extImageCount, 0)), 0);
    for (int i = 0; i < m_extImageCount; ++i) {
        if (reported[i])
            continue;
        bool group = false;
        for (int j = i + 1; j < m_extImageCount; ++j) {
            if (reported[j] || !(m_extImageIds[j] == m_extImageIds[i]))
                continue;
            CString line;
            if (!group) {
                line.Format("%d:%s\r\n", i + 1, static_cast<const char*>(m_extImageIds[i]));
                text += line;
                reported[i] = 1;
                group = true;
            }
            line.Format("%d:%s\r\n", j + 1, static_cast<const char*>(m_extImageIds[j]));
            text += line;
            // Marking the later match keeps it from opening a second group when the outer loop
            // reaches it.
            reported[j] = 1;
        }
        if (group)
            text += "\r\n";
    }
    if (text.IsEmpty())
        text = "重複はありません";
    return text;
}

namespace {

// Returns the message for the first text that is too long, the ID before the name, or nullptr when
// both fit. Exactly 30 passes and 31 is refused.
const char* CheckTexts(const CString& id, const CString& name, const char* idText, const char* nameText)
{
    if (id.GetLength() > kTextBytes)
        return idText;
    if (name.GetLength() > kTextBytes)
        return nameText;
    return nullptr;
}

}  // namespace

const char* CMapwrightDoc::CheckRegionTexts(const CString& id, const CString& name)
{
    return CheckTexts(id, name, "地域IDが長すぎます", "地域名称が長すぎます");
}

const char* CMapwrightDoc::CheckKuniTexts(const CString& id, const CString& name)
{
    return CheckTexts(id, name, "国IDが長すぎます", "国名称が長すぎます");
}
