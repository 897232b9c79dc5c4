// The desktop's dialogs leave the game running: a box is shown on a thread of its own while the
// frames go on, and its answer is acted on from the frame loop's poll, on the main thread. The
// answers of the exit and share boxes do what their buttons say, each with a log line.
#include <atomic>
#include <filesystem>
#include <chrono>
#include <future>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/log.h"
#include "engine/platform/file_utils.h"
#include "engine/render/render_texture.h"
#include "game/app/host_bridge.h"
#include "hosts/desktop/desktop_bridge.h"
#include "hosts/desktop/message_dialog.h"
#include "tests/game/game_fixture.h"

namespace game_test {
namespace {

using desktop::DesktopActions;
using desktop::DesktopBridge;
using desktop::MessageDialog;

// Searches every captured line for `text` as a substring, so callers can give just the part of a
// message they care about. It sees whatever the log has captured so far, including lines from
// before the step under test unless the capture was cleared.
bool logged(const std::string& text) {
    for (const engine::LogLine& line : engine::Log::captured())
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

// A box that stays open until the test answers it, as a player would.
class HeldBox {
public:
    // A box left unanswered by a failed test is answered, so that its thread can end.
    ~HeldBox() {
        // The shower blocks in `answer_.get_future().get()` until a value arrives. The flag
        // matters because setting a promise twice throws, so a box that was already answered must
        // be left alone.
        if (!answered_) answer_.set_value(MessageDialog::kNoAnswer);
    }
    // The returned function captures `this` and runs on the dialog's thread, so the box has to
    // outlive its use there. Two promises link the threads: `shown_` carries the request out to
    // the test and `answer_` carries the button back.
    MessageDialog::Shower shower() {
        return [this](const MessageDialog::Request& request, std::string&) {
            // `exchange` lets exactly one call through to the promises. A second pass would throw,
            // since a promise takes one value and hands out one future.
            if (shownOnce_.exchange(true)) return int(MessageDialog::kNoAnswer);  // later boxes close at once
            shown_.set_value(request);
            return answer_.get_future().get();
        };
    }
    // Blocks until the shower has run on its thread. `get()` uses up the future, so this can be
    // called once per box.
    MessageDialog::Request waitUntilShown() { return shownFuture_.get(); }
    void answer(int button) {
        answered_ = true;
        answer_.set_value(button);
    }

private:
    // Must be declared before `shownFuture_`, whose initializer calls `shown_.get_future()`;
    // members are initialized in declaration order.
    std::promise<MessageDialog::Request> shown_;
    std::future<MessageDialog::Request> shownFuture_ = shown_.get_future();
    std::promise<int> answer_;
    // A plain bool is enough because the test's own thread both sets and reads it, whereas
    // `shownOnce_` is touched from the dialogs' threads and has to be atomic.
    bool answered_ = false;
    std::atomic<bool> shownOnce_{false};
};

// Polls (one game frame each) until the answer has run; the thread needs a moment to notice.
template <typename Done>
bool pollUntil(MessageDialog& dialogs, harness::Harness& h, Done done) {
    // Bounded so that an answer that fails to arrive ends in a failed test and not a hang: 2000
    // rounds with a 1 ms sleep each, so at least about two seconds.
    for (int i = 0; i < 2000 && !done(); ++i) {
        dialogs.poll();
        // Checked again right after the poll so that no further game frame is run once the answer
        // has been acted on.
        if (done()) break;
        h.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

class MessageDialogTest : public GameTest {};

TEST_F(MessageDialogTest, TheGameGoesOnWhileTheBoxIsOpenAndTheAnswerRunsOnTheMainThread) {
    launch("MainScreen");
    HeldBox box;
    MessageDialog dialogs(box.shower());
    std::optional<int> answer;
    std::thread::id answeredOn;
    // The callback writes to locals by reference, and records which thread ran it for the check
    // further down.
    ASSERT_TRUE(dialogs.open({"Leave the game?", "Do you want to leave the game?", {}}, [&](int button) {
        answer = button;
        answeredOn = std::this_thread::get_id();
    }));
    // Waiting here guarantees that the box is really up before the frames below are counted;
    // without it the thread might not have started yet.
    EXPECT_EQ(box.waitUntilShown().title, "Leave the game?");
    EXPECT_TRUE(dialogs.isOpen());
    EXPECT_FALSE(dialogs.open({"Another", "", {}}, [](int) {})) << "a second box while one is open";

    // The title's animations go on, box or no box.
    const nlohmann::json before = h().dump()["tree"];
    const uint64_t frame = h().frame();
    // Polling with the box unanswered must neither block nor run the callback. The tree dump taken
    // before and after shows that the scene moved and that frames were not merely counted.
    for (int i = 0; i < 90; ++i) {
        dialogs.poll();
        h().step();
    }
    EXPECT_EQ(h().frame(), frame + 90);
    EXPECT_NE(h().dump()["tree"], before) << "the title stood still under the box";
    EXPECT_FALSE(answer) << "an answer before the box was answered";

    box.answer(desktop::kExitLeave);
    ASSERT_TRUE(pollUntil(dialogs, h(), [&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, desktop::kExitLeave);
    // The callback runs inside `poll()`, which `pollUntil` calls from this thread, so the ids
    // match even though the button came from the box's thread.
    EXPECT_EQ(answeredOn, std::this_thread::get_id());
    EXPECT_FALSE(dialogs.isOpen());
    bool nextAnswered = false;
    // `shownOnce_` is already set, so the shower returns `kNoAnswer` at once and this box needs no
    // `box.answer()` call.
    EXPECT_TRUE(dialogs.open({"Next", "", {}}, [&](int) { nextAnswered = true; }))
        << "a box after the first was answered";
    EXPECT_TRUE(pollUntil(dialogs, h(), [&] { return nextAnswered; }));
}

TEST_F(MessageDialogTest, ABoxThatCannotBeShownAnswersNoneAndSaysWhy) {
    launch("MainScreen");
    MessageDialog dialogs([](const MessageDialog::Request&, std::string& error) {
        error = "no display for a message box";
        return MessageDialog::kNoAnswer;
    });
    std::optional<int> answer;
    ASSERT_TRUE(dialogs.open({"Share the picture", "", {}}, [&](int button) { answer = button; }));
    ASSERT_TRUE(pollUntil(dialogs, h(), [&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, MessageDialog::kNoAnswer);
    EXPECT_TRUE(logged("no display for a message box"));
}

TEST_F(MessageDialogTest, ABoxClosedWithTheWindowDoesNotAnswer) {
    launch("MainScreen");
    std::atomic<bool> shown{false};
    MessageDialog dialogs([&](const MessageDialog::Request&, std::string&) {
        shown = true;
        return int(desktop::kExitLeave);
    });
    bool answered = false;
    ASSERT_TRUE(dialogs.open({"Leave the game?", "", {}}, [&](int) { answered = true; }));
    while (!shown) std::this_thread::yield();
    // The shower returns `kExitLeave` right after setting `shown`, so its answer may or may not
    // have arrived by now. In both cases the poll after `close()` must drop it.
    dialogs.close();
    dialogs.poll();
    EXPECT_FALSE(answered) << "a box answered after the window closed acted on its answer";
    EXPECT_FALSE(dialogs.isOpen());
}

// ---- what the answers do ---------------------------------------------------------------------

struct AnswerCase {
    std::string name;
    bool share;          // the share box (else the exit box)
    int button;
    bool actionFails;    // the system refuses (no file manager, no clipboard)
    bool wantsQuit;
    // Compared for equality, so an empty string also demands that no URL was opened; `wantsCopy`
    // works the same way.
    std::string wantsUrl;   // the URL opened, if any
    std::string wantsCopy;  // the text put on the clipboard, if any
    std::string wantsLog;
};

std::string answerName(const ::testing::TestParamInfo<AnswerCase>& info) { return info.param.name; }
void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.name; }

const std::string kPicture = "/home/child/my pictures/Image_Save.png";

class DesktopAnswerTest : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(DesktopAnswerTest, TheChosenButtonIsActedOn) {
    const AnswerCase& c = GetParam();
    // The log is shared by the whole process. Clearing it keeps a line from an earlier case, such
    // as "share: closed", from satisfying this one.
    engine::Log::setEcho(false);
    engine::Log::clearCaptured();
    bool quit = false;
    std::string url, copied;
    DesktopActions actions;
    actions.quit = [&] { quit = true; };
    actions.openUrl = [&](const std::string& u, std::function<void(const desktop::OpenResult&)> done) {
        url = u;
        done(desktop::OpenResult{!c.actionFails, c.actionFails ? "no file manager" : ""});
    };
    actions.copyText = [&](const std::string& text, std::string& error) {
        // The text is recorded even when the copy is refused, which is why the NoClipboard case
        // still expects the picture's path. The error is filled in on success too, so the bridge
        // has to go by the return value.
        copied = text;
        error = "no clipboard";
        return !c.actionFails;
    };
    // The bridge needs a dialog to refer to, but the answers are passed to it directly and no box
    // is opened.
    MessageDialog unused([](const MessageDialog::Request&, std::string&) { return 0; });
    DesktopBridge bridge(unused, actions);
    if (c.share) bridge.onShareAnswer(c.button, kPicture);
    else bridge.onExitAnswer(c.button);
    EXPECT_EQ(quit, c.wantsQuit);
    EXPECT_EQ(url, c.wantsUrl);
    EXPECT_EQ(copied, c.wantsCopy);
    EXPECT_TRUE(logged(c.wantsLog)) << "no log line '" << c.wantsLog << "'";
    engine::Log::setEcho(true);
}

// A box closed without a choice counts as the harmless button: staying for the exit box, closing
// for the share box. The folder cases drop the file name from `kPicture`, and the space becomes
// `%20` in the URL but stays a space in the log.
INSTANTIATE_TEST_SUITE_P(
    Answers, DesktopAnswerTest,
    ::testing::Values(
        AnswerCase{"ExitLeave", false, desktop::kExitLeave, false, true, "", "", "exit dialog: leave"},
        AnswerCase{"ExitStay", false, desktop::kExitStay, false, false, "", "", "exit dialog: stay"},
        AnswerCase{"ExitBoxClosed", false, MessageDialog::kNoAnswer, false, false, "", "", "exit dialog: stay"},
        AnswerCase{"ShareOpensTheFolder", true, desktop::kShareOpenFolder, false, false,
                   "file:///home/child/my%20pictures/", "", "share: opened the folder /home/child/my pictures/"},
        AnswerCase{"ShareCopiesThePath", true, desktop::kShareCopyPath, false, false, "", kPicture,
                   "share: copied " + kPicture + " to the clipboard"},
        AnswerCase{"ShareCloses", true, desktop::kShareClose, false, false, "", "", "share: closed"},
        AnswerCase{"ShareBoxClosed", true, MessageDialog::kNoAnswer, false, false, "", "", "share: closed"},
        AnswerCase{"NoFileManager", true, desktop::kShareOpenFolder, true, false,
                   "file:///home/child/my%20pictures/", "", "cannot open the folder /home/child/my pictures/: no file manager"},
        AnswerCase{"NoClipboard", true, desktop::kShareCopyPath, true, false, "", kPicture,
                   "cannot copy the path to the clipboard: no clipboard"}),
    answerName);

// Letters, digits, `-`, `_`, `.`, `~` and the slashes pass through. Everything else is encoded
// byte by byte, so `100%#?` becomes `100%25%23%3F` and a two-byte UTF-8 letter becomes two
// escapes, `%C3%A9`.
TEST(DesktopFileUrlTest, EveryByteAURLCannotHoldIsEncoded) {
    const std::pair<std::string, std::string> cases[] = {
        {"/home/a/", "file:///home/a/"},
        {"/home/my pictures/", "file:///home/my%20pictures/"},
        {"/srv/100%#?/", "file:///srv/100%25%23%3F/"},
        {"/home/s\xc3\xa9verine/", "file:///home/s%C3%A9verine/"},
        {"/a-b_c.d~e/", "file:///a-b_c.d~e/"},
    };
    for (const auto& [path, url] : cases) EXPECT_EQ(desktop::fileUrl(path), url) << path;
}

// The helper process gets the request as words and makes the same request of them; words that do
// not make one are refused.
TEST(MessageBoxHelperTest, ARequestSurvivesTheTripToTheHelper) {
    const MessageDialog::Request share = DesktopBridge::shareRequest("/home/a b/Image_Save.png");
    const auto back = desktop::requestFromHelperArguments(desktop::helperArguments(share));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->title, share.title);
    EXPECT_EQ(back->message, share.message);
    // Has to stop the test on a mismatch, because the loop indexes both lists by the same `i`.
    ASSERT_EQ(back->buttons.size(), share.buttons.size());
    for (std::size_t i = 0; i < share.buttons.size(); ++i) {
        EXPECT_EQ(back->buttons[i].id, share.buttons[i].id);
        EXPECT_EQ(back->buttons[i].text, share.buttons[i].text);
        EXPECT_EQ(back->buttons[i].isReturnDefault, share.buttons[i].isReturnDefault);
        EXPECT_EQ(back->buttons[i].isEscapeDefault, share.buttons[i].isEscapeDefault);
    }
    // After title and message, each word is a button written `id:flag:text`. Refused in turn: no
    // words, no button, no separators, an empty id, an id that is not a number, an unknown flag,
    // and a negative id.
    const std::vector<std::vector<std::string>> refused = {
        {}, {"title", "message"}, {"t", "m", "1"}, {"t", "m", ":r:Leave"}, {"t", "m", "x:r:Leave"},
        {"t", "m", "1:q:Leave"}, {"t", "m", "-1::Leave"}};
    for (const auto& words : refused)
        EXPECT_FALSE(desktop::requestFromHelperArguments(words).has_value()) << ::testing::PrintToString(words);
    // A text may hold the separator.
    const auto colon = desktop::requestFromHelperArguments({"t", "m", "2:e:Close: later"});
    ASSERT_TRUE(colon.has_value());
    // Only the first two colons separate: `2:e:Close: later` gives id 2, flag `e` and the
    // remaining text whole.
    EXPECT_EQ(colon->buttons.at(0).text, "Close: later");
}

// ---- through the game ------------------------------------------------------------------------

// The settings panel's share button: the picture is written, the share box opens naming it while
// the activity goes on, and "Copy the path" puts the picture's path on the clipboard.
TEST_F(MessageDialogTest, TheShareButtonOpensTheBoxAndItsAnswerIsUsed) {
    launch("Prince_Salon");
    h().wait(0.3);
    HeldBox box;
    MessageDialog dialogs(box.shower());
    std::string copied;
    DesktopActions actions;
    actions.copyText = [&](const std::string& text, std::string&) {
        copied = text;
        return true;
    };
    DesktopBridge bridge(dialogs, actions);
    game_harness::RecordingHostBridge journal;
    bridge.setJournal(&journal);
    game::setHostBridge(&bridge);

    h().tap(centerOf("Setting_Item"));
    h().wait(1.05);
    h().tap(centerOf("Share_Item"));
    // The picture must be completely written before its existence is checked; the two frames after
    // that let the game go on to ask its host for the share box.
    engine::RenderTexture::waitForPendingSaves();
    h().step(2);
    const std::string picture = engine::FileUtils::instance().writablePath() + "Image_Save.png";
    EXPECT_TRUE(std::filesystem::exists(picture));
    EXPECT_EQ(journal.calls(), std::vector<std::string>{"ShowShareDailog"});
    const MessageDialog::Request request = box.waitUntilShown();
    EXPECT_NE(request.message.find(picture), std::string::npos) << request.message;
    ASSERT_EQ(request.buttons.size(), 3u);

    const uint64_t frame = h().frame();
    // With the box still open the scene must stay as it is and nothing may reach the clipboard, so
    // the copy seen later can come only from the answer.
    for (int i = 0; i < 30; ++i) {
        dialogs.poll();
        h().step();
    }
    EXPECT_EQ(h().frame(), frame + 30);
    EXPECT_EQ(sceneName(), "Prince_Salon");
    EXPECT_TRUE(copied.empty());

    box.answer(desktop::kShareCopyPath);
    ASSERT_TRUE(pollUntil(dialogs, h(), [&] { return !copied.empty(); }));
    EXPECT_EQ(copied, picture);
    // The bridge is a local of this test, so the game's pointer to it is cleared before it goes
    // out of scope.
    game::setHostBridge(nullptr);
}

}  // namespace
}  // namespace game_test
