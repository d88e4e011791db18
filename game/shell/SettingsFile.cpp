/*
 * Converts the settings between g_settings and a fixed byte image, and moves that image to and
 * from a file in the program folder. Loading replaces every field of g_settings and then fills
 * empty texts with defaults; saving writes what g_settings holds at that moment. The default save
 * folder comes from g_saveFolder, so choose that folder before loading if it is to be used.
 */
#include "SettingsFile.h"

#include "Afx.h"
#include "FileUtil.h"
#include "RecordImage.h"
#include "ScenarioTables.h"

#include <cstring>

USER_SETTINGS g_settings;
std::string g_saveFolder;

void USER_SETTINGS::WriteImage(BYTE* image) const
{
    using namespace RecordImage;
    PutBytes(image, Image::SaveFolder, saveFolder, sizeof saveFolder);
    PutBytes(image, Image::BgmNormal, bgmNormal, sizeof bgmNormal);
    PutBytes(image, Image::BgmBattle, bgmBattle, sizeof bgmBattle);
    PutU8(image, Image::MusicOff, musicOff);
}

void USER_SETTINGS::ReadImage(const BYTE* image)
{
    using namespace RecordImage;
    GetName(image, Image::SaveFolder, saveFolder, sizeof saveFolder);
    GetName(image, Image::BgmNormal, bgmNormal, sizeof bgmNormal);
    GetName(image, Image::BgmBattle, bgmBattle, sizeof bgmBattle);
    musicOff = GetU8(image, Image::MusicOff);
}

namespace {

CString SettingsPath() { return g_programFolder + SETTINGS_FILE_NAME; }

template <size_t N>
void DefaultText(char (&field)[N], const char* text)
{
    // A default must leave room for its NUL: a 40-byte field takes at most 39 bytes of text. A
    // longer one is dropped whole, not cut.
    if (field[0] == '\0' && std::strlen(text) < N)
        std::strcpy(field, text);
}

}  // namespace

void LoadSettingsFile()
{
    // Zeroed first, so a file that cannot be opened or ends early gives empty texts, which then
    // take their defaults.
    BYTE image[USER_SETTINGS::Image::Size] = {};
    CFile file;
    if (file.Open(SettingsPath(), CFile::modeRead)) {
        file.Read(image, sizeof image);
        file.Close();
    }
    g_settings.ReadImage(image);
    DefaultText(g_settings.saveFolder, g_saveFolder.empty() ? static_cast<const char*>(g_programFolder)
                                                            : g_saveFolder.c_str());
    DefaultText(g_settings.bgmNormal, "main.mid");
    DefaultText(g_settings.bgmBattle, "battle.mid");
}

void SaveSettingsFile()
{
    // Needs no clearing: the four fields fill all 337 bytes (256 + 40 + 40 + 1).
    BYTE image[USER_SETTINGS::Image::Size];
    g_settings.WriteImage(image);
    WriteFileSafely(SettingsPath(), image, sizeof image);
}
