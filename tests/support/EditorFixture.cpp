#include "EditorFixture.h"

#include "StyledText.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>

namespace lanque::test {

void EditorFixture::SetUp()
{
    ASSERT_TRUE(dir_.isValid());
}

void EditorFixture::TearDown()
{
    window_.reset();
    colorizer_.reset();
}

void EditorFixture::openWindow(const CodePage &page)
{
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
    QFile file(dir_.filePath("set.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.data(), static_cast<qint64>(text.size()));
}

void EditorFixture::settle()
{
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
    QTest::keyClicks(edit_, text);
    settle();
}

} // namespace lanque::test
