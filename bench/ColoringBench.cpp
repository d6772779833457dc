// Colouring speed, in one run:
//   paste_ratio_10k / _100k   set text, colour all, paint: ours over QScintilla's C++ lexer
//   keystroke_ratio_1k/10k/100k  one character typed into the middle line, key event to
//                             repaint: ours over a plain QScintilla with its C++ lexer
//   keystroke_ms_1k/10k/100k  the same keystroke: our restyle's time and the bracket
//                             highlight's after it
//   brace_scan_ms_100k        bracket highlight beside an unmatched "(" at the top of 100k lines
//   peak_rss_mb_100k          peak memory of a process holding the 100k-line paste
//   long_line_growth_mb       memory added by 40 keys typed into a 1 MB line
// Times are the process's CPU time, so the other work of a shared machine
// does not count in them; ratios compare runs of the same process.
#include "BraceHighlighter.h"
#include "CodeColorizer.h"
#include "CodeStyleEdit.h"
#include "DocumentGenerator.h"
#include "Turns.h"

#include <Qsci/qscilexercpp.h>
#include <QApplication>
#include <QKeyEvent>
#include <QProcess>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

using namespace lanque;
using bench::median;

namespace {

// Milliseconds of CPU time the process spent since it was started.
class CpuTimer {
public:
    CpuTimer() { clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &start_); }
    double ms() const
    {
        timespec now{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
        return (now.tv_sec - start_.tv_sec) * 1e3 + (now.tv_nsec - start_.tv_nsec) / 1e6;
    }

private:
    timespec start_{};
};

void paint(QsciScintilla &box)
{
    box.viewport()->repaint();
    QCoreApplication::processEvents();
}

// The first line from the middle on that holds the same statement in
// every document, so documents of each size are typed into alike.
int typingLine(QsciScintilla &box)
{
    int lines = static_cast<int>(box.SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT));
    for (int line = lines / 2; line < lines; ++line) {
        if (box.text(line).startsWith(bench::kTypingStatement))
            return line;
    }
    return lines / 2;
}

void typeX(QsciScintilla &box)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
    QCoreApplication::sendEvent(&box, &press);
}

// One letter typed into the typing line: the time from the key event to
// the end of the repaint.
double keyToRepaintMs(QsciScintilla &box)
{
    box.setCursorPosition(typingLine(box), 4);
    paint(box);
    CpuTimer timer;
    typeX(box);
    paint(box);
    return timer.ms();
}

// Our edit box wired to a colouriser, timing every colouring pass.
class OurBox {
public:
    OurBox() : colorizer_(CodePage::utf8())
    {
        box_.resize(800, 600);
        box_.show();
        QObject::connect(&box_, &CodeStyleEdit::textModified, [this](int p, int t, int l, int n) {
            colorizer_.notifyModified(p, t, l, n);
            braces_.notifyModified(p, t, l, n);
        });
        QObject::connect(&box_, &CodeStyleEdit::updated, [this] {
            CpuTimer timer;
            colorizer_.ColorAll();
            braces_.update();
            lastColourMs_ += timer.ms();
        });
        ColorizerOptions options;
        options.fontSize = 15;
        colorizer_.Init(box_.link(), options);
        braces_.Init(box_.link());
        paint(box_);
    }
    double pasteMs(const std::string &text)
    {
        CpuTimer timer;
        lastColourMs_ = 0;
        box_.SendScintilla(QsciScintillaBase::SCI_SETTEXT, text.c_str());
        paint(box_);
        if (std::getenv("LANQUE_BENCH_DETAIL"))
            std::fprintf(stderr, "  paste: colouring %.1f ms of %.1f ms\n", lastColourMs_, timer.ms());
        return timer.ms();
    }
    // Whether the last line with text carries a style: the paste was coloured to the end.
    bool colouredToTheEnd()
    {
        int length = static_cast<int>(box_.SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
        return box_.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, static_cast<unsigned long>(length - 3)) != 0;
    }
    double keystrokeMs()
    {
        box_.setCursorPosition(typingLine(box_), 4);
        paint(box_);
        return typeKey();
    }
    double keyToRepaintMs() { return ::keyToRepaintMs(box_); }
    // Types one letter at the caret and repaints; the colouring's time.
    double typeKey()
    {
        lastColourMs_ = 0;
        typeX(box_);
        paint(box_);
        return lastColourMs_;
    }
    // An unmatched "(" typed at the top: the partner is sought to the end.
    double unmatchedBracketMs()
    {
        box_.setCursorPosition(0, 0);
        paint(box_);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_ParenLeft, Qt::NoModifier, "(");
        QCoreApplication::sendEvent(&box_, &press);
        paint(box_);
        box_.setCursorPosition(1, 0);
        paint(box_);
        lastColourMs_ = 0;
        box_.setCursorPosition(0, 1);
        paint(box_);
        if (braces_.bracket() != 0 || braces_.partner() != -1)
            std::fprintf(stderr, "  warning: the unmatched bracket was not found\n");
        return lastColourMs_;
    }
    void putCaret(int line, int index) { box_.setCursorPosition(line, index); }

private:
    CodeStyleEdit box_;
    CodeColorizer colorizer_;
    BraceHighlighter braces_;
    double lastColourMs_ = 0;
};

double lexerPasteMs(const std::string &text)
{
    QsciScintilla box;
    QsciLexerCPP lexer;
    box.setLexer(&lexer);
    box.resize(800, 600);
    box.show();
    paint(box);
    CpuTimer timer;
    box.SendScintilla(QsciScintillaBase::SCI_SETTEXT, text.c_str());
    box.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);
    paint(box);
    return timer.ms();
}

