/*
 * Turns a window size into one line of text and back. Loading reads the first line of the file and
 * passes it to the parser, so a stored size meets the same limits as any other parsed text.
 */
#include "hosts/desktop/window_settings.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace desktop {

std::optional<engine::Size> parseWindowSize(const std::string& text) {
    int w = 0, h = 0;
    char x = 0, rest = 0;
    // The last conversion catches trailing text: "1200x700" fills three fields and passes,
    // "1200x700 a" fills four and is refused. The blank before it skips trailing white space.
    if (std::sscanf(text.c_str(), "%d%c%d %c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X')) return std::nullopt;
    if (w < 64 || h < 64 || w > 16384 || h > 16384) return std::nullopt;
    return engine::Size(float(w), float(h));
}

bool isLandscape(engine::Size size) { return size.width > size.height; }

std::optional<engine::Size> loadWindowSize(const std::string& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    std::string line;
    std::getline(in, line);
    return parseWindowSize(line);
}

bool saveWindowSize(const std::string& path, engine::Size size, std::string& error) {
    const std::string temporary = path + ".new";
    {
        // The inner block closes the stream before the rename below.
        std::ofstream out(temporary, std::ios::trunc);
        out << int(size.width) << "x" << int(size.height) << "\n";
        out.flush();
        if (!out) {
            error = "cannot write " + temporary + ": " + std::strerror(errno);
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = "cannot replace " + path + ": " + std::strerror(errno);
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace desktop
