// touch-area-check: plays each moment of the built scenes at which touch areas are live, draws
// the areas over the frame (one PNG a moment and window size), and reports every area that lies
// mostly over background, every tool picture that sticks out of the box that picks it up, art a
// child will touch that lies outside its areas, and flying pictures that come to rest over art
// they must keep clear of.
//
//     touch-area-check --out DIR [--allow FILE] [--size WxH]... [--moment NAME]... [--assets DIR]
//
// Findings listed in the allow-list (with their reasons) are reported but do not fail the run.
// Exit status: 0 when every finding is allowed and every allowance was used, 1 when there is a
// new finding or an allowance whose fault is gone, 2 for bad options, a moment that cannot be
// played, or a file that cannot be written.
//
// The moments are the table in touch_moments.cpp; a new scene adds its rows there.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/base/number_text.h"
#include "engine/base/log.h"
#include "engine/render/png_io.h"
#include "tools/touchcheck/allow_list.h"
#include "tools/touchcheck/moment_run.h"
#include "tools/touchcheck/overlay_picture.h"
#include "tools/touchcheck/touch_moments.h"

namespace {

struct Options {
    std::string outDir;
    std::string allowList;
    std::string assetDir = GAME_ASSET_DIR;
    std::vector<engine::Size> sizes;
    std::vector<std::string> moments;
};

void usage() {
    std::fprintf(stderr,
                 "usage: touch-area-check --out DIR [--allow FILE] [--size WxH]... [--moment NAME]... [--assets DIR]\n"
                 "  --out DIR      the pictures (MOMENT-WxH.png) and report.txt go here\n"
                 "  --allow FILE   known findings, one '<key> | <reason>' a line\n"
                 "  --size WxH     a window size (default: 1024x768 and 1366x768)\n"
                 "  --moment NAME  only this moment (default: all); --list prints them\n"
                 "  --assets DIR   the asset pack (default: this build's)\n"
                 "  --version      print the version and exit\n");
}

std::string sizeName(engine::Size s) {
    return std::to_string(static_cast<int>(s.width)) + "x" + std::to_string(static_cast<int>(s.height));
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--help" || arg == "-h") {
            usage();
            return 0;
        } else if (arg == "--version") {
            std::printf("touch-area-check %s\n", GAME_VERSION);
            return 0;
        } else if (arg == "--list") {
            for (const auto& moment : touchcheck::builtSceneMoments())
                std::printf("%s (%s)\n", moment.name.c_str(), moment.scene.c_str());
            return 0;
        } else if (arg == "--out" && hasValue) {
            options.outDir = args[++i];
        } else if (arg == "--allow" && hasValue) {
            options.allowList = args[++i];
        } else if (arg == "--assets" && hasValue) {
            options.assetDir = args[++i];
            std::error_code missing;
            if (!std::filesystem::is_directory(options.assetDir, missing)) {
                std::fprintf(stderr, "touch-area-check: --assets: no folder '%s'\n", options.assetDir.c_str());
                return 2;
            }
        } else if (arg == "--moment" && hasValue) {
            options.moments.push_back(args[++i]);
        } else if (arg == "--size" && hasValue) {
            const std::optional<engine::Size> size = engine::parseSize(args[++i], 64, 4096);
            if (!size) {
                std::fprintf(stderr, "touch-area-check: --size wants WxH (64 to 4096), got '%s'\n", args[i].c_str());
                return 2;
            }
            options.sizes.push_back(*size);
        } else {
            std::fprintf(stderr, "touch-area-check: unknown or incomplete option '%s'\n", arg.c_str());
            usage();
            return 2;
        }
    }
    if (options.outDir.empty()) {
        usage();
        return 2;
    }
    if (options.sizes.empty()) options.sizes = {{1024, 768}, {1366, 768}};

    std::vector<const touchcheck::Moment*> moments;
    for (const auto& moment : touchcheck::builtSceneMoments())
        if (options.moments.empty() ||
            std::find(options.moments.begin(), options.moments.end(), moment.name) != options.moments.end())
            moments.push_back(&moment);
    if (moments.size() < std::max<std::size_t>(1, options.moments.size())) {
        std::fprintf(stderr, "touch-area-check: unknown moment (see --list)\n");
        return 2;
    }

    touchcheck::AllowList allowed;
    std::string error;
    if (!options.allowList.empty() && !allowed.load(options.allowList, error)) {
        std::fprintf(stderr, "touch-area-check: %s\n", error.c_str());
        return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(options.outDir, ec);
    if (!std::filesystem::is_directory(options.outDir)) {
        std::fprintf(stderr, "touch-area-check: cannot make the folder '%s'\n", options.outDir.c_str());
        return 2;
    }
    // The game writes its store while it starts; that goes to a folder of this run's own.
    const std::filesystem::path writable =
        std::filesystem::temp_directory_path(ec) / ("touch-area-check-" + std::to_string(::getpid()));
    std::filesystem::create_directories(writable, ec);

    engine::Log::setEcho(false);
    std::ostringstream report;
    int newFindings = 0, allowedFindings = 0, failures = 0;
    for (engine::Size size : options.sizes) {
        for (const touchcheck::Moment* moment : moments) {
            touchcheck::MomentReport measured;
            touchcheck::RunSettings settings{options.assetDir, writable.string()};
            if (!touchcheck::runMoment(*moment, size, settings, measured, error)) {
                report << "FAILED " << moment->name << " at " << sizeName(size) << ": " << error << "\n";
                ++failures;
                continue;
            }
            const std::string picture = moment->name + "-" + sizeName(size) + ".png";
            report << moment->name << " (" << moment->scene << ") at " << sizeName(size) << ": " << picture << "\n";
            int index = 0;
            for (const auto& area : measured.areas) {
                char line[160];
                if (area.onScreen)
                    std::snprintf(line, sizeof line, "  %3d %-18s %3.0f%% on art%s\n", ++index, area.name.c_str(),
                                  area.artShare * 100.0, area.flagged ? "  <- mostly over background" : "");
                else
                    std::snprintf(line, sizeof line, "  %3d %-18s off screen\n", ++index, area.name.c_str());
                report << line;
            }
            for (const auto& tool : measured.tools) {
                char line[200];
                std::snprintf(line, sizeof line, "      tool %s in %s: %.0f%% of it outside the box%s\n",
                              tool.picture.c_str(), tool.pickBox.c_str(), tool.outsideShare * 100.0,
                              tool.flagged ? "  <- sticks out" : "");
                report << line;
            }
            for (const auto& coverage : measured.coverage) {
                char line[200];
                std::snprintf(line, sizeof line, "      art %s: %.0f%% of it outside its areas%s\n",
                              coverage.label.c_str(), coverage.uncoveredShare * 100.0,
                              coverage.flagged ? "  <- uncovered" : "");
                report << line;
            }
            for (const auto& clearance : measured.clearances) {
                char line[200];
                std::snprintf(line, sizeof line, "      over %s: %.0f%% of %d drawn pixels%s\n",
                              clearance.label.c_str(), clearance.overShare * 100.0, clearance.drawnPixels,
                              clearance.flagged ? "  <- covers" : "");
                report << line;
            }
            for (const auto& finding : measured.findings) {
                const std::string* reason = allowed.allow(finding.key());
                report << (reason ? "  known:   " : "  FINDING: ") << finding.key() << ": " << finding.detail;
                if (reason) report << " (allowed: " << *reason << ")";
                report << "\n";
                ++(reason ? allowedFindings : newFindings);
            }
            const engine::Image overlay = touchcheck::drawAreasOver(measured);
            const std::string path = (std::filesystem::path(options.outDir) / picture).string();
            if (!engine::encodePngFile(path, overlay, error)) {
                report << "FAILED to write " << path << ": " << error << "\n";
                ++failures;
            }
        }
    }
    std::size_t stale = 0;
    if (options.moments.empty()) {  // a partial run cannot tell which allowances went unused
        for (const auto& key : allowed.unused()) {
            report << "STALE allowance (the fault is gone; remove the line): " << key << "\n";
            ++stale;
        }
    }
    report << "\n" << newFindings << " new finding(s), " << allowedFindings << " known, " << stale
           << " stale allowance(s), " << failures << " failure(s)\n";

    std::fputs(report.str().c_str(), stdout);
    const std::string reportPath = (std::filesystem::path(options.outDir) / "report.txt").string();
    std::ofstream out(reportPath, std::ios::binary);
    out << report.str();
    out.close();
    if (!out) {
        std::fprintf(stderr, "touch-area-check: cannot write '%s'\n", reportPath.c_str());
        ++failures;
    }
    std::filesystem::remove_all(writable, ec);
    if (failures) return 2;
    return newFindings || stale ? 1 : 0;
}
