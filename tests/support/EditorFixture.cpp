/*
 * Opens a main window over files in the test's own directory and drives its edit box with messages
 * and key events. openWindow sets edit_, so it has to come before the calls that type, send or
 * read. styled settles before it reads and typeText after it types, so pending events are handled
 * by then.
 */
#include "EditorFixture.h"

#include "StyledText.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>

namespace lanque::test {

void EditorFixture::SetUp()
{
    ASSERT_TRUE(dir_.isValid());
    // The user's own set.ini (and documents folder) are the test's.
    qputenv("XDG_CONFIG_HOME", dir_.filePath("config").toLocal8Bit());
}

void EditorFixture::TearDown()
{
    // The window was built from a reference to the colorizer, so it has to go first.
    window_.reset();
    colorizer_.reset();
}

void EditorFixture::openWindow(const CodePage &page)
{
    // The old window has to be gone before the colorizer it refers to is replaced.
    window_.reset();
    colorizer_ = std::make_unique<CodeColorizer>(page);
    window_ = std::make_unique<MainWindow>(*colorizer_, dir_.filePath("set.ini"));
    window_->OnCreated();
    window_->show();
    edit_ = window_->editBox();
    edit_->setFocus();
    settle();
}

void EditorFixture::writeSettings(const std::string &text)
{
    // This is the same path that openWindow hands to the window.
    QFile file(dir_.filePath("set.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.data(), static_cast<qint64>(text.size()));
}

void EditorFixture::settle()
{
    // Waiting events run before the repaint so that it draws their result, and again after it for
    // whatever it queued.
    QCoreApplication::processEvents();
    edit_->viewport()->repaint();
    QCoreApplication::processEvents();
}

std::string EditorFixture::styled()
{
    settle();
    return describeStyledLines(edit_->link(), CodePage::utf8());
}

std::string EditorFixture::documentUtf8()
{
    return edit_->text().toStdString();
}

intptr_t EditorFixture::send(unsigned message, uintptr_t w, intptr_t l)
{
    return edit_->link().send(message, w, l);
}

void EditorFixture::typeText(const QString &text)
{
    typeInto(edit_, text);
    settle();
}

// ASCII goes through QTest::keyClicks ("\n" as Return); other characters
// arrive as a keyboard layout sends them: a key event whose key is the code
// point and whose text is the character.
void typeInto(QWidget *widget, const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar ch = text[i];
        if (ch == '\n') {
            QTest::keyClick(widget, Qt::Key_Return);
        } else if (ch.unicode() < 0x80) {
            QTest::keyClicks(widget, QString(ch));
        } else if (ch.isHighSurrogate() && i + 1 < text.size()) {
            // A surrogate pair goes out as one event; i++ steps over the low half and the loop's
            // ++i moves on.
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, text.mid(i++, 2), Qt::NoModifier);
        } else {
            QTest::sendKeyEvent(QTest::Click, widget, static_cast<Qt::Key>(ch.unicode()), QString(ch),
                                Qt::NoModifier);
        }
        QCoreApplication::processEvents();
    }
}

} // namespace lanque::test
