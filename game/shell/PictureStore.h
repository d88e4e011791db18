// The game's fixed pictures, files in the "picture" folder beside the program
// (or one level up), loaded on request into bitmaps that the calling screens
// own; and the cloud layer: "kumo.jpg" turned once into a run-length form and
// blended with a scrolling offset over the map bitmaps.
//
// Cloud rows, top to bottom, each a sequence of records:
//   skip         one byte n (1-255): n transparent pixels
//   paint        0, m (1-255), then m x 3 bytes a = 255 - v: m cloud pixels
//   end of row   0, 0
// v is a picture pixel's first (blue) byte; a pixel is transparent when v <= 10.
#pragma once

#include "Afx.h"
#include "ControlBmp.h"

#include <vector>

class CPictureStore {
public:
    CPictureStore() = default;
    CPictureStore(const CPictureStore&) = delete;
    CPictureStore& operator=(const CPictureStore&) = delete;
    virtual ~CPictureStore();

    // Finds the folder: "picture" in the program folder, else "..\picture"
    // from it. False when neither exists (the program then tells the player
    // "pictureフォルダがありません" and ends).
    bool SetPictureFolder();
    // The folder with its trailing separator (empty before it was found).
    const CString& GetPictureFolder() const { return m_folder; }

    // Each loads its file(s) from the folder into the caller's bitmap(s); a
    // missing or unreadable picture leaves the bitmap as it was, unreported.
    void LoadKaisen(ZoBmp::CControlBmp& background, ZoBmp::CControlBmp& unitLeft,
                    ZoBmp::CControlBmp& unitRight);
    void LoadYasenSpring(ZoBmp::CControlBmp& bmp);
    void LoadYasenSummer(ZoBmp::CControlBmp& bmp);
    void LoadYasenAutumn(ZoBmp::CControlBmp& bmp);
    void LoadYasenWinter(ZoBmp::CControlBmp& bmp);
    void LoadShiro(ZoBmp::CControlBmp& bmp);
    void LoadChina(ZoBmp::CControlBmp& bmp);
    void LoadEurope(ZoBmp::CControlBmp& bmp);
    void LoadGendai(ZoBmp::CControlBmp& bmp);
    void LoadShip(ZoBmp::CControlBmp& bmp);
    void LoadGunsen(ZoBmp::CControlBmp& bmp);
    void LoadSuigun(ZoBmp::CControlBmp& bmp);
    void LoadTitle(ZoBmp::CControlBmp& bmp);
    void LoadKouzan(ZoBmp::CControlBmp& bmp);
    void LoadKouekisenSmall(ZoBmp::CControlBmp& bmp);
    void LoadGunsenSmall(ZoBmp::CControlBmp& bmp);
    void LoadTitleBar(ZoBmp::CControlBmp& bmp);
    void LoadBanner(ZoBmp::CControlBmp& bmp);
    void LoadTeppou(ZoBmp::CControlBmp& bmp);

    // Builds the cloud layer from "kumo.jpg"; without a readable picture there
    // is no layer (width and height 0).
    void BuildCloudLayer();
    // Builds the cloud layer from a picture of 8, 24 or 32 bits a pixel
    // (an empty picture gives no layer).
    void BuildCloudLayer(const ZoBmp::CControlBmp& picture);
    // Blends the layer over a 24-bit bitmap, the layer's pixel
    // (x offset mod width, y offset mod height) at the bitmap's top left and
    // the layer repeated across it. Nothing without a layer or for another depth.
    void BlendCloud(ZoBmp::CControlBmp& target, int xOffset, int yOffset) const;

    bool HasCloudLayer() const { return m_cloudWidth > 0; }
    int GetCloudWidth() const { return m_cloudWidth; }
    int GetCloudHeight() const { return m_cloudHeight; }
    // An x offset moved by step and wrapped into 0 .. width - 1; unchanged
    // without a layer.
    int WrapCloudOffset(int offset, int step) const;
    // The encoded rows: row r starts at GetCloudData()[GetCloudRowStart(r)].
    const std::vector<BYTE>& GetCloudData() const { return m_cloud; }
    int GetCloudRowStart(int row) const { return m_rowStarts[row]; }

private:
    // Loads one file of the folder: a JPEG or a BMP by the name's kind.
    void Load(ZoBmp::CControlBmp& bmp, LPCSTR name, bool to24 = true) const;
    void FreeCloudLayer();

    CString m_folder;
    int m_cloudWidth = 0;
    int m_cloudHeight = 0;
    std::vector<int> m_rowStarts;
    std::vector<BYTE> m_cloud;
};

extern CPictureStore g_pictureStore;
