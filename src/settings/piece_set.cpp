/*
 * Builds the twelve piece image paths of a theme from its folder name; for example, Alpha gives
 * "pieces/alpha/wP.svg" first and "pieces/alpha/bK.svg" last.
 */
#include "settings/piece_set.h"

namespace corvane {

std::vector<std::string> piece_set_handles(PieceTheme theme) {
    static constexpr const char* files[] = {"/wP.svg", "/wR.svg", "/wN.svg", "/wB.svg", "/wQ.svg", "/wK.svg",
                                            "/bP.svg", "/bR.svg", "/bN.svg", "/bB.svg", "/bQ.svg", "/bK.svg"};
    const std::string folder = "pieces/" + std::string(piece_set_folder(theme));
    std::vector<std::string> handles;
    handles.reserve(12);
    for (const char* file : files) handles.push_back(folder + file);
    return handles;
}

}  // namespace corvane
