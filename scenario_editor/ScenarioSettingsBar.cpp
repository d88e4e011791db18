/*
 * Runs the settings panel of one scenario document, whose m_pDoc must be set before Create. Most
 * handlers copy values into a modal dialog and write them back after OK; the gun production, gun
 * sales and trade dialogs get the document itself instead. The document's m_pristine and m_empty
 * flags decide which buttons can be used. Loading a map file clears both flags, which opens up the
 * other settings.
 */
#include "ScenarioSettingsBar.h"

#include "CellNotify.h"
#include "CtrlDulMap.h"
#include "DispListView.h"
#include "GunBaseParamDlg.h"
#include "GunProductionKuniDlg.h"
#include "GunSalesDlg.h"
#include "ImageReplaceDlg.h"
#include "MessageTextDlg.h"
#include "ScenarioParamDlg.h"
#include "ScenarioTitleDlg.h"
#include "ScenwrightDoc.h"
#include "TradePartnerDlg.h"
#include "TradePortDlg.h"
#include "WordReplaceDlg.h"
#include "resource.h"

#include <cstring>

BEGIN_MESSAGE_MAP(CScenarioSettingsBar, CDialog)
    ON_BN_CLICKED(IDC_MAP_FILE, OnMapFile)
    ON_BN_CLICKED(IDC_TITLE, OnTitle)
    ON_BN_CLICKED(IDC_PARAMETERS, OnParameters)
    ON_BN_CLICKED(IDC_WORDS, OnWords)
    ON_BN_CLICKED(IDC_IMAGES, OnImages)
    ON_BN_CLICKED(IDC_OPENING, OnOpening)
    ON_BN_CLICKED(IDC_ENDING, OnEnding)
    ON_BN_CLICKED(IDC_GUN_BASE, OnGunBase)
    ON_BN_CLICKED(IDC_GUN_PRODUCTION, OnGunProduction)
    ON_BN_CLICKED(IDC_GUN_SALES, OnGunSales)
    ON_BN_CLICKED(IDC_TRADE_PARTNER, OnTradePartner)
    ON_BN_CLICKED(IDC_TRADE_PORT, OnTradePort)
END_MESSAGE_MAP()

namespace {

// The buttons that need a loaded map. IDC_MAP_FILE is left out because UpdateButtons enables it by
// a different condition.
const int kButtons[] = {IDC_TITLE, IDC_OPENING, IDC_ENDING, IDC_PARAMETERS, IDC_WORDS, IDC_IMAGES,
                        IDC_GUN_BASE, IDC_GUN_PRODUCTION, IDC_GUN_SALES, IDC_TRADE_PARTNER, IDC_TRADE_PORT};

}  // namespace

BOOL CScenarioSettingsBar::Create(CWnd* parent) { return CDialog::Create(IDD_SCENARIO_SETTINGS, parent); }

BOOL CScenarioSettingsBar::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_MAP_FILE_NAME, m_pDoc->m_mapFileName);
    SetDlgItemText(IDC_TITLE_TEXT, m_pDoc->m_title);
    UpdateButtons();
    return TRUE;
}

// Must run again whenever either flag changes. A pristine document offers the map file button
// alone; one that is empty but not pristine offers none; one that is neither offers them all.
void CScenarioSettingsBar::UpdateButtons()
{
    const bool failed = m_pDoc->m_empty && !m_pDoc->m_pristine;
    GetDlgItem(IDC_MAP_FILE)->EnableWindow(!failed);
    for (int id : kButtons)
        GetDlgItem(id)->EnableWindow(!m_pDoc->m_pristine && !failed);
}

BOOL CScenarioSettingsBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    // Every notification from this grid ends here with result 0, though only a selection change is
    // passed on to the document.
    if (hdr->idFrom == IDC_MAIN_MAP_AREA_GRID) {
        if (hdr->code == CELLN_SELCHANGE)
            m_pDoc->OnMainMapAreaRowSelected(reinterpret_cast<NM_CELLCTRL*>(hdr)->line);
        *pResult = 0;
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}