// A plain QScintilla with its own C++ lexer, holding a text.
class LexerBox {
public:
    explicit LexerBox(const std::string &text)
    {
        box_.setLexer(&lexer_);
        box_.resize(800, 600);
        box_.show();
        box_.SendScintilla(QsciScintillaBase::SCI_SETTEXT, text.c_str());
        box_.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);
        paint(box_);
    }
    double keyToRepaintMs() { return ::keyToRepaintMs(box_); }

private:
    QsciScintilla box_;
    QsciLexerCPP lexer_;
};

// Keystrokes taking turns in our box and the lexer's, both holding the text.
double keystrokeRatio(const std::string &text, int runs)
{
    OurBox ours;
    ours.pasteMs(text);
    LexerBox lexer(text);
    return bench::mediansInTurns(runs, [&] { return ours.keyToRepaintMs(); }, [&] { return lexer.keyToRepaintMs(); })
        .ratio();
}

double ourPasteMs(const std::string &text)
{
    OurBox box;
    double ms = box.pasteMs(text);
    if (!box.colouredToTheEnd())
        std::fprintf(stderr, "  warning: the paste was not coloured to its end\n");
    return ms;
}

// The first run of each, unmeasured, takes the memory a paste of that size
// needs from the system, which later runs reuse.
double pasteRatio(const std::string &text, int runs)
{
    ourPasteMs(text);
    lexerPasteMs(text);
    bench::TurnMedians ms =
        bench::mediansInTurns(runs, [&] { return ourPasteMs(text); }, [&] { return lexerPasteMs(text); });
    std::fprintf(stderr, "  paste %zu bytes: ours %.1f ms, lexer %.1f ms\n", text.size(), ms.ours, ms.theirs);
    return ms.ratio();
}

// The median of one measurement repeated in one box holding the text.
double medianInBox(const std::string &text, int runs, double (OurBox::*measure)())
{
    OurBox box;
    box.pasteMs(text);
    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
        times.push_back((box.*measure)());
    return median(times);
}

int peakRssChild()
{
    OurBox box;
    box.pasteMs(bench::generateCppDocument(100000));
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%.1f\n", usage.ru_maxrss / 1024.0);
    return 0;
}

// Resident memory now, in MB.
double residentMb()
{
    long pages = 0, resident = 0;
    if (FILE *statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1048576.0);
}

// Keys typed into the middle of one line of 1 MB without separators (each
// takes Scintilla a long layout of the whole line, so they are few unless
// asked for: --long-line-child N).
constexpr int kLongLineKeys = 40;

int longLineChild(int keys)
{
    OurBox box;
    box.pasteMs(std::string(1 << 20, 'a'));
    box.putCaret(0, 1 << 19);
    box.typeKey();
    double before = residentMb();
    for (int i = 0; i < keys; ++i)
        box.typeKey();
    std::printf("%.1f\n", residentMb() - before);
    return 0;
}

double childFigure(const QString &self, const QString &mode)
{
    QProcess child;
    child.start(self, {mode});
    child.waitForFinished(300000);
    return child.readAllStandardOutput().trimmed().toDouble();
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc > 1 && std::string(argv[1]) == "--peak-rss-child")
        return peakRssChild();
    if (argc > 2 && std::string(argv[1]) == "--paste-only") {   // for a profiler
        std::printf("paste_ratio %.3f\n", pasteRatio(bench::generateCppDocument(std::atoi(argv[2])), 3));
        return 0;
    }
    if (argc > 2 && std::string(argv[1]) == "--our-paste-only") {   // for a profiler: ours alone, 20 times
        std::string text = bench::generateCppDocument(std::atoi(argv[2]));
        std::vector<double> times;
        for (int i = 0; i < 20; ++i)
            times.push_back(OurBox().pasteMs(text));
        std::printf("paste_ms %.2f\n", median(times));
        return 0;
    }
    if (argc > 2 && std::string(argv[1]) == "--our-keys-only") {   // for a profiler: 200 keys in ours
        std::string text = bench::generateCppDocument(std::atoi(argv[2]));
        std::printf("key_ms %.4f\n", medianInBox(text, 200, &OurBox::keyToRepaintMs));
        return 0;
    }
    if (argc > 1 && std::string(argv[1]) == "--long-line-child")
        return longLineChild(argc > 2 ? std::atoi(argv[2]) : kLongLineKeys);

    const std::string doc1k = bench::generateCppDocument(1000);
    const std::string doc10k = bench::generateCppDocument(10000);
    const std::string doc100k = bench::generateCppDocument(100000);
    std::printf("paste_ratio_10k %.3f\n", pasteRatio(doc10k, 7));
    std::printf("paste_ratio_100k %.3f\n", pasteRatio(doc100k, 3));
    std::printf("keystroke_ratio_1k %.3f\n", keystrokeRatio(doc1k, 21));
    std::printf("keystroke_ratio_10k %.3f\n", keystrokeRatio(doc10k, 21));
    std::printf("keystroke_ratio_100k %.3f\n", keystrokeRatio(doc100k, 21));
    std::printf("keystroke_ms_1k %.4f\n", medianInBox(doc1k, 21, &OurBox::keystrokeMs));
    std::printf("keystroke_ms_10k %.4f\n", medianInBox(doc10k, 21, &OurBox::keystrokeMs));
    std::printf("keystroke_ms_100k %.4f\n", medianInBox(doc100k, 21, &OurBox::keystrokeMs));
    std::printf("brace_scan_ms_100k %.3f\n", medianInBox(doc100k, 5, &OurBox::unmatchedBracketMs));
    QString self = QCoreApplication::applicationFilePath();
    std::printf("peak_rss_mb_100k %.1f\n", childFigure(self, "--peak-rss-child"));
    std::printf("long_line_growth_mb %.1f\n", childFigure(self, "--long-line-child"));
    return 0;
}
