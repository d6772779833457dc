#include "TextRecovery.h"

#include "CodePage.h"
#include "FileFlow.h"
#include "RecoveryLabel.h"
#include "SciMessages.h"

#include <cstdio>

namespace lanque {

namespace {

// Where the breakpoints of files and recovery texts are kept, in the data folder.
constexpr char kBookName[] = "breakpoints.txt";

#ifdef _WIN32
constexpr char kDefaultFolder[] = "%APPDATA%\\lanque\\";
#else
constexpr char kDefaultFolder[] = "~/.local/share/lanque/";
#endif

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

} // namespace

TextRecovery::TextRecovery(const DataDir &dir, EditorLink editor, FileFlow &files, const std::string &startFile)
    : store_(RecoveryStore::openIn(dir)), folder_(dir.ok() ? shown(dir.path) : kDefaultFolder), editor_(editor),
      files_(files)
{
    files_.marks().setBook(dir.ok() ? dir.path + kBookName : std::string());
    if (!startFile.empty() && !keptFor(store_, startFile)) {
        startFile_ = startFile;
        if (!store_.keptText().empty() && dir.ok())
            store_ = openFresh(dir);
    }
    if (!store_.movedAside().empty())
        std::fprintf(stderr, "lanque: the recovery file was unreadable; it was kept as %s\n",
                     store_.movedAside().c_str());
    if (!store_.ok())
        problem_ = "文字无法保存到 " + folder_ + "：" + shown(store_.error());
}

// A fresh store for the start file; one that keeps nothing, with the reason,
// when there is none to be had.
RecoveryStore TextRecovery::openFresh(const DataDir &dir)
{
    RecoveryStore store = RecoveryStore::openFresh(dir.path);
    return store.ok() ? std::move(store) : RecoveryStore::unavailable(store.error());
}

void TextRecovery::setOnProblemChanged(std::function<void(const std::string &)> onChanged)
{
    onProblemChanged_ = std::move(onChanged);
    if (onProblemChanged_ && !problem_.empty())
        onProblemChanged_(problem_);
}

void TextRecovery::start()
{
    if (!startFile_.empty()) {
        files_.openAtStart(startFile_);
        return;
    }
    const std::string &text = store_.keptText();
    if (std::optional<RecoveryLabel> label = RecoveryLabel::read(store_.keptLabel()))
        files_.restore(text, *label);
    else if (!text.empty())
        files_.restoreNew(text);
    files_.marks().restore(store_.path(), text);
}

std::string TextRecovery::documentText() const
{
    auto length = static_cast<size_t>(editor_.send(sci::GetLength));
    return std::string(reinterpret_cast<const char *>(editor_.send(sci::GetCharacterPointer)), length);
}

bool TextRecovery::saveNow()
{
    std::string error, text = documentText();
    if (store_.save(text, files_.recoveryLabel(), error)) {
        files_.marks().keep(store_.path(), text);
        setProblem({});
        return true;
    }
    std::fprintf(stderr, "lanque: cannot keep the text in %s: %s\n", store_.path().c_str(), error.c_str());
    setProblem("文字未能保存到 " + folder_ + "：" + shown(error));
    return false;
}

// Nothing to lose, whether or not the recovery file could be removed.
bool TextRecovery::saveAtClose()
{
    if (!nothingToKeep())
        return saveNow();
    std::string error;
    files_.marks().forget(store_.path());
    if (!store_.discard(error))
        std::fprintf(stderr, "lanque: cannot remove the recovery file %s: %s\n", store_.path().c_str(),
                     error.c_str());
    return true;
}

// An empty text of no file; or a text all in its file, unless this is the
// first editor's recovery file, which brings the next start back to it.
bool TextRecovery::nothingToKeep() const
{
    if (files_.path().empty())
        return editor_.send(sci::GetLength) == 0;
    return !files_.modified() && !store_.first();
}

std::string TextRecovery::closeQuestion() const
{
    return problem_ + "\n\n现在关闭，这次输入的文字就会丢失。";
}

void TextRecovery::setProblem(std::string problem)
{
    if (problem == problem_)
        return;
    problem_ = std::move(problem);
    if (onProblemChanged_)
        onProblemChanged_(problem_);
}

} // namespace lanque
