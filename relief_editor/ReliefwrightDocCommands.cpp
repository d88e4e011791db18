// The document's commands that ask the user first: the transform dialogs,
// the display settings and the file questions of the exports and the import.
// Each asks, then runs the document's own operation.
#include "ReliefwrightDoc.h"

#include "AfxWin.h"
#include "BarrelDlg.h"
#include "CanvasSizeDlg.h"
#include "NoticeBox.h"
#include "ReliefDisplayDlg.h"
#include "ReliefwrightRes.h"
#include "RotateDlg.h"
#include "ScaleDlg.h"
#include "SectorDlg.h"

namespace {

// Label and pattern alternate between bars and the double bar ends the list, as CFileDialog
// expects. Both the export and the import use it.
const char k3djFilter[] = "3D Map Files (Jpeg like compressed) (*.3dj)|*.3dj||";

// Tells the user that 3dj is lossy: coastlines can become ragged and low land can flood, so the
// original 3dm should be kept and edited instead. The adjacent literals join into one string, so
// each line break has to be written out.
const char k3djExportNotice[] =
    "＜注意＞非可逆高圧縮形式（3djファイル）でセーブすると、３Ｄ地形ファイルのサイズを\n"
    "小さくすることができます。\n"
    "ただし、データの圧縮率と引き換えに品位が低下します（Jpegと同じ原理）。\n"
    "特に、海岸線がかなり乱れたり、低地が水没することがありますので注意してください。\n"
    "マップエディタ作成するポリゴンに「海部分も陸地として描画」のチェックを入れる場合は\n"
    "海岸線はポリゴンの境界になりますので、３Ｄ地形データの海岸線が乱れていても表示に\n"
    "ほとんど影響はありません。\n"
    "ただし、マップエディタで線引き作業を行う際は通常の3dmファイルを使用したほうが\n"
    "作業がやりやすいでしょう（マップ完成後に3djファイルに置き換えることを推奨）\n"
    "ファイルサイズにこだわらない場合は、通常の3dmファイルを使用したほうが無難でしょう。\n"
    "なお、元の3dmファイルは必ず消さずに取っておき、地形を修正する場合は元の3dmファイルを\n"
    "修正するようにしてください（データ劣化防止のため）";

const char k3djImportNotice[] =
    "＜注意＞3djファイルを編集することはお勧めしません。（データが劣化しているため）\n"
    "通常は、元の3dmファイルのほうを編集してください";

// The file name of a save question, or empty when cancelled.
CString AskSavePath(const char* ext, const char* filter)
{
    // FALSE makes this a save dialog. A name typed without an extension gets ext, so "coast"
    // becomes "coast.3dj". Cancel gives the empty string that callers test before writing.
    CFileDialog dialog(FALSE, ext, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter);
    return dialog.DoModal() == IDOK ? dialog.GetPathName() : CString();
}

}  // namespace

void CReliefwrightDoc::OnTransBarrel()
{
    if (!HasMap())
        return;
    // The grid size goes in before DoModal so that the dialog has it from the start. The curve is
    // read back only on OK, so Cancel leaves the grid and the undo slot alone.
    CBarrelDlg dlg;
    dlg.m_nGridWidth = m_ElvMap.m_Width;
    dlg.m_nGridHeight = m_ElvMap.m_Height;
    if (dlg.DoModal() == IDOK)
        Barrel(dlg.m_curve.A, dlg.m_curve.B, dlg.m_curve.C);
}

void CReliefwrightDoc::OnTransRotate()
{
    if (!HasMap())
        return;
    CRotateDlg dlg;
    if (dlg.DoModal() == IDOK)
        Rotate(dlg.m_nAngle);
}

void CReliefwrightDoc::OnTransScale()
{
    if (!HasMap())
        return;
    CScaleDlg dlg;
    dlg.m_nGridWidth = m_ElvMap.m_Width;
    dlg.m_nGridHeight = m_ElvMap.m_Height;
    // Scale takes the final size in cells, not a factor.
    if (dlg.DoModal() == IDOK)
        Scale(dlg.m_nResultWidth, dlg.m_nResultHeight);
}

void CReliefwrightDoc::OnTransCanvas()
{
    // There is no HasMap test here, so the command also runs on an empty map, with the dialog
    // starting from the map's current size.
    CCanvasSizeDlg dlg;
    dlg.m_nWidth = m_ElvMap.m_Width;
    dlg.m_nHeight = m_ElvMap.m_Height;
    if (dlg.DoModal() == IDOK)
        ChangeCanvas(dlg.m_nWidth, dlg.m_nHeight);
}

void CReliefwrightDoc::OnTransSector()
{
    if (!HasMap())
        return;
    CSectorDlg dlg;
    dlg.m_nGridWidth = m_ElvMap.m_Width;
    dlg.m_nGridHeight = m_ElvMap.m_Height;
    // The inner value stays a percentage: 50 is passed as 50.0, not 0.5.
    if (dlg.DoModal() == IDOK)
        Sector(static_cast<double>(dlg.m_nAngle), static_cast<double>(dlg.m_nInner));
}

void CReliefwrightDoc::OnDisplaySettings()
{
    CReliefDisplayDlg dlg;
    dlg.m_bRelief = m_bRelief;
    dlg.m_bTexture = m_bTexture;
    dlg.m_bOverlay = m_bOverlayShown;
    // Only the handle is copied, so the dialog and the document refer to the same bitmap while the
    // dialog is open.
    dlg.m_hPicture = m_hOverlay;
    dlg.m_strPath = m_strOverlayPath;
    dlg.m_nOffsetX = m_nOverlayX;
    dlg.m_nOffsetY = m_nOverlayY;
    if (dlg.DoModal() != IDOK)
        return;
    m_bRelief = dlg.m_bRelief != FALSE;
    m_bTexture = dlg.m_bTexture != FALSE;
    m_bOverlayShown = dlg.m_bOverlay != FALSE;
    m_hOverlay = dlg.m_hPicture;
    m_strOverlayPath = dlg.m_strPath;
    m_nOverlayX = dlg.m_nOffsetX;
    m_nOverlayY = dlg.m_nOffsetY;
    // Must come after the fields are stored, because it works from the document's members, the new
    // overlay handle among them.
    ApplyDisplaySettings();
}

void CReliefwrightDoc::OnExport3dj()
{
    // The notice returns no choice; the user backs out by cancelling the file question that
    // follows.
    ShowNotice(k3djExportNotice);
    const CString path = AskSavePath("3dj", k3djFilter);
    if (!path.IsEmpty())
        Export3dj(path);
}

void CReliefwrightDoc::OnImport3dj()
{
    ShowNotice(k3djImportNotice);
    CFileDialog dialog(TRUE, "3dj", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, k3djFilter);
    if (dialog.DoModal() == IDOK)
        Import3dj(dialog.GetPathName());
}

void CReliefwrightDoc::OnExportHgt()
{
    const CString path = AskSavePath("hgt", "hgt Files (*.hgt)|*.hgt||");
    if (!path.IsEmpty())
        ExportHgt(path);
}
