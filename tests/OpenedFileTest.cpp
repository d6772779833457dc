#include "EditorFixture.h"

#include "CaseName.h"
#include "FileCommands.h"
#include "OpenedFileCases.h"

#include <QFile>

using namespace lanque;
using namespace lanque::test;
using Sci = QsciScintillaBase;

namespace {

class OpenedFile : public EditorFixture, public ::testing::WithParamInterface<OpenedFileCase> {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        setenv("XDG_DATA_HOME", dir_.filePath("data").toLocal8Bit().constData(), 1);
        openWindow();
    }
    QString path() { return dir_.filePath("a.cpp"); }
    void write(const std::string &bytes)
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    std::string read()
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "<missing>";
    }
};

// An opened file shows its code folded as one undo step, and nothing else
// changed: a file with nothing to fold is unmodified and saves byte for byte
// even after the colouring has run; Ctrl+Z takes a fold back to the file.
TEST_P(OpenedFile, ChangesOnlyItsCodeAsOneUndoStep)
{
    const OpenedFileCase &c = GetParam();
    write(c.file);
    FileCommands *files = window_->fileCommands();
    ASSERT_TRUE(files->open(path()));
    settle();
    EXPECT_EQ(documentUtf8(), c.shown);
    EXPECT_EQ(files->modified(), c.shown != c.file);
    if (c.shown == c.file) {
        ASSERT_TRUE(files->save());
        EXPECT_EQ(read(), c.file);
        EXPECT_EQ(send(Sci::SCI_CANUNDO), 0);
        return;
    }
    send(Sci::SCI_UNDO);
    settle();
    EXPECT_EQ(documentUtf8(), c.file);
    EXPECT_FALSE(files->modified());
    EXPECT_EQ(send(Sci::SCI_CANUNDO), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, OpenedFile, ::testing::ValuesIn(kOpenedFileCases),
                         [](const auto &info) { return caseName(info.index, info.param.what); });

} // namespace
