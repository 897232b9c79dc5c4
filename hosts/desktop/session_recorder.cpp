/*
 * Turns the window's queued inputs into script lines and harness calls side by side, so that the
 * file and the game stay in step. `input` filters and queues; `playFrame` empties the queue up to
 * the first touch or key, writes its line and runs it. Frames without input are only counted in
 * `idleFrames_`, and `flushWait` has to write that count before another command goes out, or the
 * script would lose time. `finish` turns the harness's dump into `expect` lines.
 */
#include "hosts/desktop/session_recorder.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "harness/harness.h"

namespace desktop {
namespace {

using engine::TouchPhase;

// Shortest text that reads back as the same float (9 significant digits always do).
std::string number(double value, int digits = 9) {
    // `%g` drops trailing zeros, so 512 comes out as `512`, while the float nearest 0.1 needs all
    // nine digits: `0.100000001`.
    char text[40];
    std::snprintf(text, sizeof text, "%.*g", digits, value);
    return text;
}

// A value as a script word, or empty when the script language has no word for it.
std::string scriptWord(const nlohmann::json& value) {
    if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
    // Integers are tested before other numbers so that they keep all their digits: 1234567891
    // through `number` would become `1.23456789e+09` and no longer compare equal.
    if (value.is_number_integer() || value.is_number_unsigned()) return value.dump();
    if (value.is_number()) return number(value.get<double>());
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        // The word is quoted without escapes, so a quote or a line end inside would break the
        // script line. An empty string still gives a word, the two quotes.
        if (text.find('"') != std::string::npos || text.find('\n') != std::string::npos) return "";
        return "\"" + text + "\"";
    }
    return "";
}

}  // namespace

void SessionRecorder::writeHeader(uint32_t seed, engine::Size windowSize, const std::string& scriptName) {
    const std::string size = std::to_string(int(windowSize.width)) + "x" + std::to_string(int(windowSize.height));
    out_ << "# A session recorded in the desktop window: every input on the frame it was handled in.\n"
         << "# seed: " << seed << "\n"
         << "# size: " << size << "\n"
         << "# Replay: game-cli --size " << size << " --seed " << seed << " --script " << scriptName << "\n";
    out_.flush();
}

void SessionRecorder::input(const GameInput& input) {
    switch (input.kind) {
        case GameInput::Kind::Touch:
            if (input.phase == TouchPhase::Began) {
                if (followedTouch_ >= 0) return;  // one touch at a time
                followedTouch_ = input.id;
            } else if (input.id != followedTouch_) {
                return;
            } else if (input.phase != TouchPhase::Moved) {
                // The touch that ends is still queued below; only the following stops, so the next
                // finger to go down is taken.
                followedTouch_ = -1;
            } else if (!queue_.empty() && queue_.back().kind == GameInput::Kind::Touch &&
                       queue_.back().phase == TouchPhase::Moved) {
                // Only the last queued input is looked at, so a move is never merged across
                // another input: down, move, move, key, move is queued as down, move, key, move.
                queue_.back() = input;  // the finger's latest place is what the next frame sees
                return;
            }
            break;
        case GameInput::Kind::Key:
            if (input.pressed) return;
            break;
        case GameInput::Kind::Background:
        case GameInput::Kind::Foreground:
            break;
    }
    queue_.push_back(input);
}

void SessionRecorder::flushWait() {
    // At 1/60 s a frame, 7 idle frames are written as `wait 0.116666666667`; times 60 that rounds
    // back to 7.
    if (idleFrames_ == 0) return;
    // Whole frames: the script's `wait` runs round(S * 60) frames.
    out_ << "wait " << number(double(idleFrames_) * harness::Harness::kFrameSeconds, 12) << "\n";
    out_.flush();
    idleFrames_ = 0;
}

void SessionRecorder::record(const char* command, engine::Vec2 point) {
    // The frames counted so far ran before this input, so their `wait` comes first. The flush of
    // the line itself is left to `playFrame`.
    flushWait();
    out_ << command << " " << number(point.x) << " " << number(point.y) << "\n";
}

void SessionRecorder::playFrame(harness::Harness& h) {
    // Background and foreground go on with the loop, a touch or key returns after its line. With
    // background, foreground, down queued, one call writes all three; with background alone, the
    // loop runs dry and the idle step below follows.
    while (!queue_.empty()) {
        const GameInput input = queue_.front();
        queue_.pop_front();
        switch (input.kind) {
            case GameInput::Kind::Background:
                flushWait();
                out_ << "background\n";
                h.background();
                continue;
            case GameInput::Kind::Foreground:
                flushWait();
                out_ << "foreground\n";
                h.foreground();
                continue;
            case GameInput::Kind::Key:
                flushWait();
                out_ << "key back\n";
                h.keyBack();
                break;
            case GameInput::Kind::Touch:
                if (input.phase == TouchPhase::Began) {
                    record("down", input.design);
                    h.touchDown(input.design);
                } else if (input.phase == TouchPhase::Moved) {
                    record("move", input.design);
                    h.touchMove(input.design);
                } else {
                    record("up", input.design);
                    h.touchUp(input.design);
                }
                break;
        }
        out_.flush();
        return;
    }
    h.step();
    // A second without input is written at once, so that the file shows how far the game is.
    if (++idleFrames_ == 60) flushWait();
}

void SessionRecorder::finish(harness::Harness& h) {
    // The pending `wait` goes out before the checks, so that the replay has run as many frames as
    // the window when it compares.
    flushWait();
    const nlohmann::json dump = h.dump();
    out_ << "# Where the window ended:\n";
    auto expect = [this](const std::string& path, const nlohmann::json& value) {
        // A value without a script word (null, an object) gets no line; a key absent from the dump
        // arrives here as null and is left out the same way.
        const std::string word = scriptWord(value);
        if (!word.empty()) out_ << "expect " << path << " == " << word << "\n";
    };
    auto expectLength = [this](const std::string& path, const nlohmann::json& list) {
        if (list.is_array()) out_ << "expect " << path << ".length == " << list.size() << "\n";
    };
    expect("frame", dump.value("frame", nlohmann::json()));
    expect("scene", dump.value("scene", nlohmann::json()));
    expectLength("sceneStack", dump.value("sceneStack", nlohmann::json()));
    for (const char* section : {"globals", "members"}) {
        const nlohmann::json values = dump.value(section, nlohmann::json::object());
        for (const auto& [name, value] : values.items()) {
            // Arrays are compared by length only: a list of three gives `expect
            // members.NAME.length == 3`, a plain number 120 gives `expect globals.NAME == 120`.
            if (value.is_array()) expectLength(std::string(section) + "." + name, value);
            else expect(std::string(section) + "." + name, value);
        }
    }
    expectLength("host", dump.value("host", nlohmann::json()));
    // `dump` is const, and `[]` on a const object must not be given a key it lacks, hence the
    // `contains` test first.
    if (dump.contains("audio")) expectLength("audio.played", dump["audio"].value("played", nlohmann::json()));
    out_.flush();
}

}  // namespace desktop
