// make_help stage SRC STAGE: writes the help pages of SRC (UTF-8) into STAGE
//   as CP932 text with the project and contents files for the CHM compiler;
// make_help finish CHM OUT: copies the compiled help to OUT with the
//   compiler's time stamps set to a fixed value, so that every build gives
//   the same bytes.
#include "ContentError.h"
#include "SampleScenario.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw ContentError("cannot open " + path + " (the help's source in content/help)");
    return {std::istreambuf_iterator<char>(in), {}};
}

void Stage(const std::string& src, const std::string& stage)
{
    MakeFolder(stage);
    std::vector<std::pair<std::string, std::string>> pages;   // file, title
    std::istringstream toc(ReadText(src + "/toc.txt"));
    for (std::string line; std::getline(toc, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        const size_t bar = line.find('|');
        if (bar == std::string::npos)
            throw ContentError(src + "/toc.txt: a line without '|'");
        auto trim = [](std::string s) {
            s.erase(0, s.find_first_not_of(" \t\r"));
            s.erase(s.find_last_not_of(" \t\r") + 1);
            return s;
        };
        pages.push_back({trim(line.substr(0, bar)), trim(line.substr(bar + 1))});
    }
    if (pages.empty() || pages[0].first != "01top.html")
        throw ContentError(src + "/toc.txt must start with 01top.html");

    std::string hhp = "[OPTIONS]\nCompatibility=1.1 or later\nCompiled file=vlmr_pr.chm\n"
                      "Contents file=toc.hhc\nDefault topic=01top.html\nDisplay compile progress=No\n"
                      "Language=0x411 Japanese\nTitle=" + pages[0].second + "\n\n[FILES]\n";
    std::string hhc = "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML//EN\">\n<HTML>\n<HEAD>\n"
                      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=shift_jis\">\n"
                      "</HEAD><BODY>\n<UL>\n";
    for (const auto& p : pages) {
        WriteOutputFile(stage + "/" + p.first, ToCp932Crlf(ReadText(src + "/" + p.first)));
        hhp += p.first + "\n";
        hhc += "<LI> <OBJECT type=\"text/sitemap\">\n<param name=\"Name\" value=\"" + p.second +
               "\">\n<param name=\"Local\" value=\"" + p.first + "\">\n</OBJECT>\n";
    }
    hhc += "</UL>\n</BODY></HTML>\n";
    WriteOutputFile(stage + "/vlmr_pr.hhp", ToCp932Crlf(hhp));
    WriteOutputFile(stage + "/toc.hhc", ToCp932Crlf(hhc));
}

void Finish(const std::string& chm, const std::string& out)
{
    std::ifstream in(chm, std::ios::binary);
    std::vector<unsigned char> b{std::istreambuf_iterator<char>(in), {}};
    if (b.size() < 0x60 || std::memcmp(b.data(), "ITSF", 4) != 0)
        throw ContentError(chm + " is not a compiled help file (the CHM compiler failed?)");
    // The header's time stamp (bytes 16-19) is also written into the
    // compiler's system file; every copy of it becomes one fixed value.
    unsigned char stamp[4];
    std::memcpy(stamp, &b[16], 4);
    static const unsigned char kFixed[4] = {0x01, 0x5E, 0x00, 0x00};
    for (size_t i = 0; i + 4 <= b.size(); ++i)
        if (std::memcmp(&b[i], stamp, 4) == 0)
            std::memcpy(&b[i], kFixed, 4);
    // The system file's entry 10 (right after its version 3) holds the
    // compile time as well.
    static const unsigned char kEntry10[8] = {3, 0, 0, 0, 10, 0, 4, 0};
    for (size_t i = 0; i + 12 <= b.size(); ++i)
        if (std::memcmp(&b[i], kEntry10, 8) == 0)
            std::memcpy(&b[i + 8], kFixed, 4);
    WriteOutputFile(out, b);
}

}  // namespace

int main(int argc, char** argv)
{
    try {
        if (argc == 4 && std::strcmp(argv[1], "stage") == 0)
            Stage(argv[2], argv[3]);
        else if (argc == 4 && std::strcmp(argv[1], "finish") == 0)
            Finish(argv[2], argv[3]);
        else {
            std::fprintf(stderr, "usage: make_help stage SRC STAGE | make_help finish CHM OUT\n");
            return 2;
        }
    } catch (const ContentError& e) {
        std::fprintf(stderr, "make_help: error: %s\n", e.what());
        return 1;
    }
    return 0;
}
