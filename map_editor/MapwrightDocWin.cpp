// CMapwrightDoc: the commands the palette, the toolbar and the menus send.
#include "MapwrightDoc.h"

#include "resource.h"

// Each range entry covers every id between its two ends and hands the id to one handler, so the
// zoom, display and season ids must stay consecutive in the resource header. MFC calls the update
// handlers whenever it refreshes a menu or toolbar item, so they only read the document's state
// and must stay cheap.
BEGIN_MESSAGE_MAP(CMapwrightDoc, CDocument)
    ON_COMMAND_RANGE(ID_ZOOM_1, ID_ZOOM_10, OnZoom)
    ON_UPDATE_COMMAND_UI_RANGE(ID_ZOOM_1, ID_ZOOM_10, OnUpdateZoom)
    ON_COMMAND(IDC_ATTR_CHANGE, OnAttrChangeCmd)
    ON_UPDATE_COMMAND_UI(IDC_ATTR_CHANGE, OnUpdateAttrChange)
    ON_COMMAND(IDC_DELETE, OnDeleteCmd)
    ON_UPDATE_COMMAND_UI(IDC_DELETE, OnUpdateDelete)
    ON_COMMAND_RANGE(IDC_SHOW_ENDPOINTS, IDC_REAL_DISPLAY, OnToggle)
    ON_UPDATE_COMMAND_UI_RANGE(IDC_SHOW_ENDPOINTS, IDC_REAL_DISPLAY, OnUpdateToggle)
    ON_COMMAND_RANGE(ID_SEASON_SPRING, ID_SEASON_WINTER, OnSeason)
    ON_UPDATE_COMMAND_UI_RANGE(ID_SEASON_SPRING, ID_SEASON_WINTER, OnUpdateSeason)
    ON_COMMAND(IDC_REGIONS, OnRegions)
    ON_COMMAND(IDC_PROVINCES, OnProvinces)
    ON_COMMAND(IDC_TERRAIN_DATA, OnTerrainData)
    ON_COMMAND(ID_DISPLAY_SETTINGS, OnDisplaySettings)
    ON_COMMAND(ID_RESOURCE_USAGE, OnResourceUsage)
    ON_COMMAND(IDC_PALETTE, OnPalette)
    ON_COMMAND(IDC_EXT_IMAGES, OnExtImagesCmd)
END_MESSAGE_MAP()

void CMapwrightDoc::OnZoom(UINT id) { OnZoomCommand(id); }

void CMapwrightDoc::OnUpdateZoom(CCmdUI* pCmdUI)
{
    pCmdUI->SetRadio(static_cast<int>(pCmdUI->m_nID) == ZoomCommand());
}

void CMapwrightDoc::OnUpdateAttrChange(CCmdUI* pCmdUI) { pCmdUI->Enable(CanAttrChange()); }

void CMapwrightDoc::OnUpdateDelete(CCmdUI* pCmdUI) { pCmdUI->Enable(CanDelete()); }

void CMapwrightDoc::OnToggle(UINT id) { ToggleDisplay(id); }

void CMapwrightDoc::OnUpdateToggle(CCmdUI* pCmdUI)
{
    // The order of this array must follow the order of the ids, because the id's distance from
    // IDC_SHOW_ENDPOINTS is the index: IDC_SHOW_ENDPOINTS + 2 reads m_bShowPolygons. The message
    // map's range is the only bound on that index, so an id added to the range needs an entry here
    // too.
    const BYTE flags[] = {m_bShowEndpoints, m_bShowViaPoints, m_bShowPolygons, m_bRealDisplay};
    pCmdUI->SetCheck(flags[pCmdUI->m_nID - IDC_SHOW_ENDPOINTS] ? 1 : 0);
}

namespace {

// After the palette's dialogs: the tool's prompt again and the view's focus.
void AfterPaletteDialog()
{
    GetEditorUi()->ShowToolPrompt();
    GetEditorUi()->FocusActiveView();
}

}  // namespace

void CMapwrightDoc::OnRegions()
{
    GetEditorUi()->RegionListDialog(this);
    AfterPaletteDialog();
}

void CMapwrightDoc::OnProvinces()
{
    GetEditorUi()->ProvinceListDialog(this);
    AfterPaletteDialog();
}

void CMapwrightDoc::OnTerrainData()
{
    GetEditorUi()->TerrainDataDialog(this);
    AfterPaletteDialog();
}

void CMapwrightDoc::OnDisplaySettings()
{
    // The dialog is given local copies, and ApplyOverlay runs only when it returns true. The
    // bitmap copy is just the handle, so both variables name the same GDI object.
    BOOL show = m_bShowOverlay;
    HBITMAP bitmap = m_hOverlayBitmap;
    CString path = m_overlayPath;
    if (GetEditorUi()->DisplaySettingsDialog(this, show, bitmap, path))
        ApplyOverlay(show, bitmap, path);
}

void CMapwrightDoc::OnPalette()
{
    GetEditorUi()->PaletteDialog(this);
    AfterPaletteDialog();
    // No result of the dialog is tested, so the redraw follows however it was closed.
    RedrawAll();
}

void CMapwrightDoc::OnExtImagesCmd()
{
    GetEditorUi()->ExtImageDialog(this);
    AfterPaletteDialog();
}

void CMapwrightDoc::OnResourceUsage() { GetEditorUi()->ResourceUsageDialog(this); }

// Seasons count from 0 at spring, so ID_SEASON_SPRING + 2 sets season 2; OnUpdateSeason uses the
// same subtraction to find the item to check.
void CMapwrightDoc::OnSeason(UINT id) { SetSeason(static_cast<int>(id - ID_SEASON_SPRING)); }

void CMapwrightDoc::OnUpdateSeason(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(static_cast<int>(pCmdUI->m_nID - ID_SEASON_SPRING) == m_season ? 1 : 0);
}
