// make_pictures OUT [SHOTS]: draws every picture of the picture folder and
// the sample scenario's opening picture into OUT/picture (the opening picture
// beside the scenario, in OUT); with SHOTS, also a sheet of them all as PNG.
#include "ContentError.h"
#include "ContentImage.h"
#include "Pictures.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_pictures OUT [SHOTS]\n");
        return 2;
    }
    try {
        const std::string out = argv[1];
        MakeFolder(out + "/picture");
        std::vector<GeneratedPicture> pictures = DrawAllPictures();
        for (GeneratedPicture& p : pictures)
            SavePicture(p, p.file == "opening1560.jpg" ? out : out + "/picture");
        if (argc > 2) {
            MakeFolder(argv[2]);
            SavePng(*PictureSheet(pictures), std::string(argv[2]) + "/pictures.png");
        }
    } catch (const ContentError& e) {
        std::fprintf(stderr, "make_pictures: error: %s\n", e.what());
        return 1;
    }
    return 0;
}