void CScenarioSettingsBar::OnMapFile()
{
    CScenwrightDoc& doc = *m_pDoc;
    // The map file button stays enabled after a map is loaded, so this test is what keeps a
    // scenario from changing its map.
    if (!doc.m_pristine) {
        AfxMessageBox("既存のシナリオのマップファイルを変更することはできません\n（新規シナリオ製作開始時のみ指定できます）",
                      MB_OK);
        return;
    }
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                    "Valdrimoreマップファイル(*.vmf)|*.vmf||", this);
    if (dlg.DoModal() != IDOK)
        return;
    const CString path = dlg.GetPathName();
    // A nonzero result is an error code. The views are redrawn on this path too, but the name, the
    // flags and the section order are left alone.
    if (const int error = doc.LoadMapFile(path)) {
        CString text;
        text.Format("%s", doc.GetLoadErrorMessage(error));
        AfxMessageBox(text, MB_OK);
        doc.UpdateAllViews(nullptr);
        doc.RedrawMapView();
        return;
    }
    // The document keeps the bare file name without its folder, cut to 99 bytes.
    CString name = dlg.GetFileName();
    if (name.GetLength() > 99)
        name = name.Left(99);
    doc.m_mapFileName = name;
    SetDlgItemText(IDC_MAP_FILE_NAME, name);
    // Both flags are cleared before UpdateButtons, which reads them to enable the other settings.
    doc.m_pristine = false;
    doc.m_empty = false;
    UpdateButtons();
    // The area starts out as the whole map with its right and bottom edges included: a map of 800
    // x 400 gives 0, 0, 799, 399.
    doc.m_mainMapArea = RECT{0, 0, doc.MapWidth() - 1, doc.MapHeight() - 1};
    for (POSITION pos = doc.GetFirstViewPosition(); pos != nullptr;) {
        CView* v = doc.GetNextView(pos);
        // The cast below is valid only for this class, so views of other classes are passed over.
        if (std::strcmp(v->GetRuntimeClass()->m_lpszClassName, "CDispListView") != 0)
            continue;
        CDispListCore& core = static_cast<CDispListView*>(v)->Core();
        CCellGridModel* grid = core.Grid(Scenwright::GRID_KUNI_AREA);
        // The grid gets exactly one line per province of the new map before the update calls below
        // work on the list.
        grid->DeleteAllLine();
        for (int k = 0; k < doc.m_kuniCount; ++k)
            grid->InsertLine(k, 0);
        core.UpdateKuniAreaList();
        core.SetShiroTypeImageLists();
        core.UpdateMainMapAreaLine();
    }
    // Replaces the section order with one that names just these two sections; UpgradeSectionOrder
    // then works on that, so it has to come second.
    doc.SetSectionOrder("&#ScenarioVer#&\n\n&#MapFile#&\n");
    doc.UpgradeSectionOrder();
    doc.SetModifiedFlag();
    doc.UpdateAllViews(nullptr);
    doc.RedrawMapView();
}

void CScenarioSettingsBar::OnTitle()
{
    CScenarioTitleDlg dlg(this);
    dlg.m_title = m_pDoc->m_title;
    // OK with the same title counts as no edit and leaves the document unmodified.
    if (dlg.DoModal() != IDOK || dlg.m_title == m_pDoc->m_title)
        return;
    m_pDoc->m_title = dlg.m_title;
    SetDlgItemText(IDC_TITLE_TEXT, m_pDoc->m_title);
    m_pDoc->SetModifiedFlag();
}

void CScenarioSettingsBar::OnParameters()
{
    CScenarioParamDlg dlg(this);
    dlg.Load(*m_pDoc);
    // Store runs only after OK, and its result is true only if it wrote something, so an unchanged
    // dialog does not mark the document.
    if (dlg.DoModal() == IDOK && dlg.Store(*m_pDoc))
        m_pDoc->SetModifiedFlag();
}

void CScenarioSettingsBar::OnWords()
{
    CWordReplaceDlg dlg(this);
    for (int i = 0; i < Scenwright::WORD_COUNT; ++i)
        dlg.m_words[i] = m_pDoc->m_words[i];
    if (dlg.DoModal() != IDOK)
        return;
    for (int i = 0; i < Scenwright::WORD_COUNT; ++i) {
        // The first difference copies the whole list, marks the document once and returns; if no
        // word differs, nothing is written.
        if (dlg.m_words[i] != m_pDoc->m_words[i]) {
            for (int k = 0; k < Scenwright::WORD_COUNT; ++k)
                m_pDoc->m_words[k] = dlg.m_words[k];
            m_pDoc->SetModifiedFlag();
            return;
        }
    }
}

