// The castle-type dialog: the castle-information picture, the castle icon of
// each clan colour and the battle backgrounds, chosen among the standard
// pictures and the province map's named images; the markers' offsets, set by
// dragging on the dialog with a live preview of a castle; the click area;
// the siege-circle and water-blockade radii.
#pragma once

#include "AfxWin.h"
#include "ControlBmp.h"
#include "DragRectWnd.h"
#include "ScenwrightCastleType.h"
#include "StandardPictures.h"

class CScenwrightDoc;

class CCastleTypeDlg : public CDialog {
public:
    enum {
        IDD = 173,
        IDC_INFO_COMBO = 1103,
        IDC_TYPE_TITLE = 1104,
        IDC_SEASON_TAB = 1105,
        IDC_ICON_COMBO = 1106,
        IDC_SIEGE_RADIUS = 1110,
        IDC_BLOCKADE_RADIUS = 1111,
        IDC_BACKGROUND_COMBO = 1113,
        IDC_COLOUR_FIRST = 1119,   // seven radios, 1119-1125
        IDC_COLOUR_LAST = 1125,
        IDC_INFO_PICTURE = 1126,
        IDC_PREVIEW = 1127,
        IDC_BACKGROUND_PICTURE = 1128,
        IDC_MODE_FIRST = 1129,     // the first of the eight mode radios
        IDC_CLICK_AREA_MODE = 1132,
        IDC_HINT = 1135,
        IDC_RESET = 1138,
        IDC_CLICK_AREA = 5000,
    };
    explicit CCastleTypeDlg(CWnd* parent = nullptr) : CDialog(IDD, parent) {}

    CScenwrightDoc* m_pDoc = nullptr;   // supplies the named images
    bool m_initialised = false;
    CStandardPictures m_pictures;
    ZoBmp::CControlBmp m_infoPictures[4];     // 天守閣, 中国風, 欧風, 現代風
    ZoBmp::CControlBmp m_infoWork;
    ZoBmp::CControlBmp m_board;               // the preview
    ZoBmp::CControlBmp m_battlePictures[Scenwright::CASTLE_BACKGROUND_COUNT];
    ZoBmp::CControlBmp m_battleWork;
    ZoBmp::CControlBmp m_ring;
    // The choices, marker offsets and radii.
    Scenwright::CastleTypeChoices m_values;
    // Marker dragging.
    CPoint m_dragPoint;
    bool m_dragging = false;
    CPoint m_dragOffset;
    ZoWnd::CDragRectWnd m_clickArea;
    CComboBox m_backgroundCombo;
    CStatic m_backgroundPicture;
    CComboBox m_iconCombo;
    CStatic m_preview;
    CStatic m_infoPicture;
    CComboBox m_infoCombo;
    CTabCtrl m_seasonTab;
    CString m_title;
    int m_iconColour = 0;
    int m_mode = -1;
    // The preview's centre in client coordinates, taken when it was set up.
    CPoint m_previewCentre;

    void ShowInfoImage();
    void ShowBattleImage();
    void DrawPreview();
    void OnSelectIcon();
    void OnInfoSelect();
    void OnBackgroundSelect();
    void OnColour(UINT id);
    void OnMode(UINT id);
    void OnRadiusKillFocus();
    void OnReset();

    // Draws the castle of values in the icon colour onto a 214 x 170, 24-bit
    // board, with ring as the 213 x 213 8-bit work image of the circles;
    // namedIcon is the colour's named icon (null: the standard icon).
    static void DrawPreviewOn(ZoBmp::CControlBmp& board, ZoBmp::CControlBmp& ring,
                              const Scenwright::CastleTypeChoices& values, int colour,
                              const ZoBmp::CControlBmp* namedIcon);
    // Makes the ring work image (213 x 213, 8 bits, entry 1 red, the rest black).
    static bool CreateRingImage(ZoBmp::CControlBmp& ring);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnSeasonChange(NMHDR* header, LRESULT* result);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    int NamedImageCount() const;
    const ZoBmp::CControlBmp* NamedImage(int index) const;
    // Copies named image index into work (emptied when there is none).
    HBITMAP CopyNamedImage(int index, ZoBmp::CControlBmp& work) const;
    void EndDrag();
    // A DDX pass in progress: the radius edits' focus loss, which a range
    // message itself causes, is not checked again meanwhile.
    bool m_exchanging = false;
    // Cancelled: what the edits hold no longer matters.
    bool m_cancelled = false;
    bool Exchange();
};
