#include "RecoveryKeeper.h"

#include "CodeColorizer.h"
#include "DocumentFile.h"
#include "MainWindow.h"
#include "RecoveryLabel.h"
#include "WindowsText.h"

#include <Scintilla.h>

#include <cstdio>

namespace lanque {

namespace {

constexpr UINT_PTR kQuietTimer = 2;
constexpr wchar_t kKeeperProperty[] = L"lanque.recoveryKeeper";

std::string shown(const std::string &text)
{
    return CodePage::system().toUtf8(text);
}

// Whether the kept text is the unsaved text of that file.
bool keptFor(const RecoveryStore &store, const std::string &file)
{
    std::optional<RecoveryLabel> label = RecoveryLabel::read(store.keptLabel());
    return label && label->path == file;
}

// A store whose kept text is left for the editor started without a file.
RecoveryStore besideKeptText(RecoveryStore store, const DataDir &dir)
{
    if (store.keptText().empty() || !dir.ok())
        return store;
    RecoveryStore fresh = RecoveryStore::openFresh(dir.path);
    return fresh.ok() ? std::move(fresh) : RecoveryStore::unavailable(fresh.error());
}

void openAtStart(MainWindow &window, const std::string &path)
{
    if (DocumentFile::open(path, LineEnd::CrLf).missing)
        window.setDocument(path, TextFormat::forNewText(), true);
    else
        window.openFile(path);
}

} // namespace

RecoveryKeeper::RecoveryKeeper(RecoveryStore store, std::string folder, MainWindow &window, CodeColorizer &colorizer)
    : store_(std::move(store)), folder_(std::move(folder)), window_(window), colorizer_(colorizer)
{
    SetPropW(window_.handle(), kKeeperProperty, this);
    // Found through the window, so a keeper gone before its window is not called.
    window_.editBox().textModified.push_back([handle = window_.handle()](int, int, int, int) {
        if (auto *self = static_cast<RecoveryKeeper *>(GetPropW(handle, kKeeperProperty)))
            self->startQuiet();
    });
    if (!store_.movedAside().empty())
        std::fprintf(stderr, "lanque: the recovery file was unreadable; it was kept as %s\n",
                     store_.movedAside().c_str());
}

RecoveryKeeper::~RecoveryKeeper()
{
    if (IsWindow(window_.handle())) {
        stopQuiet();
        RemovePropW(window_.handle(), kKeeperProperty);
    }
}

std::unique_ptr<RecoveryKeeper> RecoveryKeeper::attach(MainWindow &window, CodeColorizer &colorizer,
                                                       const DataDir &dir, const std::string &startFile)
{
    std::string folder = dir.ok() ? shown(dir.path) : std::string("%APPDATA%\\lanque\\");
    RecoveryStore store = RecoveryStore::openIn(dir);
    bool openStart = !startFile.empty() && !keptFor(store, startFile);
    if (openStart)
        store = besideKeptText(std::move(store), dir);
    auto keeper = std::make_unique<RecoveryKeeper>(std::move(store), folder, window, colorizer);
    RecoveryKeeper *raw = keeper.get();
    window.setCloseGuard([raw] { return raw->saveBeforeClose(); });
    if (!keeper->store().ok())
        keeper->setProblem("文字无法保存到 " + folder + "：" + shown(keeper->store().error()));
    if (openStart)
        openAtStart(window, startFile);
    else
        keeper->restore();
    return keeper;
}

void RecoveryKeeper::restore()
{
    const std::string &text = store_.keptText();
    if (text.empty())
        return;
    colorizer_.LoadText(text);
    if (std::optional<RecoveryLabel> label = RecoveryLabel::read(store_.keptLabel())) {
        OpenedFile file = DocumentFile::open(label->path, label->format.lineEnd);
        window_.setDocument(label->path, label->format, file.ok && file.text == text);
    }
    stopQuiet();
}

bool RecoveryKeeper::saveNow()
{
    stopQuiet();
    CodeStyleEdit &edit = window_.editBox();
    auto length = static_cast<size_t>(edit.send(SCI_GETLENGTH));
    auto bytes = reinterpret_cast<const char *>(edit.send(SCI_GETCHARACTERPOINTER));
    std::string error;
    const std::string &path = window_.documentPath();
    std::string label = path.empty() ? std::string() : RecoveryLabel::write(path, window_.documentFormat());
    if (store_.save(std::string_view(bytes, length), label, error)) {
        setProblem({});
        return true;
    }
    std::fprintf(stderr, "lanque: cannot keep the text in %s: %s\n", store_.path().c_str(), error.c_str());
    setProblem("文字未能保存到 " + folder_ + "：" + shown(error));
    return false;
}

bool RecoveryKeeper::saveBeforeClose()
{
    if (saveNow())
        return true;
    std::string text = problem_ + "\n\n现在关闭，这次输入的文字就会丢失。\n\n"
                                  "按“确定”仍然关闭，按“取消”留在编辑器。";
    int answer = MessageBoxW(window_.handle(), windows::wideFromUtf8(text).c_str(), L"蓝鹊牌G++编辑器",
                             MB_OKCANCEL | MB_DEFBUTTON2 | MB_ICONWARNING);
    return answer == IDOK;
}

void RecoveryKeeper::startQuiet()
{
    SetTimer(window_.handle(), kQuietTimer, kQuietMs, &RecoveryKeeper::quietEnded);
}

void RecoveryKeeper::stopQuiet()
{
    KillTimer(window_.handle(), kQuietTimer);
}

void CALLBACK RecoveryKeeper::quietEnded(HWND window, UINT, UINT_PTR, DWORD)
{
    if (auto *self = static_cast<RecoveryKeeper *>(GetPropW(window, kKeeperProperty)))
        self->saveNow();
}

void RecoveryKeeper::setProblem(const std::string &problem)
{
    if (problem == problem_)
        return;
    problem_ = problem;
    window_.showNotice(problem_);
}

} // namespace lanque