void CScenarioSettingsBar::OnImages()
{
    CImageReplaceDlg dlg(this);
    dlg.m_pDoc = m_pDoc;
    for (int i = 0; i < Scenwright::SPECIAL_PICTURE_COUNT; ++i)
        dlg.m_values[i] = m_pDoc->m_specialPicture[i];
    if (dlg.DoModal() != IDOK)
        return;
    // Works as in OnWords: one differing picture is enough to copy them all.
    for (int i = 0; i < Scenwright::SPECIAL_PICTURE_COUNT; ++i) {
        if (dlg.m_values[i] != m_pDoc->m_specialPicture[i]) {
            for (int k = 0; k < Scenwright::SPECIAL_PICTURE_COUNT; ++k)
                m_pDoc->m_specialPicture[k] = dlg.m_values[k];
            m_pDoc->SetModifiedFlag();
            return;
        }
    }
}

void CScenarioSettingsBar::OnOpening()
{
    CMessageTextDlg dlg;
    dlg.m_title = "オープニングメッセージ設定";
    dlg.m_text = m_pDoc->m_openingText;
    if (dlg.DoModal() != IDOK)
        return;
    // There is no comparison here or in OnEnding, so OK marks the document as modified even when
    // the text is the same.
    m_pDoc->m_openingText = dlg.m_text;
    m_pDoc->SetModifiedFlag();
}

void CScenarioSettingsBar::OnEnding()
{
    CEndingMessageDlg dlg;
    dlg.m_text = m_pDoc->m_endingText;
    if (dlg.DoModal() != IDOK)
        return;
    m_pDoc->m_endingText = dlg.m_text;
    m_pDoc->SetModifiedFlag();
}

void CScenarioSettingsBar::OnGunBase()
{
    CScenwrightDoc& d = *m_pDoc;
    CGunBaseParamDlg dlg;
    dlg.m_startRate = d.m_teppouSoubiRitsu[0];
    dlg.m_rateRise = d.m_teppouSoubiRitsu[1];
    dlg.m_maxRate = d.m_teppouSoubiRitsu[2];
    // The size of the dialog's array governs this copy, the comparison and the copy back, so the
    // document's array must have the same layout and be at least as large.
    std::memcpy(dlg.m_effect, d.m_teppouKouka, sizeof dlg.m_effect);
    dlg.m_costStart = d.m_teppouCostStart;
    dlg.m_costFall = d.m_teppouCostFall;
    dlg.m_costMin = d.m_teppouCostMin;
    if (dlg.DoModal() != IDOK)
        return;
    // Each value written below needs its test here; a new one left out would be dropped when it is
    // the only change.
    if (dlg.m_startRate == d.m_teppouSoubiRitsu[0] && dlg.m_rateRise == d.m_teppouSoubiRitsu[1] &&
        dlg.m_maxRate == d.m_teppouSoubiRitsu[2] && std::memcmp(dlg.m_effect, d.m_teppouKouka, sizeof dlg.m_effect) == 0 &&
        dlg.m_costStart == d.m_teppouCostStart && dlg.m_costFall == d.m_teppouCostFall &&
        dlg.m_costMin == d.m_teppouCostMin)
        return;
    d.m_teppouSoubiRitsu[0] = dlg.m_startRate;
    d.m_teppouSoubiRitsu[1] = dlg.m_rateRise;
    d.m_teppouSoubiRitsu[2] = dlg.m_maxRate;
    std::memcpy(d.m_teppouKouka, dlg.m_effect, sizeof dlg.m_effect);
    d.m_teppouCostStart = dlg.m_costStart;
    d.m_teppouCostFall = dlg.m_costFall;
    d.m_teppouCostMin = dlg.m_costMin;
    d.SetModifiedFlag();
}

// The gun production and sales dialogs and the trade dialogs edit the
// document themselves.
template <class Dlg>
static void RunOnDocument(CScenwrightDoc* doc)
{
    // The result of DoModal is ignored because there is nothing to copy back. Nothing is marked as
    // modified here either, so that is left to the dialogs. A class used here needs a default
    // constructor and an m_pDoc member.
    Dlg dlg;
    dlg.m_pDoc = doc;
    dlg.DoModal();
}

void CScenarioSettingsBar::OnGunProduction() { RunOnDocument<CGunProductionKuniDlg>(m_pDoc); }
void CScenarioSettingsBar::OnGunSales() { RunOnDocument<CGunSalesDlg>(m_pDoc); }
void CScenarioSettingsBar::OnTradePartner() { RunOnDocument<CTradePartnerDlg>(m_pDoc); }
void CScenarioSettingsBar::OnTradePort() { RunOnDocument<CTradePortDlg>(m_pDoc); }
