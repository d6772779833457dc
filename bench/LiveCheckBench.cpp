// check_bench: checking as you type, in one run:
//   check_ratio_iostream        the last key (one that leaves an edited line) to the marks, for a
//                               40-line program with <iostream>, over a plain `g++ -fsyntax-only`
//                               (same flags) of the same file
//   check_ratio_stdcxx_nopch    the same with <bits/stdc++.h>, no precompiled header
//   check_ratio_stdcxx_pch      the same with the precompiled header (over the plain g++)
//   check_ms_* / plain_ms_*     the medians behind them
//   keystroke_ms_idle           a key typed into the checked box to its repaint, no check running
//   keystroke_ms_checking       the same with a check under way (which the key stops)
// Wall-clock times (g++ is a child process); runs of ours and the plain g++
// take turns, medians of several.
#include "CodeColorizer.h"
#include "CodeStyleEdit.h"
#include "LiveCheck.h"
#include "LiveCheckPlan.h"
#include "ProblemList.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace lanque;

namespace {

constexpr int kRuns = 7;
constexpr int kMistakeLine = 19;   // 0-based: the line edited before each check

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// 40 lines a student might write, with one mistake on kMistakeLine.
std::string program(const std::string &header)
{
    std::string text = "#include <" + header + ">\nusing namespace std;\n\n";
    text += "int sum(const int *values, int count)\n{\n    int total = 0;\n";
    text += "    for (int i = 0; i < count; ++i)\n        total += values[i];\n    return total;\n}\n\n";
    text += "int main()\n{\n    int n;\n    cin >> n;\n    int values[100];\n";
    text += "    for (int i = 0; i < n; ++i)\n        cin >> values[i];\n";
    text += "    int best = values[0];\n    int worst = undeclared;\n";   // kMistakeLine
    while (std::count(text.begin(), text.end(), '\n') < 38)
        text += "    best = max(best, values[n - 1]);\n";
    return text + "    cout << sum(values, n) << ' ' << best << endl;\n}\n";
}

void pump(QsciScintilla &box)
{
    box.viewport()->repaint();
    QCoreApplication::processEvents();
}

void key(QWidget &box, int code, const QString &text = {})
{
    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&box, &press);
}

// An edit box checked as the window checks it.
class CheckedBox {
public:
    explicit CheckedBox(const std::string &cacheFolder)
        : colorizer_(CodePage::utf8()), problems_(&box_), live_(&box_, colorizer_, &problems_, cacheFolder, nullptr)
    {
        box_.resize(800, 600);
        box_.show();
        colorizer_.Init(box_.link(), {});
        QObject::connect(&box_, &CodeStyleEdit::textModified,
                         [this](int p, int t, int l, int n) { colorizer_.notifyModified(p, t, l, n); });
        QObject::connect(&box_, &CodeStyleEdit::updated, [this] { colorizer_.ColorAll(); });
    }
    void load(const std::string &text)
    {
        box_.SendScintilla(QsciScintillaBase::SCI_SETTEXT, text.c_str());
        settle();
    }
    // Runs the window's events until no check is due or under way.
    void settle()
    {
        pump(box_);
        while (live_.checker().busy())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    // A blank typed at the end of the mistake's line, then the key that
    // leaves it: the time from that key to the marks.
    double keyToMarksMs()
    {
        box_.setCursorPosition(kMistakeLine, box_.text(kMistakeLine).size() - 1);
        key(box_, Qt::Key_Space, " ");
        pump(box_);
        QElapsedTimer timer;
        timer.start();
        key(box_, Qt::Key_Down);
        settle();
        double ms = timer.nsecsElapsed() / 1e6;
        if (problems_.count() == 0)
            std::fprintf(stderr, "  warning: no marks after the check\n");
        return ms;
    }
    // A letter typed to its repaint, with a check started just before (or not).
    double keystrokeMs(bool checking)
    {
        settle();
        box_.setCursorPosition(kMistakeLine, 4);
        pump(box_);
        if (checking) {   // a change, then a save starts a check at once
            key(box_, Qt::Key_Y, "y");
            key(box_, Qt::Key_Backspace);
            box_.SendScintilla(QsciScintillaBase::SCI_SETSAVEPOINT);
            QElapsedTimer wait;
            wait.start();
            while (wait.elapsed() < 30)
                QCoreApplication::processEvents();
            if (!live_.checker().schedule().running())
                std::fprintf(stderr, "  warning: no check under way\n");
        }
        QElapsedTimer timer;
        timer.start();
        key(box_, Qt::Key_X, "x");
        pump(box_);
        double ms = timer.nsecsElapsed() / 1e6;
        key(box_, Qt::Key_Backspace);
        return ms;
    }

private:
    CodeColorizer colorizer_;
    CodeStyleEdit box_;
    ProblemList problems_;
    LiveCheck live_;
};

// `g++ -fsyntax-only FLAGS FILE`, to its end.
double plainMs(const QString &file)
{
    QStringList arguments{QStringLiteral("-fsyntax-only")};
    for (const std::string &flag : compileFlags())
        arguments << QString::fromStdString(flag);
    arguments << file;
    QProcess gxx;
    gxx.setStandardOutputFile(QProcess::nullDevice());
    gxx.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    gxx.start(QStringLiteral("g++"), arguments);
    gxx.waitForFinished(-1);
    return timer.nsecsElapsed() / 1e6;
}

void compare(const char *name, CheckedBox &box, const std::string &text, const QTemporaryDir &folder)
{
    QString file = folder.filePath(QStringLiteral("%1.cpp").arg(name));
    QFile out(file);
    out.open(QIODevice::WriteOnly);
    out.write(text.data(), qint64(text.size()));
    out.close();
    box.load(text);
    std::vector<double> ours, plain;
    for (int i = 0; i < kRuns; ++i) {
        ours.push_back(box.keyToMarksMs());
        plain.push_back(plainMs(file));
    }
    std::printf("check_ms_%s %.1f\nplain_ms_%s %.1f\ncheck_ratio_%s %.3f\n", name, median(ours), name,
                median(plain), name, median(ours) / median(plain));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    {
        CheckedBox box({});
        compare("iostream", box, program("iostream"), folder);
        compare("stdcxx_nopch", box, program("bits/stdc++.h"), folder);
        std::vector<double> idle, checking;
        box.load(program("iostream"));
        for (int i = 0; i < 21; ++i) {
            idle.push_back(box.keystrokeMs(false));
            checking.push_back(box.keystrokeMs(true));
        }
        std::printf("keystroke_ms_idle %.3f\nkeystroke_ms_checking %.3f\n", median(idle), median(checking));
    }
    CheckedBox withHeader(folder.filePath(QStringLiteral("cache/")).toStdString());
    withHeader.load(program("bits/stdc++.h"));   // builds the header, once
    compare("stdcxx_pch", withHeader, program("bits/stdc++.h"), folder);
    return 0;
}
