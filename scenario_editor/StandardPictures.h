// The standard pictures of the castle-type dialog: JPEG files of the
// "picture" folder beside the program (or one level up).
#pragma once

#include "Afx.h"
#include "ControlBmp.h"

class CStandardPictures {
public:
    CStandardPictures() = default;
    virtual ~CStandardPictures() = default;
    CStandardPictures(const CStandardPictures&) = delete;
    CStandardPictures& operator=(const CStandardPictures&) = delete;

    // Finds "picture" in the program folder, else "..\picture" from it. When
    // neither exists it says "pictureフォルダがありません", the folder stays
    // empty and every loader leaves its picture empty; false then.
    bool FindFolder();
    // The folder with its trailing separator; empty when none was found.
    const CString& Folder() const { return m_folder; }

    // Each loads its file of the folder into bmp; a file that is missing or
    // will not load leaves bmp empty.
    void LoadShiro(ZoBmp::CControlBmp& bmp) { Load(bmp, "shiro.jpg"); }
    void LoadChina(ZoBmp::CControlBmp& bmp) { Load(bmp, "china.jpg"); }
    void LoadEurope(ZoBmp::CControlBmp& bmp) { Load(bmp, "europe.jpg"); }
    void LoadGendai(ZoBmp::CControlBmp& bmp) { Load(bmp, "gendai.jpg"); }
    void LoadYasenSpring(ZoBmp::CControlBmp& bmp) { Load(bmp, "YasenSpring.jpg"); }
    void LoadYasenSummer(ZoBmp::CControlBmp& bmp) { Load(bmp, "YasenSummer.jpg"); }
    void LoadYasenAutumn(ZoBmp::CControlBmp& bmp) { Load(bmp, "YasenAutumn.jpg"); }
    void LoadYasenWinter(ZoBmp::CControlBmp& bmp) { Load(bmp, "YasenWinter.jpg"); }
    void LoadKaisenBackGround(ZoBmp::CControlBmp& bmp) { Load(bmp, "KaisenBackGround.jpg"); }

private:
    void Load(ZoBmp::CControlBmp& bmp, const char* name) const;
    CString m_folder;
};
